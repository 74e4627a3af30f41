#include "views/finance/TFViewDetailAccountStatement.h"

#include "core/Globals.h"
#include "foundation/Keyboard.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ReportSheet.h"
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

namespace views {

using namespace statementColumn;

// The state of one Populate.
struct TFViewDetailAccountStatement::Run {
    long rowCounter = 0;
    bool withFC = false;
    value::Currency rate;
    std::shared_ptr<suite::CurrencyList> taxCodes;
    // The year of the earliest movement shown: its opening balance and its movements before DateBeg.
    bool anyShown = false;
    value::Date earliestShown;
    value::Currency opening;
    value::Currency openingFC;
    // The year being read.
    value::Currency yearOpening;
    value::Currency yearOpeningFC;
    value::Currency skipped;
    value::Currency skippedFC;
};

namespace {

QString dateText(const value::Variant& date)
{
    return value::CStr(value::Variant(value::CDate(date)));
}

} // namespace

void TFViewDetailAccountStatement::Populate(int ShowMode)
{
    foundation::ScreenOff();
    Canceled = false;
    captureDatabaseName();
    auto& engine = value::Required(core::goFinanceEngine);
    const QString code = value::Required(Account).Code();
    Count = 0;
    Run run;
    const auto years = value::Required(engine.Database())
                           .OpenRecordset(Reverse ? QStringLiteral("SELECT * FROM BusinessYears ORDER BY Beginn DESC;")
                                                  : QStringLiteral("SELECT * FROM BusinessYears ORDER BY Beginn ASC;"),
                               jet::dbOpenSnapshot);
    if (const auto foreign = Account->ForeignCurrency()) {
        run.withFC = true;
        run.rate = foreign->Rate();
    }
    try {
        run.taxCodes = engine.Currencies();
    } catch (const value::Error&) {
        // Without the code list column J stays empty.
    }
    const bool from = value::IsDate(DateBeg);
    const bool to = value::IsDate(DateEnd);
    const value::Date begin = from ? value::CDate(DateBeg) : value::Date();
    const value::Date end = to ? value::CDate(DateEnd) : value::Date();

    for (; !years->Eof(); years->MoveNext()) {
        try {
            const long yearId = value::CLng(years->Fields("ID").Value());
            const auto database = foundation::DatabaseOpenBeside(value::CStr(years->Fields("dbname").Value()));
            if (!database)
                continue;
            // The account by its code, and the codes of the year's accounts for the counter accounts.
            QHash<long, QString> codes;
            long accountId = 0;
            const auto accounts = database->OpenRecordset(
                QStringLiteral("SELECT ID, Code, OpeningBalance, FCOpeningBalance FROM Accounts;"),
                jet::dbOpenSnapshot);
            for (; !accounts->Eof(); accounts->MoveNext()) {
                const long id = value::CLng(accounts->Fields("ID").Value());
                const QString accountCode = value::CStr(accounts->Fields("Code").Value());
                codes.insert(id, accountCode);
                if (accountCode == code) {
                    accountId = id;
                    run.yearOpening = value::CCur(accounts->Fields("OpeningBalance").Value());
                    run.yearOpeningFC = value::CCur(accounts->Fields("FCOpeningBalance").Value());
                }
            }
            accounts->Close();
            run.skipped = value::Currency();
            run.skippedFC = value::Currency();
            bool earliestHere = false;
            if (accountId > 0) {
                const QString sql
                    = QStringLiteral("SELECT DISTINCTROW %1 AS YearID, BookEntries.ID, Movements.ID, Date, "
                                     "DocumentID, Text, Reference, Valuta, TaxID, BalancingAccountID, "
                                     "Amount, FCAmount FROM viewBookEntries WHERE (Movements.AccountID = %2)")
                          .arg(yearId)
                          .arg(accountId)
                    + (Reverse ? QStringLiteral(" ORDER BY BookEntries.Date DESC, BookEntries.DocumentID DESC, "
                                                "Movements.ID DESC;")
                               : QStringLiteral(" ORDER BY BookEntries.Date, BookEntries.DocumentID, Movements.ID;"));
                const auto rows = database->OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbForwardOnly);
                long read = 0;
                for (; !rows->Eof(); rows->MoveNext()) {
                    const value::Date date = value::CDate(rows->Fields(3).Value()).datePart();
                    const value::Currency amount = value::CCur(rows->Fields(10).Value());
                    const value::Currency fcAmount = value::CCur(rows->Fields(11).Value());
                    if (from && date < begin) {
                        run.skipped += amount;
                        run.skippedFC += fcAmount;
                        continue;
                    }
                    if (to && date > end) {
                        if (Reverse)
                            continue;
                        break;
                    }
                    if (run.rowCounter == 0) {
                        WriteHeader(run);
                        if (!Sheet())
                            break;
                    }
                    const auto sheet = Sheet();
                    writeMovementRow(run, *rows, codes, amount, fcAmount);
                    ++run.rowCounter;
                    if (!run.anyShown || date < run.earliestShown) {
                        run.anyShown = true;
                        run.earliestShown = date;
                        earliestHere = true;
                    }
                    if (++read % 100 == 0 && foundation::EscapePressed()) {
                        Canceled = true;
                        sheet->Cells(int(4 + run.rowCounter), Date)
                            .setValue(QStringLiteral("*** mit ESC unterbrochen ***"));
                        ++run.rowCounter;
                        break;
                    }
                }
                rows->Close();
                // The year of the earliest movement shown gives the opening balance: its own plus its
                // movements before DateBeg (read before the shown ones, or after them in reverse).
                if (earliestHere) {
                    run.opening = run.yearOpening + run.skipped;
                    run.openingFC = run.yearOpeningFC + run.skippedFC;
                }
            }
            database->Close();
        } catch (const value::Error&) {
            // A year that cannot be read contributes nothing.
        }
        if (Canceled)
            break;
        if (foundation::EscapePressed()) {
            Canceled = true;
            if (const auto sheet = Sheet()) {
                sheet->Cells(int(4 + run.rowCounter), Date).setValue(QStringLiteral("*** mit ESC unterbrochen ***"));
                ++run.rowCounter;
            }
            break;
        }
    }
    years->Close();

    if (run.rowCounter == 0 && ShowMode == 2) {
        if (from) {
            const value::Date dayBefore(begin.serial() - 1);
            run.opening = Account->BalanceAt(dayBefore);
            run.openingFC = Account->BalanceAtFC(dayBefore);
        } else {
            run.opening = Account->OpeningBalance();
            run.openingFC = Account->OpeningBalanceFC();
        }
        WriteHeader(run);
    }
    const bool written = run.rowCounter > 0 || ShowMode == 2;
    if (Canceled)
        Count = -1;
    else if (written)
        Count = run.rowCounter;
    if (Sheet() && written)
        FinishSheet(run);
    if (Sheet() && written) {
        Sheet()->Cells(1, 5).Select();
        Sheet_Activate();
    }
    foundation::ScreenOn();
}

void TFViewDetailAccountStatement::writeMovementRow(
    const Run& run, jet::Recordset& rows, const QHash<long, QString>& codes, value::Currency amount, value::Currency fcAmount)
{
    const auto sheet = Sheet();
    const int r = int(4 + run.rowCounter);
    const auto cell = [&](int column) { return sheet->Cells(r, column); };
    cell(YearId).setValue(rows.Fields(0).Value());
    cell(BookingId).setValue(rows.Fields(1).Value());
    cell(MovementId).setValue(rows.Fields(2).Value());
    foundation::CellWrite(cell(Date), rows.Fields(3).Value(), QStringLiteral("dd/mm/yy"));
    cell(Document).setValue(foundation::FieldText(rows.Fields(4).Value()));
    cell(Text).setValue(rows.Fields(5).Value());
    cell(Reference).setValue(rows.Fields(6).Value());
    cell(Valuta).setValue(rows.Fields(7).Value());
    const value::Variant tax = rows.Fields(8).Value();
    if (!tax.isNull() && run.taxCodes)
        if (const auto info = run.taxCodes->find(value::CLng(tax)))
            cell(Tax).setValue(info->Code());
    const value::Variant counter = rows.Fields(9).Value();
    if (counter.isNull())
        cell(CounterAccount).setValue(QStringLiteral("Diverse"));
    else
        cell(CounterAccount)
            .setValue(QLatin1Char('\'') + codes.value(value::CLng(counter), QStringLiteral("?")));
    const bool debit = amount > value::Currency();
    cell(debit ? Debit : Credit).setValue(amount.abs());
    const QString formula
        = Reverse ? QStringLiteral("=R[+1]C+RC[-2]-RC[-1]") : QStringLiteral("=R[-1]C+RC[-2]-RC[-1]");
    cell(Balance).setFormulaR1C1(formula);
    if (run.withFC) {
        cell(debit ? DebitFC : CreditFC).setValue(fcAmount.abs());
        cell(BalanceFC).setFormulaR1C1(formula);
        if (!fcAmount.isZero())
            cell(Rate).setValue(MovementRate(amount.abs(), fcAmount.abs(), run.rate));
    }
}

void TFViewDetailAccountStatement::WriteHeader(Run& run)
{
    if (!Sheet()) {
        const auto sheet = foundation::ReportSheetNew(
            StatementSheetName(QStringLiteral("Konto "), Account->TypeCode(), Account->Code()),
            QStringLiteral("TFAccountStatement"), QStringLiteral("$1:$3"));
        if (!sheet)
            return;
        setSheet(sheet);
    }
    const auto sheet = Sheet();
    foundation::ClientTitleWrite(sheet->Range(QStringLiteral("E1")));
    foundation::TitleRowWrite(
        sheet->Range(QStringLiteral("E2")), QStringLiteral("Konto: ") + foundation::AccountLabel(Account));
    QString period;
    if (value::IsDate(DateBeg) && value::IsDate(DateEnd))
        period = QStringLiteral("Von ") + dateText(DateBeg) + QStringLiteral(" bis ") + dateText(DateEnd);
    else if (value::IsDate(DateBeg))
        period = QStringLiteral("Ab ") + dateText(DateBeg);
    else if (value::IsDate(DateEnd))
        period = QStringLiteral("Bis ") + dateText(DateEnd);
    if (!period.isEmpty()) {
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
    const auto sheet = Sheet();
    const int r = int(row);
    const bool credit = run.opening < value::Currency();
    sheet->Cells(r, Text).setValue(QStringLiteral("Eingangssaldo"));
    sheet->Cells(r, credit ? Credit : Debit).setValue(run.opening.abs());
    sheet->Cells(r, Balance).setFormulaR1C1(QStringLiteral("=RC[-2]-RC[-1]"));
    if (run.withFC) {
        sheet->Cells(r, credit ? CreditFC : DebitFC).setValue(run.openingFC.abs());
        sheet->Cells(r, BalanceFC).setFormulaR1C1(QStringLiteral("=RC[-2]-RC[-1]"));
    }
}

void TFViewDetailAccountStatement::FinishSheet(Run& run)
{
    const auto sheet = Sheet();
    if (!Reverse) {
        WriteOpeningRow(run, 4);
    } else {
        WriteOpeningRow(run, 4 + run.rowCounter);
        ++run.rowCounter;
    }
    WriteTotalLine(sheet, 4, run.rowCounter);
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
    const QString code = currency->Code();
    sheet->Cells(3, DebitFC).setValue(QStringLiteral("Soll ") + code);
    sheet->Cells(3, CreditFC).setValue(QStringLiteral("Haben ") + code);
    sheet->Cells(3, BalanceFC).setValue(QStringLiteral("Saldo ") + code);
    const QStringList parts = currency->Rounding().toInvariantString().split(QLatin1Char('.'));
    const QString decimals
        = parts.size() < 2 ? QString() : QLatin1Char('.') + QString(parts.last().size(), QLatin1Char('0'));
    sheet->Columns(QStringLiteral("O:P")).setNumberFormat(QStringLiteral("#,##0") + decimals);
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
    Cancel = true;
}

} // namespace views
