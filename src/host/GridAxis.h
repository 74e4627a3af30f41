#pragma once
// One axis of a sheet as the grid lays it out: the rows or the columns, with their sizes in pixels,
// hidden flags and outline levels, read through the sheet's accessors. Index 1 is the first line.

#include "host/GridMetrics.h"

#include <memory>

namespace xl {
class Worksheet;
}

namespace host {

enum class Axis { Rows, Columns };

class GridAxis {
public:
    GridAxis(const xl::Worksheet& sheet, Axis axis, const GridMetrics& metrics);

    Axis axis() const { return m_axis; }
    // The last index of the sheet (its row or column limit).
    int limit() const;
    // Lines that hold cells or properties: 1 .. usedCount().
    int usedCount() const;
    // Pixels; 0 for a hidden line.
    int size(int index) const;
    bool hidden(int index) const { return size(index) == 0; }
    // The pixel, from the start of line 1, of a place the object model gives in points from there
    // (a chart's Left or Top): inside the line that holds it, in proportion to the line's pixels, so
    // that what the model anchors to a cell lies on it however the pixels round.
    double pixelAt(double points) const;
    int outlineLevel(int index) const;
    // The highest outline level of the used lines (1 when nothing is grouped).
    int maxOutlineLevel() const;

private:
    const xl::Worksheet& m_sheet;
    Axis m_axis;
    GridMetrics m_metrics;
};

}  // namespace host
