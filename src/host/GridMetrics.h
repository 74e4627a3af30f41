#pragma once
// Sizes of the sheet in pixels: row heights are points, column widths characters of the widest digit
// of the workbook's standard font (plus the cell padding), as the spreadsheet measures them.

#include "xl/CellFormat.h"

#include <QFont>

class QPaintDevice;

namespace host {

struct GridMetrics {
    double dpi = 96;
    double digitWidth = 7;  // pixels

    // The metrics of a standard font drawn on `device`.
    static GridMetrics forFont(const xl::FontFormat& standardFont, const QPaintDevice* device);

    int rowPixels(double points) const;
    int columnPixels(double characters) const;
    double pixelsToPoints(int pixels) const { return pixels * 72.0 / dpi; }
};

// The Qt font of a cell font (name, size, bold, italic, underline, strikethrough).
QFont qtFont(const xl::FontFormat& font);
// A colour value of the object model (red + 256 * green + 65536 * blue) as a QColor.
QColor qtColor(int color);

}  // namespace host
