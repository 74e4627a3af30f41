/*
 * Answers one axis's questions by choosing the row or the column accessors of the sheet; sizes go
 * through GridMetrics into pixels. pixelAt() maps a place in points onto pixels line by line, so
 * that it agrees with the rounded pixel sizes the grid draws with.
 */
#include "host/GridAxis.h"

#include "xl/Range.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace host {

GridAxis::GridAxis(const xl::Worksheet& sheet, Axis axis, const GridMetrics& metrics)
    : m_sheet(sheet)
    , m_axis(axis)
    , m_metrics(metrics)
{
}

int GridAxis::limit() const
{
    return m_axis == Axis::Rows ? xl::MaxRows : xl::MaxColumns;
}

int GridAxis::usedCount() const
{
    return m_axis == Axis::Rows ? m_sheet.store().rowCount() : m_sheet.store().columnCount();
}

int GridAxis::size(int index) const
{
    // A hidden line is 0 pixels whatever height it stores.
    if (m_axis == Axis::Rows)
        return m_sheet.rowHidden(index) ? 0 : m_metrics.rowPixels(m_sheet.rowHeight(index));
    return m_sheet.columnHidden(index) ? 0 : m_metrics.columnPixels(m_sheet.columnWidth(index));
}

double GridAxis::pixelAt(double points) const
{
    double pixels = 0;
    double at = 0;
    for (int i = 1; i <= limit(); ++i) {
        // Column widths are turned into points first so both axes are measured in points.
        const double linePoints = m_axis == Axis::Rows ? m_sheet.rowHeight(i) : xl::columnPoints(m_sheet.columnWidth(i));
        if (at + linePoints > points || i == limit())
            return pixels + (linePoints > 0 ? (points - at) / linePoints * size(i) : 0);
        at += linePoints;
        pixels += size(i);
    }
    return pixels;
}

int GridAxis::outlineLevel(int index) const
{
    return m_axis == Axis::Rows ? m_sheet.rowOutlineLevel(index) : m_sheet.columnOutlineLevel(index);
}

int GridAxis::maxOutlineLevel() const
{
    // Starting at 1 gives 1 for a sheet without grouping; only the used lines are scanned.
    int level = 1;
    const int used = usedCount();
    for (int i = 1; i <= used; ++i)
        level = std::max(level, outlineLevel(i));
    return level;
}

}  // namespace host
