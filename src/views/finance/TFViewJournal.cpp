/*
 * Builds the journal query text from the members the launcher sets and leaves the sheet to
 * WriteJournalRows. Populate first names the sheet and title, then fills msSQL and msWhere from
 * the filters. PopulateDefinitive does the same for one definitive journal, sorted by date
 * ascending. Refresh checks the size itself and then rewrites with the stored query without a
 * second check. Editing a row opens its booking ID in the suite's booking editor; in
 * several-databases mode it first switches to the row's database.
 */
#include "views/finance/TFViewJournal.h"

#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "core/StartUp.h"
#include "foundation/SqlText.h"
#include "platform/Clock.h"
#include "suite/editors/BookingEditor.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"
#include "value/Required.h"
#include "xl/Worksheet.h"

namespace views {

namespace {

// The fields the writer reads, in the order of the sheet's columns.
const QString Fields = QStringLiteral(
    "viewBookEntries.BookEntries.ID, viewBookEntries.Movements.ID, viewBookEntries.BookEntries.Date, "
    "viewBookEntries.BookEntries.DocumentID, viewBookEntries.Code, viewBookEntries.BalancingCode, "
    "viewBookEntries.Movements.Text, viewBookEntries.Movements.BalancingAccountID, viewBookEntries.Movements.Amount");
const QString Select = QStringLiteral("SELECT ") + Fields + QStringLiteral(" FROM viewBookEntries");

} // namespace

// Modes 1 and 2 put the newest date or document number first, 3 and 4 sort the same keys
// ascending, and 5 puts the newest booking ID first. Every mode ends with the movement ID
// ascending, so the movements of one booking keep their order. Any other mode, 0 included, sorts
// by EntryID.
QString TFViewJournal::JournalOrderBy(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("ORDER BY viewBookEntries.BookEntries.Date DESC, viewBookEntries.BookEntries.DocumentID "
                              "DESC, viewBookEntries.Movements.ID ASC");
    case 2:
        return QStringLiteral("ORDER BY viewBookEntries.BookEntries.DocumentID DESC, viewBookEntries.BookEntries.Date "
                              "DESC, viewBookEntries.Movements.ID ASC");
    case 3:
        return QStringLiteral("ORDER BY viewBookEntries.BookEntries.Date ASC, viewBookEntries.BookEntries.DocumentID "
                              "ASC, viewBookEntries.Movements.ID ASC");
    case 4:
        return QStringLiteral("ORDER BY viewBookEntries.BookEntries.DocumentID ASC, viewBookEntries.BookEntries.Date "
                              "ASC, viewBookEntries.Movements.ID ASC");
    case 5: return QStringLiteral("ORDER BY viewBookEntries.BookEntries.ID DESC, viewBookEntries.Movements.ID ASC");
    // By booking: the movements' booking number equals it and comes in this order from its index.
    default: return QStringLiteral("ORDER BY viewBookEntries.Movements.EntryID ASC, viewBookEntries.Movements.ID ASC");
    }
}

void TFViewJournal::Populate()
{
    populateWith([this] {
        nameSheetAndTitle();
        BuildJournalQuery();
        WriteJournalRows();
    });
}

void TFViewJournal::nameSheetAndTitle()
{
    // When Where is set, the title is WhereTxt even if WhereTxt is empty.
    if (!value::TextOf(Where).isEmpty()) {
        msTitle = value::TextOf(WhereTxt);
    } else if (LastEntriesCount != 0) {
        msTitle = QStringLiteral("Journal (die letzten ") + QString::number(LastEntriesCount)
            + QStringLiteral(" Buchungen)");
    } else if (!value::TextOf(WhereTxt).isEmpty()) {
        msTitle = value::TextOf(WhereTxt);
    } else {
        msTitle = QStringLiteral("Journal");
        // For example, with only DateBeg set the title is "Journal von " followed by that date;
        // with neither date it stays "Journal".
        if (!value::TextOf(DateBeg).isEmpty())
            msTitle += QStringLiteral(" von ") + value::Format(DateBeg, QStringLiteral("dd.mm.yyyy"));
        if (!value::TextOf(DateEnd).isEmpty())
            msTitle += QStringLiteral(" bis ") + value::Format(DateEnd, QStringLiteral("dd.mm.yyyy"));
    }

    // An explicit SheetName wins, then the entry journal, the search (Where), the personal
    // journal, and last the plain "Journal".
    if (!value::TextOf(SheetName).isEmpty())
        msSheetName = value::TextOf(SheetName);
    else if (EntryJournalOnly)
        msSheetName = QStringLiteral("Erfassungsjournal");
    else if (!value::TextOf(Where).isEmpty())
        msSheetName = QStringLiteral("Buchungssuche");
    else if (OwnersEntriesOnly)
        msSheetName = QStringLiteral("Journal persönlich");
    else
        msSheetName = QStringLiteral("Journal");
}

void TFViewJournal::BuildJournalQuery()
{
    QString selection = Select;
    // TOP counts result rows in the order of mode 5, newest booking ID first: a count of 20 gives
    // the first 20 movement rows of that order. SortMode itself is overwritten, so a later call
    // also sorts by mode 5.
    if (LastEntriesCount > 0) {
        selection = QStringLiteral("SELECT DISTINCTROW TOP ") + QString::number(LastEntriesCount) + QLatin1Char(' ')
            + Fields + QStringLiteral(" FROM viewBookEntries");
        SortMode = 5;
    }
    const QString order = JournalOrderBy(SortMode);

    QString condition = value::TextOf(Where);
    // Parts are joined with AND, and no AND comes before the first part. A given Where always
    // comes first.
    const auto append = [&condition](const QString& part) {
        if (!condition.isEmpty())
            condition += QStringLiteral(" AND ");
        condition += part;
    };
    // A BookMode other than 1 or 2 adds no condition.
    if (BookMode == 1)
        append(QStringLiteral("(viewBookEntries.BookEntries.Definitive is Null)"));
    else if (BookMode == 2)
        append(QStringLiteral("(not viewBookEntries.BookEntries.Definitive is Null)"));
    if (OwnersEntriesOnly) {
        // The user name is quoted with single quotes and is matched against both the creator and
        // the last changer.
        const QString user
            = foundation::StrQuote(value::Required(core::goFinanceEngine).UserName(), QStringLiteral("'"));
        append(QStringLiteral("(viewBookEntries.BookEntries.CreatedBy = ") + user
            + QStringLiteral(" OR viewBookEntries.BookEntries.ChangedBy=") + user + QStringLiteral(") "));
    }
    if (!value::TextOf(JournalsToExclude).isEmpty()) {
        const QString ids = foundation::SqlIdList(value::TextOf(JournalsToExclude));
        // An empty ID list adds no condition.
        if (!ids.isEmpty())
            append(QStringLiteral("(viewBookEntries.BookEntries.JournalID Not In (") + ids + QStringLiteral("))"));
    }
    // An empty period text adds no condition.
    if (const QString period
        = foundation::SqlDatePeriod(QStringLiteral("viewBookEntries.BookEntries.Date"), DateBeg, DateEnd);
        !period.isEmpty())
        append(period);

    msWhere = condition;
    msSQL = selection;
    // Without any condition the query is just the selection and the ORDER BY clause, ended by a
    // semicolon.
    if (!condition.isEmpty())
        msSQL += QStringLiteral(" WHERE ") + condition;
    msSQL += QLatin1Char(' ') + order + QLatin1Char(';');
}

void TFViewJournal::PopulateDefinitive(const value::Variant& DefinitiveJournal)
{
    const int number = value::CLng(DefinitiveJournal);
    populateWith([&] {
        msSheetName = QStringLiteral("Journal ") + QString::number(number);
        // The title is stamped with the current clock time, turned to text by CStr.
        msTitle = QStringLiteral("Verbuchungsjournal ") + QString::number(number) + QStringLiteral(" / Erstellt: ")
            + value::CStr(value::Variant(platform::clock().now()));
        BuildDefinitiveJournalQuery(number);
        WriteJournalRows();
    });
}

void TFViewJournal::BuildDefinitiveJournalQuery(int number)
{
    msWhere = QStringLiteral("(viewBookEntries.BookEntries.DefinitiveJournal = ") + QString::number(number)
        + QLatin1Char(')');
    // A definitive journal always uses mode 3: date, then document number, ascending.
    msSQL = Select + QStringLiteral(" WHERE ") + msWhere + QLatin1Char(' ') + JournalOrderBy(3) + QLatin1Char(';');
}

void TFViewJournal::Refresh()
{
    // Refresh ends silently when CanRefresh is false. An oversized journal is refused by
    // CheckJournalFits before refreshWith starts, so WriteJournalRows is told to skip its own
    // check.
    if (!CanRefresh())
        return;
    CheckJournalFits();
    refreshWith([this] { WriteJournalRows(false); });
}

bool TFViewJournal::severalDatabases() const
{
    return !value::TextOf(Databases).isEmpty();
}

void TFViewJournal::EditItem()
{
    // A row without a booking (item 0 or below) does nothing.
    const long bookingId = activeItem();
    if (bookingId <= 0)
        return;
    if (severalDatabases()) {
        const auto sheet = Sheet();
        // Column 13 (M) holds the row's database file. When it differs from msDatabaseName, the
        // launcher closes the open database and opens that file. msDatabaseName then follows, so
        // the next edit in the same database skips the switch.
        QString file = value::TextOf(sheet->Cells(sheet->activeRow(), 13).Value());
        if (file != msDatabaseName) {
            const auto window = core::LauncherRequired();
            window->DataBaseClose();
            window->DataBaseOpen(file, false);
            msDatabaseName = file;
        }
    }
    // The booking editor opens bookings of the open database: it must be the sheet's.
    if (!core::BookingDatabaseIsOpen(msDatabaseName)) {
        core::BookingDatabaseError(msDatabaseName, QString());
        return;
    }
    value::Required(value::Required(core::goSuiteInterface).BookingEditor()).Edit(int(bookingId));
}

// The item is ignored because EditItem reads the active row. Only value::Error is caught and
// explained together with the database name; other exceptions pass on.
void TFViewJournal::OpenItem(long)
{
    try {
        EditItem();
    } catch (const value::Error& e) {
        core::BookingDatabaseError(msDatabaseName, e.description());
    }
}

QList<core::PopupRow> TFViewJournal::PopupRows(long row)
{
    // The right-clicked row decides whether the entry is enabled, but its action edits the booking
    // of the active row.
    return {
        {QStringLiteral("Bearbeiten..."), QStringLiteral("Edit"), 6608, ItemOfRow(row) > 0, [this] { EditItem(); }}};
}

} // namespace views
