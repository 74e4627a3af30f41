#pragma once
// Writing report cells: values, number formats, frames and title rows, and the address texts the
// views build their ranges and formulas from. Stateless; a failing spreadsheet call (a refused format
// code, a cell outside the sheet) raises its value::Error to the caller.

#include "value/Variant.h"
#include "xl/Range.h"

#include <QString>
#include <optional>

namespace foundation {

// Border kinds of CellWrite.
inline constexpr int BorderKindNone = 0; // line style 0 on the four edges and the inner lines
inline constexpr int BorderKindFrame = 1; // continuous edges, no inner lines
inline constexpr int BorderKindBottom = 2; // continuous bottom edge
inline constexpr int BorderKindBottomDouble = 3; // double bottom edge

// Applies the arguments that are not Missing, in this order: number format, border kind (other
// values do nothing), horizontal alignment, value, indent level. A Null value ends the call before
// the value and the indent. AsFormulaR1C1 True writes the value as an R1C1 formula.
void CellWrite(const xl::Range& Target, const value::Variant& Value = value::Variant::missing(),
    const value::Variant& NumberFormat = value::Variant::missing(),
    const value::Variant& HorizontalAlignment = value::Variant::missing(),
    const value::Variant& AsFormulaR1C1 = value::Variant::missing(),
    const value::Variant& BorderKind = value::Variant::missing(),
    const value::Variant& IndentLevel = value::Variant::missing());

// Sets the number format; nothing without a range.
void CellFormatSet(const std::optional<xl::Range>& Target, const QString& Format = QString());
// The formats below are set on the range (when there is one) and returned.
// "dd/mm/yy"
QString CellFormatDate(const std::optional<xl::Range>& Target);
// mask;-mask;mask, or with the zero hidden mask;-mask;\-   (a dash and three blanks)
QString CellFormatAmount(const std::optional<xl::Range>& Target, int Decimals, bool ShowZero);
// +mask;-mask;\-
QString CellFormatSigned(const std::optional<xl::Range>& Target, int Decimals);
// mask;-mask;\-
QString CellFormatAmountZeroDash(const std::optional<xl::Range>& Target, int Decimals);
// mask;; (negatives and zeros blank)
QString CellFormatPositive(const std::optional<xl::Range>& Target, int Decimals);
// "#,##0" for 0 decimals or less, else "#,##0." and that many zeros.
QString NumberFormatMask(int Decimals = 2);

// The line style on the four edges; each inner line gets the same style when its argument is given
// (whatever its value), else line style 0.
void BordersSet(const xl::Range& Target, int LineStyle = xl::xlContinuous,
    const value::Variant& InsideVertical = value::Variant::missing(),
    const value::Variant& InsideHorizontal = value::Variant::missing());
void BorderBottom(const xl::Range& Target, int LineStyle = xl::xlContinuous);
void BorderBottomDouble(const xl::Range& Target);
// BordersSet with its defaults, then the value and the alignment when given.
void RangeFrame(const xl::Range& Target, const value::Variant& Value = value::Variant::missing(),
    const value::Variant& HorizontalAlignment = value::Variant::missing());
// Vertical alignment top, bold as asked, row height 15, then the text when given.
void TitleRowWrite(const xl::Range& Target, const value::Variant& Text = value::Variant::missing(), bool Bold = true);
// TitleRowWrite with the client name of the open Finance database, bold; Error 91 without one.
void ClientTitleWrite(const xl::Range& Target);

// "" for Null; the whole number (rounded half to even) of a numeric value; else the value as text.
QString FieldText(const value::Variant& Value);
float CmToPoints(float Centimetres);

// Column letters A .. Z, AA ..; "" for 0 or less.
QString ColumnName(long Column);
// B12; the row part left out when the row is 0 or less (B).
QString CellAddress(long Row, long Column);
// Both corners joined by ":" (A1:C9, 1:5, A:C).
QString RangeAddress(long Row1, long Column1, long Row2, long Column2);
// The block of that size from (Row, Column): sizes above 0 reach right and down; a size of 0 or less
// reaches to Row + Rows + 1 (Column + Columns + 1), so negative sizes reach up or left.
QString RangeAddressSized(long Row, long Column, long Rows, long Columns);
// "R" or "C" with its offset: the letter alone for 0; R5 absolute; R[+1], C[-2] relative.
QString R1C1Part(const QString& Letter, long Offset, bool Absolute = false);
// R[+1]C[-2]; RC for the cell itself.
QString R1C1Ref(long RowOffset, long ColumnOffset, bool Absolute = false);
// Two relative references joined by ":", the second at the offsets plus the size as RangeAddressSized.
QString R1C1RangeSized(long RowOffset, long ColumnOffset, long Rows, long Columns);

// The indent and outline level a row can take: indents 0 to 15, outline levels 1 to 8.
int IndentAllowed(long level);
int OutlineAllowed(long level);

} // namespace foundation
