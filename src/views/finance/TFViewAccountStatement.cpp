/*
 * Shows one account's movements as a statement, either all of them in date order or, for type 2,
 * only the newest. Populate refuses collective accounts, turns the screen off, builds the row
 * query and a one-row probe with BuildStatementQuery, skips a first write whose probe finds
 * nothing, then hands off to PopulateLastMovementsCount or PopulateForward. For type 2,
 * lastMovementsByDate decides from capped counts whether the query steers the engine to the date
 * index. Double- and right-clicks first pass the current sheet, account, filters and entry rows to
 * the marker through WireMarkRows, which then serves the popup's delete, show and other-side
 * entries; a booking row opens the booking editor.
 */
#include "views/finance/TFViewAccountStatement.h"

#include "core/EditorWindowForm.h"
#include "core/Globals.h"
#include "core/StartUp.h"
#include "foundation/ReportHelpers.h"
#include "foundation/Screen.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/editors/BookingEditor.h"
#include "suite/engine/AccountCurrency.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/OptionStore.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/StatementSheet.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>
#include <cmath>

namespace views {

namespace {

// The rows the last movements read in order: TOP 55 and the row after it (ties).
constexpr long LastMovementsRead = 56;

// Reads the first field of a one-row query; a null result, as Max or Min give on an empty table,
// becomes 0.
long scalarLong(jet::Database& database, const QString& sql)
{
    const auto result = database.OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbForwardOnly);
    const value::Variant v = result->Fields(0).Value();
    result->Close();
    return v.isNull() ? 0 : value::CLng(v);
}

// The account's movements counted by its index, up to `limit`.
long movementsUpTo(jet::Database& database, long accountId, long limit)
{
    // TOP in the subquery stops the count at the limit, so a large account is not counted in full:
    // with limit 56 an account of 5000 movements returns 56.
    return scalarLong(database,
        QStringLiteral("SELECT Count(*) FROM (SELECT TOP %1 Movements.ID FROM Movements WHERE "
                       "Movements.AccountID = %2);")
            .arg(limit)
            .arg(accountId));
}

// Whether the last movements of an account are found sooner by walking the bookings newest first
// than by reading all of the account's movements and sorting them: the walk meets one of the
// account's movements in every total/count, so it reads about 56 * total / count movements, fewer
// than the count when count * count > 56 * total (the span of the movements' IDs stands for their
// total). The account's index is counted only up to where that holds; an account with fewer than
// 56 movements is read by its index without looking further.
bool lastMovementsByDate(jet::Database& database, long accountId)
{
    // Below 56 movements the account's own index reads all of them anyway, so the date walk cannot
    // win.
    if (movementsUpTo(database, accountId, LastMovementsRead) < LastMovementsRead)
        return false;
    const double span = double(scalarLong(database, QStringLiteral("SELECT Max(ID) FROM Movements;"))
        - scalarLong(database, QStringLiteral("SELECT Min(ID) FROM Movements;")) + 1);
    // With IDs 1 to 10000 the span is 10000, sqrt(56 * 10000) is 748.3, truncated to 748, plus 1
    // gives 749: the date walk is chosen only for an account with at least 749 movements, since
    // 749 * 749 = 561001 exceeds 560000.
    const long enough = std::max(LastMovementsRead, long(std::sqrt(double(LastMovementsRead) * span)) + 1);
    // A small table drops the bound to 56: with span 40, sqrt(2240) gives 47 + 1 = 48, raised to
    // 56, and the first count already showed 56, so the result is true without a second query.
    return enough == LastMovementsRead || movementsUpTo(database, accountId, enough) >= enough;
}

} // namespace

core::ReportFrame TFViewAccountStatement::Frame() const
{
    // Without an Account the frame has no currency and an empty label.
    const auto currency = Account ? Account->ForeignCurrency() : nullptr;
    const QString label = Account ? foundation::AccountLabel(Account) : QString();
    // keepOrientation is set only for an account with a foreign currency, whose code
    // StatementColumns also gets; type 2 is titled "Auszug ", the others "Auszug: ".
    return {.templateKey = QStringLiteral("TFAccountStatement"),
        .printTitleRows = QStringLiteral("$1:$3"),
        .keepOrientation = currency != nullptr,
        .titles = {core::FrameTitle::client(QStringLiteral("E1")),
            core::FrameTitle::line(QStringLiteral("E2"),
                (StatementType == 2 ? QStringLiteral("Auszug ") : QStringLiteral("Auszug: ")) + label)},
        .firstRow = 4,
        .columns = StatementColumns({.numberFormat = QStringLiteral("dd/mm/yy"), .horizontalAlignment = xl::xlLeft},
            currency ? currency->Code() : QString(), true),
        .keyColumn = statementColumn::BookingId,
        .totalRow = StatementTotalRow(),
        .failure = {.boxTitle = Sheet() ? Sheet()->Name() : QString(), .restoreScreen = false}};
}

// The marker exists from construction; it gets the sheet and account only from WireMarkRows at
// each click.
TFViewAccountStatement::TFViewAccountStatement()
    : moMarkRows(StatementMarker::create())
{
}

TFViewAccountStatement::~TFViewAccountStatement() = default;

bool TFViewAccountStatement::HasForeignCurrency() const
{
    return Account && Account->ForeignCurrency() != nullptr;
}

void TFViewAccountStatement::Populate(int ShowMode)
{
    // Collective accounts are refused with a message before anything is read or the screen is
    // turned off.
    if (value::Required(Account).IsCollective()) {
        ui::MsgBox(QStringLiteral("Sammelkonten können nur unter dem Menubefehl 'Notariatsbilanz und "
                                  "Deckungsnachweis' ausgedruckt werden."),
            ui::style::Exclamation, QStringLiteral("Tarvel Suite 5"));
        return;
    }
    foundation::ScreenOff();
    captureDatabaseName();
    BuildStatementQuery();
    // LastMovementsCount is set to 50 on each type-2 run, whatever it held before.
    if (StatementType == 2)
        LastMovementsCount = 50;
    auto& database = value::Required(value::Required(core::goFinanceEngine).Database());
    // Only a first write in show mode 0 or 1 is probed: when the filters match no movement, no
    // sheet is made and Count is 0. A refresh calls Populate(0) with the sheet present and always
    // rewrites.
    if (!Sheet()) {
        if (ShowMode == 0 || ShowMode == 1) {
            const auto probe = database.OpenRecordset(msProbeSQL, jet::dbOpenSnapshot, jet::dbForwardOnly);
            const bool empty = probe->Eof();
            probe->Close();
            if (empty) {
                Count = 0;
                return;
            }
        }
    }
    // Each run counts its own movements (a refresh does not add to the first run's count).
    Count = 0;
    if (StatementType == 2)
        PopulateLastMovementsCount();
    else
        PopulateForward();
    // E1 is selected on the written sheet before it is activated and the screen is turned back on.
    if (const auto sheet = Sheet())
        sheet->Cells(1, 5).Select();
    Sheet_Activate();
    foundation::ScreenOn();
}

void TFViewAccountStatement::BuildStatementQuery()
{
    // The columns the movement rows show (MovementRowWriter).
    QString sql = StatementType == 2 ? QStringLiteral("SELECT DISTINCTROW TOP 55") : QStringLiteral("SELECT DISTINCTROW");
    sql += QStringLiteral(" BookEntries.ID, Movements.ID, BookEntries.Date, BookEntries.DocumentID, Movements.Text, "
                          "Movements.BalancingAccountID, BalancingCode, BookEntries.Reference, BookEntries.Valuta, "
                          "Movements.TaxID, Movements.Amount, Movements.FCAmount");
    // The last movements of an account with many walk the bookings newest first by the date index
    // and stop at the rows shown: "+ 0" keeps the account's index out of the plan, and a range on the
    // date (the whole calendar when no bound is given) brings the date index into it.
    const bool byDate = StatementType == 2
        && lastMovementsByDate(value::Required(value::Required(core::goFinanceEngine).Database()), Account->ID());
    QString where = QStringLiteral(" FROM viewBookEntries WHERE ");
    where += QStringLiteral("(Movements.AccountID") + (byDate ? QStringLiteral(" + 0") : QString())
        + QStringLiteral(" = ") + QString::number(Account->ID()) + QLatin1Char(')');
    const auto append = [&where](const QString& condition) { where += QStringLiteral(" AND ") + condition; };
    // Type 3 keeps only bookings whose Definitive is null, type 4 only those where it is set;
    // other types take both.
    if (StatementType == 3)
        append(QStringLiteral("(BookEntries.Definitive is Null)"));
    else if (StatementType == 4)
        append(QStringLiteral("(NOT (BookEntries.Definitive is Null))"));
    // A string of journal IDs becomes a Not In list; when SqlIdList yields nothing no condition is
    // added, as an empty In list would not parse.
    if (JournalsToExclude.isString()) {
        const QString ids = foundation::SqlIdList(JournalsToExclude.stringValue());
        if (!ids.isEmpty())
            append(QStringLiteral("(BookEntries.JournalID Not In (") + ids + QStringLiteral("))"));
    }
    // With the date walk the date range is always written, with calendar bounds where DateBeg or
    // DateEnd is not a date; otherwise SqlDatePeriod may give no condition at all.
    if (byDate)
        append(QStringLiteral("(BookEntries.Date Between ")
            + (value::IsDate(DateBeg) ? foundation::SqlDate(DateBeg) : QStringLiteral("#01/01/100#"))
            + QStringLiteral(" AND ")
            + (value::IsDate(DateEnd) ? foundation::SqlDate(DateEnd) : QStringLiteral("#12/31/9999#"))
            + QLatin1Char(')'));
    else if (const QString period = foundation::SqlDatePeriod(QStringLiteral("BookEntries.Date"), DateBeg, DateEnd);
             !period.isEmpty())
        append(period);
    // The probe uses the same FROM and WHERE with TOP 1, so it finds a row exactly when the
    // statement would show one.
    msProbeSQL = QStringLiteral("SELECT TOP 1 Movements.ID") + where + QLatin1Char(';');
    sql += where;
    // Type 2 and a reversed statement list newest first; Movements.ID stays ascending in both
    // orders, so movements of one document keep one order.
    if (StatementType == 2 || Reverse)
        sql += QStringLiteral(" ORDER BY BookEntries.Date DESC, BookEntries.DocumentID DESC, Movements.ID ASC;");
    else
        sql += QStringLiteral(" ORDER BY BookEntries.Date, BookEntries.DocumentID, Movements.ID ASC;");
    msSQL = sql;
}

bool TFViewAccountStatement::EnsureSheet(const QString& name)
{
    // Returns false only when a new sheet could not be made; an existing sheet gets fresh titles
    // from Frame.
    if (Sheet()) {
        core::WriteFrameTitles(*Sheet(), Frame());
        return true;
    }
    const auto sheet = core::FrameSheetNew(name, Frame());
    if (!sheet)
        return false;
    setSheet(sheet);
    return true;
}

void TFViewAccountStatement::Refresh()
{
    refreshWith([this] { Populate(0); });
}

void TFViewAccountStatement::DeleteRows()
{
    // Clears from row 4 down to mlEntryRows + 5: with 20 entry rows, rows 4 to 25.
    deleteDataRows(4, mlEntryRows + 5, QStringLiteral("E4"));
}

void TFViewAccountStatement::HideZeroOpeningRow(int AccountType, value::Currency OpeningBalance)
{
    bool alwaysShow = false;
    // A failed read of the option leaves alwaysShow false.
    try {
        alwaysShow = value::CBool(value::Required(value::Required(core::goSuiteInterface).Options())
                                      .Get(QStringLiteral("Options"), QStringLiteral("AlwaysShowEntryBalance")));
    } catch (const value::Error&) {
        // Without the option the opening row follows the rule below.
    }
    // An AccountType argument of 1 with AlwaysShowEntryBalance set keeps the opening row in any
    // case.
    if (AccountType == 1 && alwaysShow)
        return;
    const auto& engine = value::Required(core::goFinanceEngine);
    // Otherwise the row is hidden only when the opening balance is zero, an opening row was
    // written, the statement starts on the year's first day and the account's own type is 2; only
    // the date parts are compared.
    if (OpeningBalance.isZero() && mlOpeningRow > 0 && value::IsDate(DateBeg)
        && value::CDate(DateBeg).datePart() == engine.YearBegin().datePart() && Account->AccountType() == 2)
        Sheet()->Rows(int(mlOpeningRow)).EntireRow().setHidden(true);
}

long TFViewAccountStatement::ItemOfRow(long row) const
{
    // Rows outside the entry rows, and any negative key, give 0, which PopupRows treats as no
    // booking.
    return std::max(keyOfRow(row, EntryRowFirst(), EntryRowLast()), 0L);
}

long TFViewAccountStatement::GetEntryID() const
{
    const auto sheet = Sheet();
    value::Required(sheet);
    // Unlike ItemOfRow this raises error 1000 outside the entry rows; inside them it reads column
    // C of the active row, 0 when empty.
    const long row = sheet->activeRow();
    if (row < EntryRowFirst() || row > EntryRowLast())
        throw value::Error(1000, QStringLiteral("Aktive Zelle ausserhalb Bewegungsbereich!"));
    const value::Variant id = sheet->Cells(int(row), 3).Value();
    return id.isEmpty() ? 0 : value::CLng(id);
}

void TFViewAccountStatement::WireMarkRows()
{
    // The marker gets a copy of the view's current sheet, account, filters and entry-row range;
    // both click handlers call this first, so the marker acts on the state at this click, after
    // any refresh.
    StatementWiring wiring;
    wiring.Sheet = Sheet();
    wiring.Account = Account;
    wiring.StatementType = StatementType;
    wiring.DateBeg = DateBeg;
    wiring.DateEnd = DateEnd;
    wiring.JournalsToExclude = JournalsToExclude;
    wiring.EntryRowFirst = EntryRowFirst();
    wiring.EntryRowLast = EntryRowLast();
    moMarkRows->Wire(wiring);
}

void TFViewAccountStatement::EditBooking(long bookingId)
{
    auto& editor = value::Required(value::Required(core::goSuiteInterface).BookingEditor());
    core::EditorWindowForm form(editor.Form());
    // The editor form is placed at the mouse cursor before the booking is loaded.
    foundation::FormPlaceAtCursor(form, 0, 240, 0);
    editor.Edit(int(bookingId));
}

void TFViewAccountStatement::Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel)
{
    WireMarkRows();
    ReportView::Sheet_BeforeDoubleClick(Target, Cancel);
}

std::optional<core::DoubleClickPolicy> TFViewAccountStatement::DoubleClick() const
{
    return core::DoubleClickPolicy {
        .noItem = {QStringLiteral("Doppelklicken Sie eine Zeile mit einer Buchung!"), Sheet() ? Sheet()->Name() : QString()}};
}

void TFViewAccountStatement::OpenItem(long item)
{
    // A failing edit is reported with the statement's database name instead of propagating.
    try {
        EditBooking(item);
    } catch (const value::Error& e) {
        core::BookingDatabaseError(msDatabaseName, e.description());
    }
}

void TFViewAccountStatement::Sheet_BeforeRightClick(const xl::Range& Target, bool& Cancel)
{
    WireMarkRows();
    ReportView::Sheet_BeforeRightClick(Target, Cancel);
}

QList<core::PopupRow> TFViewAccountStatement::PopupRows(long row)
{
    // Editing, deleting, showing and the other side need a booking row; "Neu" and "Sortieren..."
    // are always enabled.
    const bool booking = ItemOfRow(row) > 0;
    return {
        {QStringLiteral("Bearbeiten"), QStringLiteral("Edit"), 6608, booking,
            [this] {
                // The booking comes from the active cell when the entry is chosen, not from the
                // row the menu opened on.
                if (const long id = activeItem(); id > 0)
                    EditBooking(id);
            }},
        {QStringLiteral("Neu"), QStringLiteral("New"), 6206, true,
            [this] { value::Required(value::Required(core::goSuiteInterface).BookingEditor()).New(Account->Code()); }},
        {QStringLiteral("Löschen..."), QStringLiteral("ItemDel"), 6400, booking, [this] { moMarkRows->DelDo(); }},
        {QStringLiteral("-"), QString()},
        {QStringLiteral("Zeigen..."), QStringLiteral("ItemShow"), 6606, booking, [this] { moMarkRows->ShowDo(false); }},
        {QStringLiteral("Gegenkonto..."), QStringLiteral("ItemOtherSide"), 6902, booking,
            [this] { moMarkRows->OtherSideDo(false); }},
        {QStringLiteral("-"), QString()},
        {QStringLiteral("Sortieren..."), QStringLiteral("SortEntries"), 6928, true},
    };
}

core::PopupExtension TFViewAccountStatement::PopupExtra()
{
    // The first callback lets the marker add its entries for the row's booking (0 off the entry
    // rows); the second runs a chosen entry by its key.
    return {[this](long row) { moMarkRows->PopUpAdd(ItemOfRow(row)); },
        [this](const QString& key) { return moMarkRows->PopUpExec(key); }};
}

} // namespace views
