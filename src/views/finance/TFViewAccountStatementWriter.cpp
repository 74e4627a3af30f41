// The two writers of TFViewAccountStatement: the forward statement (types 0, 1, 3 and 4) and the last
// movements (type 2), and the foreign-currency columns both finish with.

#include "views/finance/TFViewAccountStatement.h"

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "foundation/ReportHelpers.h"
#include "foundation/ScreenState.h"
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
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/StatementSheet.h"
#include "xl/PageSetup.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

using namespace statementColumn;

namespace {

// The foreign currency of the account and the factor of its rate column (0 when it cannot be read).
struct ForeignSide {
    std::shared_ptr<suite::AccountCurrency> currency;
    value::Currency rateFactor;

    explicit ForeignSide(const suite::EngineAccount& account)
        : currency(account.ForeignCurrency())
    {
        if (currency) {
            try {
                rateFactor = currency->Rate();
            } catch (const value::Error&) {
                // The rate column then shows 0.
            }
        }
    }
    bool with() const { return currency != nullptr; }
};

// The fields of one movement of viewBookEntries and how a movement row is written.
class MovementRowWriter {
public:
    MovementRowWriter(jet::Recordset& result, const ForeignSide& foreign)
        : m_booking(result.Fields("BookEntries.ID"))
        , m_movement(result.Fields("Movements.ID"))
        , m_date(result.Fields("Date"))
        , m_document(result.Fields("DocumentID"))
        , m_text(result.Fields("Text"))
        , m_counterId(result.Fields("BalancingAccountID"))
        , m_counterCode(result.Fields("BalancingCode"))
        , m_reference(result.Fields("Reference"))
        , m_valuta(result.Fields("Valuta"))
        , m_tax(result.Fields("TaxID"))
        , m_amount(result.Fields("Amount"))
        , m_fcAmount(result.Fields("FCAmount"))
        , m_foreign(foreign)
        , m_yearId(value::Required(core::goFinanceEngine).BusinessYearID())
        , m_taxCodes(value::Required(core::goFinanceEngine).Currencies())
    {
    }

    // Columns A to R of the current row; the balance formula into N (and Q with a foreign currency).
    void write(core::ReportRows& rows, const QString& balanceFormula)
    {
        rows.Set(YearId, m_yearId);
        rows.Set(BookingId, m_booking.Value());
        rows.Set(MovementId, m_movement.Value());
        rows.Set(Date, m_date.Value());
        rows.Set(Document, foundation::FieldText(m_document.Value()));
        const value::Variant counterId = m_counterId.Value();
        rows.Set(Text, foundation::NameOrDiverse(m_text.Value(), counterId));
        rows.Set(Reference, m_reference.Value());
        rows.Set(Valuta, m_valuta.Value());
        const value::Variant tax = m_tax.Value();
        if (!tax.isNull() && m_taxCodes) {
            if (const auto code = m_taxCodes->find(value::CLng(tax)))
                rows.Set(Tax, code->Code());
        }
        if (counterId.isNull())
            rows.Set(CounterAccount, QStringLiteral("Diverse"));
        else
            rows.SetQuoted(CounterAccount, m_counterCode.Value());
        const value::Currency amount = value::CCur(m_amount.Value());
        const bool debit = amount > value::Currency();
        const value::Currency absolute = debit ? amount : -amount;
        rows.Set(debit ? Debit : Credit, absolute);
        rows.SetFormulaR1C1(Balance, balanceFormula);
        if (m_foreign.with()) {
            const value::Currency fc = value::CCur(m_fcAmount.Value());
            const value::Currency fcAbsolute = fc < value::Currency() ? -fc : fc;
            rows.Set(debit ? DebitFC : CreditFC, fcAbsolute);
            rows.SetFormulaR1C1(BalanceFC, balanceFormula);
            if (!fc.isZero())
                rows.Set(Rate, MovementRate(absolute, fcAbsolute, m_foreign.rateFactor));
        }
    }

private:
    jet::Field& m_booking;
    jet::Field& m_movement;
    jet::Field& m_date;
    jet::Field& m_document;
    jet::Field& m_text;
    jet::Field& m_counterId;
    jet::Field& m_counterCode;
    jet::Field& m_reference;
    jet::Field& m_valuta;
    jet::Field& m_tax;
    jet::Field& m_amount;
    jet::Field& m_fcAmount;
    const ForeignSide& m_foreign;
    int m_yearId;
    std::shared_ptr<suite::CurrencyList> m_taxCodes;
};

value::Currency absolute(value::Currency c)
{
    return c < value::Currency() ? -c : c;
}

} // namespace

void TFViewAccountStatement::PopulateForward()
{
    Canceled = false;
    auto& engine = value::Required(core::goFinanceEngine);
    if (!EnsureSheet(StatementSheetName(QStringLiteral("Auszug "), Account->TypeCode(), Account->Code())))
        return;
    const auto sheet = Sheet();
    if (TrafficOnly)
        sheet->Cells(1, 14).setValue(QStringLiteral("(nur Verkehr, ohne Eingangssaldo)"));
    const ForeignSide foreign(*Account);
    // Built before the writing, so that a failure is told without reading the account again.
    const core::ReportFrame frame = Frame();
    const int offset = foreign.with() ? 4 : 0;
    if (!value::IsDate(DateBeg))
        DateBeg = engine.YearBegin();
    if (!value::IsDate(DateEnd))
        DateEnd = engine.YearEnd();
    QString note = QStringLiteral("von ") + value::CStr(value::Variant(value::CDate(DateBeg))) + QStringLiteral(" bis ")
        + value::CStr(value::Variant(value::CDate(DateEnd)));
    if (JournalsToExclude.isString() && !JournalsToExclude.stringValue().isEmpty())
        note += QStringLiteral(", ausgewählte Journale");
    const xl::Range noteCell = sheet->Cells(2, 14 + offset);
    noteCell.setValue(note);
    noteCell.setHorizontalAlignment(xl::xlRight);

    const value::Date begin = value::CDate(DateBeg).datePart();
    const QString label = Account->AccountType() == 1 || begin != engine.YearBegin().datePart()
        ? QStringLiteral("Eingangssaldo")
        : QString();
    value::Currency opening;
    value::Currency openingFC;
    if (!TrafficOnly) {
        const value::Date dayBefore(begin.serial() - 1);
        opening = Account->BalanceAt(dayBefore);
        openingFC = Account->BalanceAtFC(dayBefore);
    }
    const bool openingDebit = opening > value::Currency();
    const auto writeOpening = [&](long row) {
        WriteBalanceRow(sheet, row, label, absolute(opening), absolute(opening), absolute(openingFC),
            absolute(openingFC), foreign.with(), openingDebit, QStringLiteral("=RC[-2]-RC[-1]"));
    };

    long rowCounter = 0;
    long movements = 0;
    try {
        const auto result = value::Required(engine.Database()).OpenRecordset(msSQL, jet::dbOpenSnapshot, jet::dbForwardOnly);
        if (Reverse) {
            mlFirstEntryRow = 4;
        } else {
            writeOpening(4);
            mlOpeningRow = 4;
            mlFirstEntryRow = 5;
            rowCounter = 1;
        }
        {
            core::ReportRows rows(sheet, StatementRowsFrame(frame, 4 + rowCounter), movements);
            MovementRowWriter writer(*result, foreign);
            const QString& formula = RunningBalanceFormula(Reverse);
            for (; !result->Eof(); result->MoveNext()) {
                if (!rows.NextRow()) {
                    rows.WriteEscRow(Date);
                    break;
                }
                ++Count;
                writer.write(rows, formula);
            }
            Canceled = rows.Stopped();
            rows.Flush();
        }
        rowCounter += movements;
        movements = 0;
        result->Close();
        if (Reverse) {
            mlOpeningRow = 4 + rowCounter;
            writeOpening(mlOpeningRow);
            ++rowCounter;
        }
        WriteTotalLine(sheet, frame, 4, rowCounter);
        HideZeroOpeningRow(Account->AccountType(), opening);
        FormatCurrencyColumns(foreign.with());
        mlEntryRows = rowCounter - 1;
    } catch (const value::Error& e) {
        // The rows written so far stay, and the row count follows them, so that a refresh removes them.
        const long written = rowCounter + movements;
        mlEntryRows = std::max(0L, Reverse ? written : written - 1);
        core::TellWriterFailed(frame.failure, e.description());
    }
}

void TFViewAccountStatement::PopulateLastMovementsCount()
{
    auto& engine = value::Required(core::goFinanceEngine);
    if (!EnsureSheet(QStringLiteral("Auszug: ") + Account->Code()))
        return;
    const auto sheet = Sheet();
    foundation::ScreenOff();
    const ForeignSide foreign(*Account);
    const int offset = foreign.with() ? 3 : 0;
    sheet->Cells(2, 14 + offset).setValue(QStringLiteral("Die letzen 50 Bewegungen"));
    const auto result = value::Required(engine.Database()).OpenRecordset(msSQL, jet::dbOpenSnapshot, jet::dbForwardOnly);
    const auto [current, currentFC] = Account->BalanceWithFC(
        value::IsDate(DateEnd) ? std::optional<value::Date>(value::CDate(DateEnd)) : std::nullopt);
    // The current balance keeps its sign on either side; N4 adds the two.
    WriteBalanceRow(sheet, 4, QStringLiteral("Aktueller Saldo"), current, current, currentFC, currentFC, foreign.with(),
        current > value::Currency(), QStringLiteral("=RC[-1]+RC[-2]"));
    mlOpeningRow = 0;
    mlFirstEntryRow = 5;

    long shown = 0;
    {
        core::ReportRows rows(sheet, StatementRowsFrame(Frame(), 5), shown);
        MovementRowWriter writer(*result, foreign);
        for (; !result->Eof() && shown < LastMovementsCount; result->MoveNext()) {
            rows.NextRow();
            ++Count;
            writer.write(
                rows, shown == 1 ? QStringLiteral("=R[-1]C") : QStringLiteral("=R[-1]C-R[-1]C[-2]+R[-1]C[-1]"));
        }
        rows.Flush();
    }
    const int closing = int(5 + shown);
    if (result->Eof()) {
        sheet->Cells(closing, Text).setValue(QStringLiteral("Anfangssaldo"));
        const QString formula
            = shown == 0 ? QStringLiteral("=R[-1]C") : QStringLiteral("=R[-1]C-R[-1]C[-2]+R[-1]C[-1]");
        sheet->Cells(closing, Balance).setFormulaR1C1(formula);
        if (foreign.with())
            sheet->Cells(closing, BalanceFC).setFormulaR1C1(formula);
    } else {
        sheet->Cells(closing, Text).setValue(QStringLiteral("..."));
    }
    result->Close();
    FormatCurrencyColumns(foreign.with());
    mlEntryRows = shown;
}

void TFViewAccountStatement::FormatCurrencyColumns(bool WithFC)
{
    const auto sheet = Sheet();
    value::Required(sheet);
    if (!WithFC) {
        sheet->Columns(QStringLiteral("O:R")).setHidden(true);
        return;
    }
    const auto currency = Account->ForeignCurrency();
    value::Required(currency);
    const QStringList parts = currency->Rounding().toInvariantString().split(QLatin1Char('.'));
    const QString mask = parts.size() == 2 ? QString(parts[1].size(), QLatin1Char('0')) : QStringLiteral("00");
    core::WriteFrameCaptions(*sheet, Frame());
    const QString amount = QStringLiteral("#,##0.") + mask;
    sheet->Columns(QStringLiteral("O:P")).setNumberFormat(amount);
    sheet->Columns(QStringLiteral("Q"))
        .setNumberFormat(amount + QStringLiteral(";-#,##0.") + mask + QStringLiteral(";0.") + mask);
    sheet->Columns(QStringLiteral("R")).setNumberFormat(QStringLiteral("#,##0.0000"));
    sheet->PageSetup().setOrientation(xl::xlLandscape);
}

} // namespace views
