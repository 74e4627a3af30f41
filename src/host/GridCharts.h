#pragma once
// The charts of a sheet in the grid: where each lies in the viewport (in the frozen rows and in the
// scrolled rows, as far as it reaches into them), painted over the cells in the order they were
// added, the selected one framed with handles; and which chart a click hits (the one on top).
// Charts are anchored to the cells their points from the sheet's top left corner fall on.

#include "host/GridLayout.h"

#include <QRect>
#include <memory>
#include <vector>

class QPainter;

namespace xl {
class ChartObject;
class Worksheet;
}

namespace host {

class GridCharts {
public:
    GridCharts(const xl::Worksheet& sheet, const GridLayout& layout);

    struct Placed {
        std::shared_ptr<xl::ChartObject> chart;
        QRect rect;  // the whole chart, also where it reaches out of the pane
        QRect pane;  // what of the viewport it is painted in
    };
    const std::vector<Placed>& placed() const { return m_placed; }

    void paint(QPainter& painter, const xl::ChartObject* selected) const;
    // The chart on top at the point; null when none is there.
    std::shared_ptr<xl::ChartObject> chartAt(QPoint point) const;

private:
    const xl::Worksheet& m_sheet;
    std::vector<Placed> m_placed;
};

}  // namespace host
