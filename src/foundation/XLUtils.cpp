/*
 * Writes values, number formats and borders to spreadsheet ranges and builds A1 and R1C1 address
 * texts. Each CellFormat function but CellFormatSet goes through setAndReturn, which applies the
 * text only when a range is given and returns it either way, so a format can be built without a
 * range. The address texts build on each other: ColumnName into CellAddress into RangeAddress.
 * farCorner turns a start and a size into the far corner for both A1 and R1C1 blocks.
 */
#include "foundation/XLUtils.h"

#include "foundation/AddInSlots.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "xl/CellAddress.h"

#include <algorithm>
#include <climits>

namespace foundation {

using value::Variant;

namespace {

// The zero section of a format: the backslash makes the dash literal, and three blanks follow it.
const QString ZeroDash = QStringLiteral("\\-   ");

QString setAndReturn(const std::optional<xl::Range>& target, const QString& format)
{
    CellFormatSet(target, format);
    return format;
}

// The far corner of a block: sizes above 0 count the first row (column) in, others reach one further.
long farCorner(long start, long size)
{
    // Example with start 5: size 3 gives 7 (5..7), size -2 gives 4 (4..5), size 0 gives 6.
    return size > 0 ? start + size - 1 : start + size + 1;
}

} // namespace

void CellWrite(const xl::Range& Target, const Variant& Value, const Variant& NumberFormat,
    const Variant& HorizontalAlignment, const Variant& AsFormulaR1C1, const Variant& BorderKind,
    const Variant& IndentLevel)
{
    if (!NumberFormat.isMissing())
        Target.setNumberFormat(value::CStr(NumberFormat));
    if (!BorderKind.isMissing()) {
        switch (value::CLng(BorderKind)) {
        case BorderKindNone: Target.Borders().setLineStyle(0); break;
        case BorderKindFrame: BordersSet(Target); break;
        case BorderKindBottom: BorderBottom(Target); break;
        case BorderKindBottomDouble: BorderBottomDouble(Target); break;
        default: break;
        }
    }
    if (!HorizontalAlignment.isMissing())
        Target.setHorizontalAlignment(value::CLng(HorizontalAlignment));
    // A Missing value skips the write but still lets the indent through; only Null returns early.
    if (!Value.isMissing()) {
        if (Value.isNull())
            return;
        if (!AsFormulaR1C1.isMissing() && value::CBool(AsFormulaR1C1))
            Target.setFormulaR1C1(Value);
        else
            Target.setValue(Value);
    }
    if (!IndentLevel.isMissing())
        Target.setIndentLevel(value::CLng(IndentLevel));
}

void CellFormatSet(const std::optional<xl::Range>& Target, const QString& Format)
{
    if (Target)
        Target->setNumberFormat(Format);
}

QString CellFormatDate(const std::optional<xl::Range>& Target)
{
    return setAndReturn(Target, QStringLiteral("dd/mm/yy"));
}

QString CellFormatAmount(const std::optional<xl::Range>& Target, int Decimals, bool ShowZero)
{
    const QString mask = NumberFormatMask(Decimals);
    // With 2 decimals and ShowZero false this gives "#,##0.00;-#,##0.00;\-   ": the positive,
    // negative and zero sections.
    return setAndReturn(Target, mask + ";-" + mask + ";" + (ShowZero ? mask : ZeroDash));
}

QString CellFormatSigned(const std::optional<xl::Range>& Target, int Decimals)
{
    const QString mask = NumberFormatMask(Decimals);
    return setAndReturn(Target, "+" + mask + ";-" + mask + ";" + ZeroDash);
}

QString CellFormatAmountZeroDash(const std::optional<xl::Range>& Target, int Decimals)
{
    return CellFormatAmount(Target, Decimals, false);
}

QString CellFormatPositive(const std::optional<xl::Range>& Target, int Decimals)
{
    // With 1 decimal the text is "#,##0.0;;", and the negative and zero sections after it are
    // empty.
    return setAndReturn(Target, NumberFormatMask(Decimals) + ";;");
}

QString NumberFormatMask(int Decimals)
{
    const QString mask = QStringLiteral("#,##0");
    return Decimals <= 0 ? mask : mask + "." + QString(Decimals, '0');
}

void BordersSet(const xl::Range& Target, int LineStyle, const Variant& InsideVertical, const Variant& InsideHorizontal)
{
    for (int edge : {xl::xlEdgeTop, xl::xlEdgeBottom, xl::xlEdgeLeft, xl::xlEdgeRight})
        Target.Borders(edge).setLineStyle(LineStyle);
    // Only whether an inside argument is Missing is checked, so a given False still draws the
    // inner line.
    Target.Borders(xl::xlInsideVertical).setLineStyle(InsideVertical.isMissing() ? 0 : LineStyle);
    Target.Borders(xl::xlInsideHorizontal).setLineStyle(InsideHorizontal.isMissing() ? 0 : LineStyle);
}

void BorderBottom(const xl::Range& Target, int LineStyle)
{
    Target.Borders(xl::xlEdgeBottom).setLineStyle(LineStyle);
}

void BorderBottomDouble(const xl::Range& Target)
{
    BorderBottom(Target, xl::xlDouble);
}

void RangeFrame(const xl::Range& Target, const Variant& Value, const Variant& HorizontalAlignment)
{
    BordersSet(Target);
    if (!Value.isMissing())
        Target.setValue(Value);
    if (!HorizontalAlignment.isMissing())
        Target.setHorizontalAlignment(value::CLng(HorizontalAlignment));
}

void TitleRowWrite(const xl::Range& Target, const Variant& Text, bool Bold)
{
    Target.Rows().setVerticalAlignment(xl::xlTop);
    Target.Font().setBold(Bold);
    Target.setRowHeight(15);
    if (!Text.isMissing())
        Target.setValue(Text);
}

void ClientTitleWrite(const xl::Range& Target)
{
    TitleRowWrite(Target, value::Required(value::Required(goFinanceEngine).Client()).Name(), true);
}

QString FieldText(const Variant& Value)
{
    if (Value.isNull())
        return QString();
    // CLng makes the number whole, so the text never carries decimals; for example, 2.5 gives "2".
    if (value::IsNumeric(Value))
        return QString::number(value::CLng(Value));
    return value::CStr(Value);
}

float CmToPoints(float Centimetres)
{
    // There are 2.54 cm and 72 points to the inch, so 1 cm gives about 28.35 points.
    return Centimetres / 2.54f * 72.0f;
}

QString ColumnName(long Column)
{
    // Columns above INT_MAX also give "", since the letter function takes an int.
    return Column > 0 && Column <= INT_MAX ? xl::ColumnLetters(int(Column)) : QString();
}

QString CellAddress(long Row, long Column)
{
    // The column part is left out in the same way, so (5, 0) gives "5". This is how RangeAddress
    // yields whole-row texts such as "1:5".
    return ColumnName(Column) + (Row > 0 ? QString::number(Row) : QString());
}

QString RangeAddress(long Row1, long Column1, long Row2, long Column2)
{
    return CellAddress(Row1, Column1) + ":" + CellAddress(Row2, Column2);
}

QString RangeAddressSized(long Row, long Column, long Rows, long Columns)
{
    // Example: row 2, column 3, with 4 rows by 2 columns, gives "C2:D5".
    return RangeAddress(Row, Column, farCorner(Row, Rows), farCorner(Column, Columns));
}

QString R1C1Part(const QString& Letter, long Offset, bool Absolute)
{
    // Offset 0 gives the bare letter even when Absolute is set.
    if (Offset == 0)
        return Letter;
    if (Absolute)
        return Letter + QString::number(Offset);
    return Letter + "[" + (Offset > 0 ? "+" : "") + QString::number(Offset) + "]";
}

QString R1C1Ref(long RowOffset, long ColumnOffset, bool Absolute)
{
    return R1C1Part(QStringLiteral("R"), RowOffset, Absolute) + R1C1Part(QStringLiteral("C"), ColumnOffset, Absolute);
}

QString R1C1RangeSized(long RowOffset, long ColumnOffset, long Rows, long Columns)
{
    // Example: offsets (1, 0) with 2 rows by 3 columns give "R[+1]C:R[+2]C[+2]".
    return R1C1Ref(RowOffset, ColumnOffset) + ":"
        + R1C1Ref(farCorner(RowOffset, Rows), farCorner(ColumnOffset, Columns));
}

int IndentAllowed(long level)
{
    // Levels outside the range are clamped, not refused: -3 gives 0 and 20 gives 15.
    return int(std::clamp(level, 0L, 15L));
}

int OutlineAllowed(long level)
{
    return int(std::clamp(level, 1L, 8L));
}

} // namespace foundation
