/*
 * Converts the spreadsheet's units to pixels for one paint device and maps cell fonts and colours
 * to Qt. forFont measures the standard font once, and rowPixels and columnPixels then scale by its
 * dpi and digit width.
 */
#include "host/GridMetrics.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <cmath>

namespace host {

GridMetrics GridMetrics::forFont(const xl::FontFormat& standardFont, const QPaintDevice* device)
{
    GridMetrics metrics;
    metrics.dpi = device ? device->logicalDpiY() : 96;
    const QFontMetricsF fm(qtFont(standardFont), device);
    double widest = 0;
    for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1))
        widest = std::max(widest, fm.horizontalAdvance(digit));
    // A font whose digits measure nothing keeps the default width of 7 pixels.
    if (widest > 0)
        metrics.digitWidth = std::round(widest);
    return metrics;
}

int GridMetrics::rowPixels(double points) const
{
    // At 96 dpi, 15 points give 20 pixels; any positive height is at least one pixel, and zero or
    // less gives 0.
    return points <= 0 ? 0 : std::max(1, int(std::lround(points * dpi / 72.0)));
}

// With a digit width of 7, 8.43 characters give lround(59.01) + 5 = 64 pixels; zero or less gives
// 0.
int GridMetrics::columnPixels(double characters) const
{
    // Five pixels of padding and grid line, as for the standard width.
    return characters <= 0 ? 0 : int(std::lround(characters * digitWidth)) + 5;
}

QFont qtFont(const xl::FontFormat& font)
{
    QFont result(font.name);
    result.setPointSizeF(font.size > 0 ? font.size : 11);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline != xl::xlUnderlineStyleNone);
    result.setStrikeOut(font.strikethrough);
    return result;
}

QColor qtColor(int color)
{
    // The lowest byte is red, the next green and the third blue; higher bits are dropped.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace host
