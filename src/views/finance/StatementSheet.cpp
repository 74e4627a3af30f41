#include "views/finance/StatementSheet.h"

#include "value/Conversions.h"
#include "views/property/modLiegenConst.h"
#include "xl/Border.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

namespace views {

long ItemIdOf(const value::Variant& cell)
{
    if (!value::IsNumeric(cell))
        return 0;
    const double number = value::CDbl(cell);
    return number >= 1 && number <= 2147483647.0 ? value::CLng(cell) : 0;
}

value::Currency MovementRate(value::Currency Amount, value::Currency FCAmount, value::Currency Factor)
{
    return value::Currency::fromDouble(Factor.toDouble() * (Amount.toDouble() / FCAmount.toDouble()));
}

const QString& RunningBalanceFormula(bool reverse)
{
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
    sheet->Cells(r, onDebitSide ? Debit : Credit).setValue(onDebitSide ? debit : credit);
    sheet->Cells(r, Balance).setFormulaR1C1(formula);
    if (withFC) {
        sheet->Cells(r, onDebitSide ? DebitFC : CreditFC).setValue(onDebitSide ? debitFC : creditFC);
        sheet->Cells(r, BalanceFC).setFormulaR1C1(formula);
    }
}

void WriteTotalLine(const std::shared_ptr<xl::Worksheet>& Sheet, long FirstRow, long Rows)
{
    using namespace statementColumn;
    const int row = int(FirstRow + Rows);
    Sheet->Cells(row, Text).setValue(QStringLiteral("Total"));
    const QString sum = QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(Rows);
    for (int column : {Debit, Credit, DebitFC, CreditFC})
        Sheet->Cells(row, column).setFormulaR1C1(sum);
    for (int column : {Balance, BalanceFC})
        Sheet->Cells(row, column).setFormulaR1C1(QStringLiteral("=RC[-2]-RC[-1]"));
    const xl::Range line = Sheet->Range(QStringLiteral("A%1:R%1").arg(row));
    line.Select();
    for (int edge : {xl::xlDiagonalDown, xl::xlDiagonalUp, xl::xlEdgeLeft, xl::xlEdgeRight, xl::xlInsideVertical})
        line.Borders(edge).setLineStyle(xl::xlLineStyleNone);
    const xl::Border top = line.Borders(xl::xlEdgeTop);
    top.setLineStyle(xl::xlContinuous);
    top.setWeight(xl::xlThin);
    top.setColorIndex(xl::xlColorIndexAutomatic);
    const xl::Border bottom = line.Borders(xl::xlEdgeBottom);
    bottom.setLineStyle(xl::xlDouble);
    bottom.setWeight(xl::xlThick);
    bottom.setColorIndex(xl::xlColorIndexAutomatic);
}

QString StatementSheetName(const QString& prefix, int typeCode, const QString& code)
{
    QString name = prefix;
    if (typeCode > 0)
        name += QLatin1Char('(') + AccountTypeName(typeCode).left(1) + QStringLiteral(") ");
    return name + code;
}

} // namespace views
