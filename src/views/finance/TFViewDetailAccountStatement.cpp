/*
 * Writes the statement of one account across every business year. Populate walks the BusinessYears
 * table by Beginn, oldest first or newest first with Reverse, and opens each year's file beside
 * the current database. ReadYear finds the account there by its code and writes the year's
 * movements through one Run, which carries the state between years. The sheet and its rows object
 * are made only when the first movement is shown, through StartRows and WriteHeader. After the
 * last year, FinishSheet adds the opening row, the total line and the foreign-currency columns.
 * The opening balance comes from the year of the earliest movement shown.
 */
#include "views/finance/TFViewDetailAccountStatement.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/Keyboard.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ScreenState.h"
#include "foundation/SqlText.h"
#include "foundation/XLUtils.h"
#include "jet/Constants.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/engine/AccountCurrency.h"
#include "suite/engine/CurrencyInfo.h"
#include "suite/engine/CurrencyList.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/StatementSheet.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <QHash>
#include <optional>

namespace views {

using namespace statementColumn;

// The state of one Populate.
struct TFViewDetailAccountStatement::Run {
    // Rows from row 4 on before the movement rows (1 ascending, for the opening row), then all rows.
    long rowCounter = 0;
    // The movement rows, written from the first movement shown on (the sheet is made then).
    long movementRows = 0;
    // Stays empty until a movement passes the date bounds; from then on every year writes through
    // this same object, so the rows continue across years.
    std::optional<core::ReportRows> rows;
    bool withFC = false;
    // The factor handed to MovementRate; unlike the tax codes, reading it is not guarded by a
    // catch.
    value::Currency rate;
    std::shared_ptr<suite::CurrencyList> taxCodes;
    // Whether DateBeg and DateEnd are dates; begin and end are used only when the matching flag is
    // set.
    bool from = false;
    bool to = false;
    value::Date begin;
    value::Date end;
    // The year of the earliest movement shown: its opening balance and its movements before DateBeg.
    bool anyShown = false;
    // The smallest date shown so far; a year whose movement undercuts it supplies the opening
    // balance.
    value::Date earliestShown;
    value::Currency opening;
    value::Currency openingFC;
    // The year being read.
    value::Currency yearOpening;
    value::Currency yearOpeningFC;
    // The sum of the current year's movements dated before begin. It is reset for each year and
    // added to that year's opening balance.
    value::Currency skipped;
    value::Currency skippedFC;
};

// The fields of the year's movement query, in its order.
struct TFViewDetailAccountStatement::MovementFields {
    // Fields are taken by position, so the order must match the select list of movementQuery,
    // which starts with the year ID as a constant column.
    explicit MovementFields(jet::Recordset& result)
        : yearId(result.Fields(0))
        , booking(result.Fields(1))
        , movement(result.Fields(2))
        , date(result.Fields(3))
        , document(result.Fields(4))
        , text(result.Fields(5))
        , reference(result.Fields(6))
        , valuta(result.Fields(7))
        , tax(result.Fields(8))
        , counterAccount(result.Fields(9))
        , amount(result.Fields(10))
        , fcAmount(result.Fields(11))
    {
    }
    jet::Field& yearId;
    jet::Field& booking;
    jet::Field& movement;
    jet::Field& date;
    jet::Field& document;
    jet::Field& text;
    jet::Field& reference;
    jet::Field& valuta;
    jet::Field& tax;
    jet::Field& counterAccount;
    jet::Field& amount;
    jet::Field& fcAmount;
};

namespace {

QString dateText(const value::Variant& date)
{
    return value::CStr(value::Variant(value::CDate(date)));
}

// The movements of one account in one year's file, in the statement's order.
QString movementQuery(long yearId, long accountId, bool reverse)
{
    // The year ID is written into the query as a constant, so every movement row carries the year
    // it came from for column A.
    return QStringLiteral("SELECT DISTINCTROW %1 AS YearID, BookEntries.ID, Movements.ID, Date, "
                          "DocumentID, Text, Reference, Valuta, TaxID, BalancingAccountID, "
                          "Amount, FCAmount FROM viewBookEntries WHERE (Movements.AccountID = %2)")
               .arg(yearId)
               .arg(accountId)
        + (reverse ? QStringLiteral(" ORDER BY BookEntries.Date DESC, BookEntries.DocumentID DESC, "
                                    "Movements.ID DESC;")
                   : QStringLiteral(" ORDER BY BookEntries.Date, BookEntries.DocumentID, Movements.ID;"));
}

} // namespace

core::ReportFrame TFViewDetailAccountStatement::Frame() const
{
    // Works without an Account, giving an empty account label and no currency code in the
    // captions.
    const auto currency = Account ? Account->ForeignCurrency() : nullptr;
    return {.templateKey = QStringLiteral("TFAccountStatement"),
        .printTitleRows = QStringLiteral("$1:$3"),
        .titles = {core::FrameTitle::client(QStringLiteral("E1")),
            core::FrameTitle::line(
                QStringLiteral("E2"), QStringLiteral("Konto: ") + (Account ? foundation::AccountLabel(Account) : QString()))},
        .firstRow = 4,
        .columns = StatementColumns({.numberFormat = QStringLiteral("dd/mm/yy")}, currency ? currency->Code() : QString()),
        .totalRow = StatementTotalRow()};
}

void TFViewDetailAccountStatement::Populate(int ShowMode)
{
    foundation::ScreenOff();
    Canceled = false;
    captureDatabaseName();
    auto& engine = value::Required(core::goFinanceEngine);
    value::Required(Account);
    // Count starts at zero and stays zero when nothing is written and no stop occurs.
    Count = 0;
    Run run;
    if (const auto foreign = Account->ForeignCurrency()) {
        run.withFC = true;
        run.rate = foreign->Rate();
    }
    try {
        // If the list cannot be read it stays null, and writeMovementRow then leaves the tax
        // column empty.
        run.taxCodes = engine.Currencies();
    } catch (const value::Error&) {
        // Without the code list column J stays empty.
    }
    run.from = value::IsDate(DateBeg);
    run.to = value::IsDate(DateEnd);
    run.begin = run.from ? value::CDate(DateBeg) : value::Date();
    run.end = run.to ? value::CDate(DateEnd) : value::Date();

    // Newest-first years pair with newest-first movements from movementQuery, so a reverse
    // statement runs newest to oldest across all files.
    const auto years = value::Required(engine.Database())
                           .OpenRecordset(Reverse ? QStringLiteral("SELECT * FROM BusinessYears ORDER BY Beginn DESC;")
                                                  : QStringLiteral("SELECT * FROM BusinessYears ORDER BY Beginn ASC;"),
                               jet::dbOpenSnapshot);
    for (; !years->Eof(); years->MoveNext()) {
        try {
            // An error in one year drops only that year; rows written before the error stay, and
            // the next year continues below them.
            ReadYear(run, value::CLng(years->Fields("ID").Value()), value::CStr(years->Fields("dbname").Value()));
        } catch (const value::Error&) {
            // A year that cannot be read contributes nothing.
        }
        // Set by WriteYearRows when NextRow refuses; its Esc row is already written.
        if (Canceled)
            break;
        // Esc is also checked between years. If no sheet exists yet, only Canceled is set.
        if (foundation::EscapePressed()) {
            Canceled = true;
            if (run.rows)
                run.rows->WriteEscRow(Date);
            break;
        }
    }
    years->Close();
    // The rows are flushed once after all years. Their count is then added to rowCounter:
    // ascending with 10 and 5 movements gives 1 + 15 = 16.
    if (run.rows)
        run.rows->Flush();
    run.rows.reset();
    run.rowCounter += run.movementRows;

    // With no movement shown, only ShowMode 2 writes a sheet. The opening balance is the balance
    // on the day before DateBeg, or the account's own opening balance when there is no DateBeg.
    if (run.rowCounter == 0 && ShowMode == 2) {
        if (run.from) {
            const value::Date dayBefore(run.begin.serial() - 1);
            run.opening = Account->BalanceAt(dayBefore);
            run.openingFC = Account->BalanceAtFC(dayBefore);
        } else {
            run.opening = Account->OpeningBalance();
            run.openingFC = Account->OpeningBalanceFC();
        }
        WriteHeader(run);
    }
    const bool written = run.rowCounter > 0 || ShowMode == 2;
    // A stop reports -1. Otherwise Count takes rowCounter, which in ascending order includes row 4
    // kept for the opening row.
    if (Canceled)
        Count = -1;
    else if (written)
        Count = run.rowCounter;
    // Nothing is finished when nothing was shown and ShowMode is not 2, or when the sheet could
    // not be made.
    if (Sheet() && written)
        FinishSheet(run);
    if (Sheet() && written) {
        Sheet()->Cells(1, 5).Select();
        Sheet_Activate();
    }
    foundation::ScreenOn();
}

void TFViewDetailAccountStatement::ReadYear(Run& run, long yearId, const QString& fileName)
{
    // A year whose file cannot be opened is skipped without error.
    const auto database = foundation::DatabaseOpenBeside(fileName);
    if (!database)
        return;
    // The account by its code, and the codes of the year's accounts for the counter accounts.
    const QString code = Account->Code();
    // Maps ID to code within this year's file, so counter accounts are resolved in the same file
    // as the movement that names them.
    QHash<long, QString> codes;
    long accountId = 0;
    const auto accounts = database->OpenRecordset(
        QStringLiteral("SELECT ID, Code, OpeningBalance, FCOpeningBalance FROM Accounts;"), jet::dbOpenSnapshot);
    for (; !accounts->Eof(); accounts->MoveNext()) {
        const long id = value::CLng(accounts->Fields("ID").Value());
        const QString accountCode = value::CStr(accounts->Fields("Code").Value());
        codes.insert(id, accountCode);
        // The account is matched by code because IDs belong to each year's file. With duplicate
        // codes, the last row read wins.
        if (accountCode == code) {
            accountId = id;
            run.yearOpening = value::CCur(accounts->Fields("OpeningBalance").Value());
            run.yearOpeningFC = value::CCur(accounts->Fields("FCOpeningBalance").Value());
        }
    }
    accounts->Close();
    // Cleared for each year, so only the skipped movements of the year that supplies the opening
    // balance are added to it.
    run.skipped = value::Currency();
    run.skippedFC = value::Currency();
    // A year without the code writes nothing, and its opening balance is not used.
    if (accountId > 0) {
        const auto result = database->OpenRecordset(
            movementQuery(yearId, accountId, Reverse), jet::dbOpenSnapshot, jet::dbForwardOnly);
        // The year of the earliest movement shown gives the opening balance: its own plus its
        // movements before DateBeg (read before the shown ones, or after them in reverse).
        if (WriteYearRows(run, *result, codes)) {
            run.opening = run.yearOpening + run.skipped;
            run.openingFC = run.yearOpeningFC + run.skippedFC;
        }
        result->Close();
    }
    database->Close();
}

bool TFViewDetailAccountStatement::StartRows(Run& run)
{
    WriteHeader(run);
    if (!Sheet())
        return false;
    // The first movement row is row 5 in ascending order (row 4 is reserved) and row 4 in reverse.
    run.rows.emplace(Sheet(), StatementRowsFrame(Frame(), 4 + run.rowCounter), run.movementRows);
    return true;
}

bool TFViewDetailAccountStatement::WriteYearRows(Run& run, jet::Recordset& result, const QHash<long, QString>& codes)
{
    const MovementFields fields(result);
    bool earliestHere = false;
    for (; !result.Eof(); result.MoveNext()) {
        const value::Variant dateValue = fields.date.Value();
        const value::Date date = value::CDate(dateValue).datePart();
        const value::Currency amount = value::CCur(fields.amount.Value());
        const value::Currency fcAmount = value::CCur(fields.fcAmount.Value());
        // Movements before the period are summed, not shown. In reverse they come after the shown
        // ones, so the loop continues past them.
        if (run.from && date < run.begin) {
            run.skipped += amount;
            run.skippedFC += fcAmount;
            continue;
        }
        // Ascending order can stop at the first movement after the end. Reverse order must skip
        // it, because older movements inside the period may follow.
        if (run.to && date > run.end) {
            if (Reverse)
                continue;
            break;
        }
        // The first movement that passes both bounds creates the sheet; if it cannot be made, the
        // year's reading ends.
        if (!run.rows && !StartRows(run))
            break;
        if (!run.rows->NextRow()) {
            Canceled = true;
            run.rows->WriteEscRow(Date);
            break;
        }
        writeMovementRow(run, fields, codes, dateValue, amount, fcAmount);
        // Tracks the earliest date shown across all years. The return value tells ReadYear that
        // this year now supplies the opening balance.
        if (!run.anyShown || date < run.earliestShown) {
            run.anyShown = true;
            run.earliestShown = date;
            earliestHere = true;
        }
    }
    return earliestHere;
}

void TFViewDetailAccountStatement::writeMovementRow(Run& run, const MovementFields& fields,
    const QHash<long, QString>& codes, const value::Variant& date, value::Currency amount, value::Currency fcAmount)
{
    core::ReportRows& rows = *run.rows;
    rows.Set(YearId, fields.yearId.Value());
    rows.Set(BookingId, fields.booking.Value());
    rows.Set(MovementId, fields.movement.Value());
    rows.SetStyled(Date, date);
    // The document number as typing its text gives it: a number when it is one.
    const value::Variant document = fields.document.Value();
    // A numeric document text is stored as a whole number, so it sorts and aligns as a number;
    // other texts go in as entered.
    if (value::IsNumeric(document))
        rows.Set(Document, double(value::CLng(document)));
    else
        rows.SetEntry(Document, foundation::FieldText(document));
    rows.SetEntry(Text, fields.text.Value());
    rows.SetEntry(Reference, fields.reference.Value());
    rows.SetEntry(Valuta, fields.valuta.Value());
    const value::Variant tax = fields.tax.Value();
    if (!tax.isNull() && run.taxCodes)
        if (const auto info = run.taxCodes->find(value::CLng(tax)))
            rows.SetEntry(Tax, info->Code());
    const value::Variant counter = fields.counterAccount.Value();
    if (counter.isNull())
        rows.Set(CounterAccount, QStringLiteral("Diverse"));
    else
        rows.SetQuoted(CounterAccount, codes.value(value::CLng(counter), QStringLiteral("?")));
    // Only a positive amount is a debit; a zero amount writes 0 into the credit column.
    const bool debit = amount > value::Currency();
    rows.Set(debit ? Debit : Credit, amount.abs());
    const QString& formula = RunningBalanceFormula(Reverse);
    rows.SetFormulaR1C1(Balance, formula);
    if (run.withFC) {
        rows.Set(debit ? DebitFC : CreditFC, fcAmount.abs());
        rows.SetFormulaR1C1(BalanceFC, formula);
        // A zero foreign amount leaves the rate cell empty.
        if (!fcAmount.isZero())
            rows.Set(Rate, MovementRate(amount.abs(), fcAmount.abs(), run.rate));
    }
}

void TFViewDetailAccountStatement::WriteHeader(Run& run)
{
    // If the sheet cannot be made, Sheet() stays null; StartRows then returns false and nothing is
    // written.
    if (!Sheet()) {
        const auto sheet
            = core::FrameSheetNew(StatementSheetName(QStringLiteral("Konto "), Account->TypeCode(), Account->Code()), Frame());
        if (!sheet)
            return;
        setSheet(sheet);
    } else {
        // An existing sheet, whose rows a refresh deleted from row 4, gets its titles written
        // again.
        core::WriteFrameTitles(*Sheet(), Frame());
    }
    const auto sheet = Sheet();
    QString period;
    // The note shows both bounds, only the start or only the end; with no date at all, row 2 stays
    // empty.
    if (value::IsDate(DateBeg) && value::IsDate(DateEnd))
        period = QStringLiteral("Von ") + dateText(DateBeg) + QStringLiteral(" bis ") + dateText(DateEnd);
    else if (value::IsDate(DateBeg))
        period = QStringLiteral("Ab ") + dateText(DateBeg);
    else if (value::IsDate(DateEnd))
        period = QStringLiteral("Bis ") + dateText(DateEnd);
    if (!period.isEmpty()) {
        // With a foreign currency the note goes to R2 instead of N2.
        const xl::Range cell = sheet->Cells(2, run.withFC ? 18 : 14);
        cell.setValue(period);
        cell.setHorizontalAlignment(xl::xlRight);
    }
    // Ascending: row 4 is kept for the opening row, filled when the opening balance is known.
    if (!Reverse)
        run.rowCounter = 1;
}

void TFViewDetailAccountStatement::WriteOpeningRow(const Run& run, long row)
{
    const value::Currency opening = run.opening.abs();
    // Here zero counts as debit, so a zero opening balance is written on the debit side.
    WriteBalanceRow(Sheet(), row, QStringLiteral("Eingangssaldo"), opening, opening, run.openingFC.abs(),
        run.openingFC.abs(), run.withFC, run.opening >= value::Currency(), QStringLiteral("=RC[-2]-RC[-1]"));
}

void TFViewDetailAccountStatement::FinishSheet(Run& run)
{
    const auto sheet = Sheet();
    // Ascending fills the reserved row 4. Reverse puts the opening row below the last movement and
    // counts it.
    if (!Reverse) {
        WriteOpeningRow(run, 4);
    } else {
        WriteOpeningRow(run, 4 + run.rowCounter);
        ++run.rowCounter;
    }
    WriteTotalLine(sheet, Frame(), 4, run.rowCounter);
    // The row of the total line, where DeleteRows stops. Reverse with 15 movements: rows 4 to 18,
    // opening row 19, total line row 20.
    mlLastRow = 4 + run.rowCounter;
    if (run.withFC)
        FormatCurrencyColumns();
    else
        sheet->Columns(QStringLiteral("O:R")).setHidden(true);
}

void TFViewDetailAccountStatement::FormatCurrencyColumns()
{
    const auto sheet = Sheet();
    const auto currency = Account->ForeignCurrency();
    value::Required(currency);
    core::WriteFrameCaptions(*sheet, Frame());
    const QStringList parts = currency->Rounding().toInvariantString().split(QLatin1Char('.'));
    // A rounding of 0.01 gives ".00"; a rounding without a point gives no decimals at all.
    const QString decimals
        = parts.size() < 2 ? QString() : QLatin1Char('.') + QString(parts.last().size(), QLatin1Char('0'));
    sheet->Columns(QStringLiteral("O:P")).setNumberFormat(QStringLiteral("#,##0") + decimals);
    // Positive balances show with a D prefix and negative ones with a C prefix and no minus sign;
    // for example -1234 shows as "C 1,234.00".
    sheet->Columns(QStringLiteral("Q"))
        .setNumberFormat(QStringLiteral("\\D #,##0") + decimals + QStringLiteral(";\\C #,##0") + decimals
            + QStringLiteral(";0") + decimals);
    sheet->Columns(QStringLiteral("R")).setNumberFormat(QStringLiteral("#,##0.0000"));
}

void TFViewDetailAccountStatement::Refresh()
{
    refreshWith([this] { Populate(0); });
}

void TFViewDetailAccountStatement::DeleteRows()
{
    deleteDataRows(4, mlLastRow, QStringLiteral("E4"));
}

void TFViewDetailAccountStatement::Sheet_BeforeDoubleClick(const xl::Range&, bool& Cancel)
{
    const QString crlf = QStringLiteral("\r\n");
    ui::MsgBox(QStringLiteral("Im 'Kontoauszug über mehrere Jahre' (Klienten)") + crlf
            + QStringLiteral("könnnen keine Buchungen durch Doppelklicken") + crlf
            + QStringLiteral("einer Zeile bearbeitet werden.") + crlf + crlf
            + QStringLiteral("Dies ist nur im 'Kontoauszug' im entsprechenden") + crlf
            + QStringLiteral("Geschäftsjahr möglich."),
        ui::style::Exclamation, QStringLiteral("Tarvel Suite 5"));
    // Cancel stops the sheet's own double-click action after the message, so no cell goes into
    // editing.
    Cancel = true;
}

} // namespace views
