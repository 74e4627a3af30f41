/*
 * Describes the columns of an account statement sheet and writes its fixed rows at the
 * statementColumn positions. StatementColumns gives the sheet's columns, and StatementRowsFrame
 * derives the frame of the movement rows from them. WriteBalanceRow, RunningBalanceFormula and
 * WriteTotalLine put the balance, running-balance and total rows on a sheet. MovementRate and
 * StatementSheetName only compute values.
 */
#include "views/finance/StatementSheet.h"

#include "value/Conversions.h"
#include "views/property/modLiegenConst.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

std::vector<core::FrameColumn> StatementColumns(
    const core::ColumnStyle& date, const QString& currencyCode, bool rateCaption)
{
    using namespace statementColumn;
    // An empty currency code means no foreign currency, and the FC captions stay empty.
    const bool foreign = !currencyCode.isEmpty();
    const auto inCurrency = [&](const char* caption) {
        // For example, code "USD" turns "Soll " into "Soll USD".
        return foreign ? QString::fromUtf8(caption) + currencyCode : QString();
    };
    return {{.column = YearId, .name = QStringLiteral("YearID")},
        {.column = BookingId, .name = QStringLiteral("BookEntries.ID"), .caption = QStringLiteral("Buchung")},
        {.column = MovementId, .name = QStringLiteral("Movements.ID"), .caption = QStringLiteral("Bewegung")},
        {.column = Date, .name = QStringLiteral("Date"), .caption = QStringLiteral("Datum"), .style = date},
        {.column = Document, .name = QStringLiteral("DocumentID"), .caption = QStringLiteral("Beleg")},
        {.column = Text, .name = QStringLiteral("Text"), .caption = QStringLiteral("Text")},
        {.column = Reference, .name = QStringLiteral("Reference"), .caption = QStringLiteral("Referenz")},
        {.column = Valuta, .name = QStringLiteral("Valuta"), .caption = QStringLiteral("Valuta")},
        {.column = Tax, .name = QStringLiteral("TaxID"), .caption = QStringLiteral("MWST")},
        {.column = CounterAccount, .name = QStringLiteral("BalancingCode"), .caption = QStringLiteral("Gegenkonto")},
        {.column = Debit, .name = QStringLiteral("Amount > 0"), .caption = QStringLiteral("Soll"),
            .total = core::TotalRule::Sum},
        {.column = Credit, .name = QStringLiteral("-Amount <= 0"), .caption = QStringLiteral("Haben"),
            .total = core::TotalRule::Sum},
        {.column = Balance, .name = QStringLiteral("running balance"), .caption = QStringLiteral("Saldo")},
        {.column = DebitFC, .name = QStringLiteral("FCAmount > 0"), .caption = inCurrency("Soll "),
            .total = core::TotalRule::Sum},
        {.column = CreditFC, .name = QStringLiteral("-FCAmount <= 0"), .caption = inCurrency("Haben "),
            .total = core::TotalRule::Sum},
        {.column = BalanceFC, .name = QStringLiteral("running balance FC"), .caption = inCurrency("Saldo ")},
        {.column = Rate, .name = QStringLiteral("rate"), .caption = rateCaption ? inCurrency("Kurs ") : QString()}};
}

core::ReportFrame StatementRowsFrame(const core::ReportFrame& sheetFrame, long firstRow)
{
    core::ReportFrame rows {.firstRow = firstRow};
    for (const core::FrameColumn& c : sheetFrame.columns) {
        // Only columns with a style other than the default are kept, with their number and name;
        // captions, widths and hidden flags are not copied.
        if (c.style != core::ColumnStyle {})
            rows.columns.push_back({.column = c.column, .name = c.name, .style = c.style});
    }
    return rows;
}

value::Currency MovementRate(value::Currency Amount, value::Currency FCAmount, value::Currency Factor)
{
    // For example, Amount 150.00, FCAmount 100.00 and Factor 1 give 1.5.
    return value::Currency::fromDouble(Factor.toDouble() * (Amount.toDouble() / FCAmount.toDouble()));
}

const QString& RunningBalanceFormula(bool reverse)
{
    // A row's balance is the neighbouring row's balance plus its own Soll minus its own Haben,
    // taken two and one columns left of Saldo; reverse takes the row below, for newest-first
    // order.
    static const QString up = QStringLiteral("=R[-1]C+RC[-2]-RC[-1]");
    static const QString down = QStringLiteral("=R[+1]C+RC[-2]-RC[-1]");
    return reverse ? down : up;
}

void WriteBalanceRow(const std::shared_ptr<xl::Worksheet>& sheet, long row, const QString& label,
    value::Currency debit, value::Currency credit, value::Currency debitFC, value::Currency creditFC, bool withFC,
    bool onDebitSide, const QString& formula)
{
    using namespace statementColumn;
    const int r = int(row);
    if (!label.isEmpty())
        sheet->Cells(r, Text).setValue(label);
    // Only one side is written; the cell on the other side is left as it is.
    sheet->Cells(r, onDebitSide ? Debit : Credit).setValue(onDebitSide ? debit : credit);
    sheet->Cells(r, Balance).setFormulaR1C1(formula);
    if (withFC) {
        sheet->Cells(r, onDebitSide ? DebitFC : CreditFC).setValue(onDebitSide ? debitFC : creditFC);
        // The same formula fits the FC balance, because FC debit and FC credit also stand two and
        // one columns to its left.
        sheet->Cells(r, BalanceFC).setFormulaR1C1(formula);
    }
}

core::FrameTotalRow StatementTotalRow()
{
    using namespace statementColumn;
    return {.labelColumn = Text, .firstColumn = YearId, .lastColumn = Rate, .line = core::RowLine::TotalLine};
}

void WriteTotalLine(
    const std::shared_ptr<xl::Worksheet>& Sheet, const core::ReportFrame& frame, long FirstRow, long Rows)
{
    using namespace statementColumn;
    // The total row follows the Rows data rows: with FirstRow 6 and 10 rows, it is row 16.
    const int row = int(FirstRow + Rows);
    core::WriteFrameTotalRow(*Sheet, frame, row, Rows);
    for (int column : {Balance, BalanceFC})
        Sheet->Cells(row, column).setFormulaR1C1(QStringLiteral("=RC[-2]-RC[-1]"));
    // The selection runs from the frame's first to its last total column.
    Sheet->Range(Sheet->Cells(row, frame.totalRow.firstColumn), Sheet->Cells(row, frame.totalRow.lastColumn)).Select();
}

QString StatementSheetName(const QString& prefix, int typeCode, const QString& code)
{
    QString name = prefix;
    // For example, prefix "KA", type code 2 and code "1000" give "KA(X) 1000", where X is the
    // first letter of AccountTypeName(2); type 0 gives "KA1000", with no space.
    if (typeCode > 0)
        name += QLatin1Char('(') + AccountTypeName(typeCode).left(1) + QStringLiteral(") ");
    return name + code;
}

} // namespace views
