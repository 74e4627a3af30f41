/*
 * Holds the state of the eight search criteria behind the entry search dialog and turns it into a
 * summary text and SQL text. Frames are addressed by number 1 to 8 or by tag. FrameShow keeps
 * m_enabled and m_tabOrder in step, so the tab order is the order in which frames were shown.
 * Every change to a criterion or to the shown frames rebuilds the summary label and raises
 * Changed. The Finance and time-and-fee queries share the same TOP and ORDER BY parts, which come
 * from the sort criterion only while its frame is shown. The record counts run the query without
 * ORDER BY, and only after a confirmed dialog.
 */
#include "selection/MultiSelectCriteria.h"

#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Recordset.h"
#include "selection/ConditionText.h"

namespace selection {

namespace {

const QStringList& frameTags()
{
    // Index 0 is an empty slot so that a frame number indexes the list directly; entries 1 to 8
    // must follow the order of the Frame enum.
    static const QStringList tags = {QString(), QStringLiteral("DateRange"), QStringLiteral("SortCount"),
        QStringLiteral("TextSearch"), QStringLiteral("AmountSelect"), QStringLiteral("AccountSelect"),
        QStringLiteral("JournalSelect"), QStringLiteral("AccountTypeSelect"), QStringLiteral("EntryTypeSelect")};
    return tags;
}

const QStringList& frameCaptions()
{
    // Same layout as the tags: an empty slot 0, then the tab captions in Frame order.
    static const QStringList captions = {QString(), QStringLiteral("Datum"), QStringLiteral("Sortieren/Anzahl"),
        QStringLiteral("Text"), QStringLiteral("Betrag"), QStringLiteral("Konto"), QStringLiteral("Journal"),
        QStringLiteral("Kontenart"), QStringLiteral("Eintragsart")};
    return captions;
}

// The query's end: " ORDER BY " and the order list, or nothing without one; then ";".
QString orderClause(const QString& orderBy)
{
    // For example, an order list "Date DESC" gives " ORDER BY Date DESC;", and an empty order list
    // gives just ";".
    return (orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy) + u';';
}

}  // namespace

MultiSelectCriteria::MultiSelectCriteria()
{
    // Starts with every frame hidden and an empty tab order; the criteria's change handlers are
    // attached only afterwards.
    setShowAll(false);
    // A change inside any criterion rebuilds the summary and raises Changed, which MultiSelectForm
    // uses to redraw its fields.
    const auto refresh = [this] { SelectedLabelRefresh(); };
    DateRange.onChanged(refresh);
    SortCount.onChanged(refresh);
    TextSearch.onChanged(refresh);
    AmountSelect.onChanged(refresh);
    AccountSelect.onChanged(refresh);
    JournalSelect.onChanged(refresh);
    AccountTypeSelect.onChanged(refresh);
    EntryTypeSelect.onChanged(refresh);
}

void MultiSelectCriteria::Choose()
{
    // The flag stays set unless Accept runs before the next Choose, so a closed or cancelled
    // dialog makes both record counts return 0.
    m_canceled = true;
    // Only the journal and account type lists are reloaded on each Choose; the other criteria keep
    // their state.
    JournalSelect.LoadItems();
    AccountTypeSelect.LoadItems();
    SelectedLabelRefresh();
}

void MultiSelectCriteria::ControlReset()
{
    DateRange.ControlReset();
    SortCount.ControlReset();
    TextSearch.ControlReset();
    AmountSelect.ControlReset();
    AccountSelect.ControlReset();
    JournalSelect.ControlReset();
    AccountTypeSelect.ControlReset();
    EntryTypeSelect.ControlReset();
    SelectedLabelRefresh();
}

QString MultiSelectCriteria::FrameTag(int frame)
{
    // A number outside 1 to 8 gives an empty tag, which FrameEnabled treats as unknown and
    // FrameShow treats as all frames.
    return frame >= 1 && frame <= FrameCount ? frameTags()[frame] : QString();
}

QString MultiSelectCriteria::FrameCaption(int frame)
{
    return frame >= 1 && frame <= FrameCount ? frameCaptions()[frame] : QString();
}

bool MultiSelectCriteria::FrameEnabled(const QString& tag) const
{
    // The search starts at index 1 so that an empty tag never matches the empty slot 0; an unknown
    // tag yields -1 and so false.
    const int frame = int(frameTags().indexOf(tag, 1));
    return frame >= 1 && m_enabled[std::size_t(frame)];
}

void MultiSelectCriteria::FrameShow(const QString& tag, bool show)
{
    // A named frame changes alone and, when newly shown, goes to the end of the tab order; an
    // empty tag resets all frames.
    if (!tag.isEmpty()) {
        const int frame = int(frameTags().indexOf(tag, 1));
        if (frame >= 1) {
            m_enabled[std::size_t(frame)] = show;
            TabOrderUpdate(frame, show);
        }
    } else {
        // Showing all frames puts the tabs in plain frame order 1 to 8; hiding all leaves no tabs.
        m_tabOrder.clear();
        for (int frame = 1; frame <= FrameCount; ++frame) {
            m_enabled[std::size_t(frame)] = show;
            if (show)
                m_tabOrder.append(frame);
        }
    }
    // Runs on every call, so Show_Fin raises Changed eight times: once for the reset and once per
    // frame shown.
    SelectedLabelRefresh();
}

void MultiSelectCriteria::TabOrderUpdate(int frame, bool show)
{
    // Showing a frame that is already listed keeps its place, and hiding an unlisted frame does
    // nothing, so no frame appears twice.
    const int at = int(m_tabOrder.indexOf(frame));
    if (at >= 0) {
        if (!show)
            m_tabOrder.removeAt(at);
    } else if (show) {
        m_tabOrder.append(frame);
    }
}

void MultiSelectCriteria::Show_Fin()
{
    setShowAll(false);
    // The loop order is the tab order: afterwards TabOrder() is 5, 1, 3, 4, 6, 7, 2, with Konto
    // first and Sortieren/Anzahl last.
    for (const int frame : {FrameAccountSelect, FrameDateRange, FrameTextSearch, FrameAmountSelect, FrameJournalSelect,
             FrameAccountTypeSelect, FrameSortCount})
        FrameShow(FrameTag(frame), true);
}

void MultiSelectCriteria::Show_Rep()
{
    setShowAll(false);
    FrameShow(FrameTag(FrameAccountSelect), true);
    // The account criterion's mode is fixed here, and the user cannot change it in this layout.
    AccountSelect.setMode(3);
    AccountSelect.setModeChangeEnabled(false);
    // After Show_Rep the tab order is 5, 1, 8, 3, 2; the amount, journal and account type frames
    // stay hidden.
    for (const int frame : {FrameDateRange, FrameEntryTypeSelect, FrameTextSearch, FrameSortCount})
        FrameShow(FrameTag(frame), true);
}

QList<int> MultiSelectCriteria::TabOrder() const
{
    return m_tabOrder;
}

QStringList MultiSelectCriteria::TabCaptions() const
{
    QStringList captions;
    for (const int frame : m_tabOrder)
        captions << FrameCaption(frame);
    return captions;
}

QString MultiSelectCriteria::Description(const QString& separator) const
{
    QString text;
    bool warning = false;
    // The count part opens the text and the sort part closes it, both only while the sort frame is
    // shown; the sort frame's own place in the tab order falls to the default branch.
    const bool sortShown = FrameEnabled(FrameTag(FrameSortCount));
    if (sortShown)
        AppendNonEmpty(text, SortCount.DescriptionCount(), separator);
    // Hidden frames are not in m_tabOrder, so their descriptions and their empty-selection
    // warnings are left out.
    for (const int frame : m_tabOrder) {
        switch (frame) {
        case FrameDateRange: AppendNonEmpty(text, DateRange.Description(), separator); break;
        case FrameTextSearch: AppendNonEmpty(text, TextSearch.Description(), separator); break;
        case FrameAmountSelect: AppendNonEmpty(text, AmountSelect.Description(), separator); break;
        case FrameAccountSelect: AppendNonEmpty(text, AccountSelect.Description(), separator); break;
        case FrameJournalSelect:
            AppendNonEmpty(text, JournalSelect.Description(), separator);
            warning = warning || JournalSelect.NoSelection();
            break;
        case FrameAccountTypeSelect:
            AppendNonEmpty(text, AccountTypeSelect.Description(), separator);
            warning = warning || AccountTypeSelect.NoSelection();
            break;
        case FrameEntryTypeSelect:
            AppendNonEmpty(text, EntryTypeSelect.Description(), separator);
            warning = warning || EntryTypeSelect.NoSelection();
            break;
        default: break;
        }
    }
    if (sortShown)
        AppendNonEmpty(text, SortCount.DescriptionSort(), separator);
    // At most one warning is added, even when several shown list criteria report NoSelection.
    if (warning)
        AppendNonEmpty(text, QStringLiteral("*** ACHTUNG: Keine Einträge möglich! ***"), separator);
    return text;
}

void MultiSelectCriteria::SelectedLabelRefresh()
{
    // The label always uses " / ", whatever separator other callers pass to Description.
    m_selectedLabel = Description(QStringLiteral(" / "));
    raiseChanged();
}

QString MultiSelectCriteria::SQLTop() const
{
    return FrameEnabled(FrameTag(FrameSortCount)) ? SortCount.SQLTop() : QString();
}

QString MultiSelectCriteria::SQLOrderBy(const QString& codeColumn, const QString& dateColumn, const QString& idColumn) const
{
    return FrameEnabled(FrameTag(FrameSortCount)) ? SortCount.SQLOrderBy(codeColumn, dateColumn, idColumn) : QString();
}

QString MultiSelectCriteria::SQLWhereFin(
    const QString& dateColumn, const QString& textColumn, const QString& amountColumn, const QString& accountColumn) const
{
    // All six Finance criteria are joined whether or not their frames are shown; the entry type
    // criterion belongs only to the time-and-fee query.
    const QString and_ = QStringLiteral(" AND ");
    QString where;
    AppendNonEmpty(where, DateRange.SQL(dateColumn), and_);
    AppendNonEmpty(where, TextSearch.SQL(textColumn), and_);
    AppendNonEmpty(where, AmountSelect.SQL(amountColumn), and_);
    AppendNonEmpty(where, AccountSelect.SQL(accountColumn), and_);
    AppendNonEmpty(where, JournalSelect.SQL(), and_);
    AppendNonEmpty(where, AccountTypeSelect.SQL(), and_);
    return where;
}

QString MultiSelectCriteria::SQLFin() const
{
    return sqlFinUnordered()
        + orderClause(SQLOrderBy(QStringLiteral("Accounts.Code"), QStringLiteral("Date"), QStringLiteral("BookEntries.ID")));
}

QString MultiSelectCriteria::sqlFinUnordered() const
{
    const QString top = SQLTop();
    // For example, a top of "100" gives "SELECT TOP 100", and an empty top gives plain "SELECT".
    QString sql = top.isEmpty() ? QStringLiteral("SELECT") : QStringLiteral("SELECT TOP ") + top;
    sql += QStringLiteral(" BookEntries.ID, Movements.ID, BookEntries.Date, BookEntries.DocumentID, Accounts.Code, "
                          "Accounts_1.Code AS BalancingCode, Text, Amount");
    // Every booking with its movements (or none), each movement with its account and counter account
    // when there is one; joined from the bookings on, so that SQLite reads them by date and key.
    sql += QStringLiteral(" FROM ((BookEntries LEFT JOIN Movements ON BookEntries.ID = Movements.EntryID) "
                          "LEFT JOIN Accounts ON Accounts.ID = Movements.AccountID) "
                          "LEFT JOIN Accounts AS Accounts_1 ON Movements.BalancingAccountID = Accounts_1.ID");
    // The call with empty default columns only tests whether any condition applies; the WHERE text
    // is then built a second time with the real column names and wrapped in parentheses.
    if (!SQLWhereFin().isEmpty())
        sql += QStringLiteral(" WHERE (")
            + SQLWhereFin(QStringLiteral("Date"), QStringLiteral("Text"), QStringLiteral("Amount"), QStringLiteral("Accounts.Code"))
            + u')';
    return sql;
}

QString MultiSelectCriteria::SQLWhereRep(const QString& dateColumn, const QString& textColumn, const QString& accountColumn) const
{
    const QString and_ = QStringLiteral(" AND ");
    QString where;
    AppendNonEmpty(where, DateRange.SQL(dateColumn), and_);
    AppendNonEmpty(where, TextSearch.SQL(textColumn), and_);
    AppendNonEmpty(where, AccountSelect.SQL(accountColumn), and_);
    AppendNonEmpty(where, EntryTypeSelect.SQL(), and_);
    return where;
}

QString MultiSelectCriteria::SQLRep() const
{
    return sqlRepUnordered()
        + orderClause(SQLOrderBy(QStringLiteral("AccountCode"), QStringLiteral("BookDate"), QStringLiteral("Entry.ID")));
}

QString MultiSelectCriteria::sqlRepUnordered() const
{
    const QString top = SQLTop();
    QString sql = top.isEmpty() ? QStringLiteral("SELECT") : QStringLiteral("SELECT TOP ") + top;
    sql += QStringLiteral("  Entry.*, Person.*, Project.*, TypeCharges.*, TypeExpenses.*");
    sql += QStringLiteral(" FROM ((Project RIGHT JOIN (Person RIGHT JOIN Entry ON Person.ID = Entry.PersonID) ON "
                          "Project.ID = Entry.ProjectID) LEFT JOIN TypeCharges ON Entry.TypeCharges = TypeCharges.ID) "
                          "LEFT JOIN TypeExpenses ON Entry.TypeExpenses = TypeExpenses.ID");
    // Same pattern as the Finance query: the test uses the default columns, and the WHERE part
    // uses BookDate, Entry.Text and AccountCode.
    if (!SQLWhereRep().isEmpty())
        sql += QStringLiteral(" WHERE (")
            + SQLWhereRep(QStringLiteral("BookDate"), QStringLiteral("Entry.Text"), QStringLiteral("AccountCode")) + u')';
    return sql;
}

std::int32_t MultiSelectCriteria::recordCount(jet::Database& database, const QString& sql)
{
    // Whether there is a first row is all a count of a snapshot tells before MoveLast: read that row
    // alone, from the query without its order.
    auto rs = database.OpenRecordset(sql + u';', jet::dbOpenSnapshot, jet::dbForwardOnly);
    // The result is 0 or 1, never the number of hits, so callers can only test whether there is
    // any hit.
    const std::int32_t count = rs->Eof() ? 0 : 1;
    rs->Close();
    return count;
}

std::int32_t MultiSelectCriteria::SQLFinRecordCount() const
{
    // A cancelled dialog or a missing database skips the query entirely.
    if (m_canceled || !m_databaseFin)
        return 0;
    return recordCount(*m_databaseFin, sqlFinUnordered());
}

std::int32_t MultiSelectCriteria::SQLRepRecordCount() const
{
    if (m_canceled || !m_databaseRep)
        return 0;
    return recordCount(*m_databaseRep, sqlRepUnordered());
}

void MultiSelectCriteria::setDatabaseFin(std::shared_ptr<jet::Database> database)
{
    // The same shared database goes to the account, journal and account type criteria, whereas
    // setDatabaseRep only stores its own copy.
    m_databaseFin = database;
    AccountSelect.DatabaseFin = database;
    JournalSelect.DatabaseFin = database;
    AccountTypeSelect.DatabaseFin = database;
}

}  // namespace selection
