#pragma once
// The codes of the .xlsx file format beside those of the object model, shared by the writer and the
// reader so that both directions use one table: colours, border lines, alignments, column widths
// and the built-in number formats.

#include "xl/CellFormat.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace xl::xlsx {

// The object model's colour value (red + 256 * green + 65536 * blue) as the file's 0xRRGGBB, and back.
std::uint32_t rgbFromColor(int color);
int colorFromRgb(std::uint32_t rgb);
// A colour of the file: "FFRRGGBB" or "RRGGBB"; -1 when the text is no colour.
int colorFromArgbText(QStringView text);

// Border lines. The codes count as the file's style names do (and libxlsxwriter's LXW_BORDER_*):
// 0 none, 1 thin, 2 medium, 3 dashed, 4 dotted, 5 thick, 6 double, 7 hair, 8 mediumDashed,
// 9 dashDot, 10 mediumDashDot, 11 dashDotDot, 12 mediumDashDotDot, 13 slantDashDot.
int borderCode(const BorderFormat& border);
int borderCodeOfName(QStringView name); // 0 for an unknown name
// The line style and weight of a code; the colour is left automatic.
BorderFormat borderOfCode(int code);

// Horizontal alignments: codes as libxlsxwriter's LXW_ALIGN_* (0 general, 1 left, 2 center, 3 right,
// 4 fill, 5 justify, 6 centerContinuous, 7 distributed); vertical ones 8 top, 9 bottom, 10 center,
// 11 justify, 12 distributed.
int horizontalCode(int alignment);
int verticalCode(int alignment);
int horizontalOfName(QStringView name); // xlGeneral for an unknown name
int verticalOfName(QStringView name); // xlBottom for an unknown name

// Text orientation: the object model's degrees (-90 to 90, or xlVertical) and the file's rotation
// (0 to 90 upwards, 91 to 180 downwards, 255 stacked).
int rotationOfOrientation(int orientation);
int orientationOfRotation(int rotation);

// Column widths: the file stores a width that includes the cell padding, rounded to whole pixels of
// the default font (7 pixels a digit, 5 pixels padding). The width in characters of a file width.
double charactersOfFileWidth(double fileWidth);

// The format code of a built-in number format id; "" for an id without a fixed code.
QString builtinNumberFormat(int id);
// True when a number format shows dates or times (d, m, y, h, s outside quotes, escapes and
// brackets other than elapsed-time ones).
bool isDateFormat(const QString& numberFormat);

} // namespace xl::xlsx
