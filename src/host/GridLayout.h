#pragma once
// Where everything of a sheet lies in the grid's viewport at one scroll position: the outline bars,
// the row and column headers and the visible rows and columns, with hit testing. Made afresh for
// each paint and click; it costs only the visible lines.
//
//   +--------------+---------------------------+
//   | corner       | column outline bar        |
//   |              +---------------------------+
//   |              | column headers            |
//   +------+-------+---------------------------+
//   | row  | row   | frozen rows               |
//   | bar  | heads +---------------------------+
//   |      |       | scrolled rows             |

#include "host/AxisLayout.h"

#include <QRect>
#include <QSize>

namespace host {

struct GridPosition {
    int topRow = 1;  // first scrolled row
    int leftColumn = 1;
    int frozenRows = 0;
};

struct GridHit {
    enum Kind { None, Cell, RowHeader, ColumnHeader, Corner, RowOutline, ColumnOutline };
    Kind kind = None;
    int row = 0;
    int column = 0;
};

class GridLayout {
public:
    // rowLevels, columnLevels: the highest outline level of each axis (1: no outline bar).
    GridLayout(const xl::Worksheet& sheet, const GridMetrics& metrics, QSize viewport, const GridPosition& position,
        int rowLevels, int columnLevels);
    // Only cells, from (topRow, leftColumn) at the viewport's top left: no headers or outline bars (a
    // block of a printed page).
    static GridLayout cellsOnly(
        const xl::Worksheet& sheet, const GridMetrics& metrics, QSize viewport, int topRow, int leftColumn);

    const GridAxis& rowAxis() const { return m_rowAxis; }
    const GridAxis& columnAxis() const { return m_columnAxis; }
    const AxisLayout& rows() const { return m_rows; }
    const AxisLayout& columns() const { return m_columns; }
    const GridMetrics& metrics() const { return m_metrics; }
    int rowLevels() const { return m_rowLevels; }
    int columnLevels() const { return m_columnLevels; }

    QRect rowOutlineRect() const;  // left of the row headers
    QRect columnOutlineRect() const;  // above the column headers
    QRect rowHeaderRect() const;
    QRect columnHeaderRect() const;
    QRect cornerRect() const;  // above the row headers, left of the column headers
    QRect cellsRect() const;
    // The panes of the cells: the frozen rows and the scrolled rows.
    QRect paneRect(bool frozen) const;

    // The rectangle of an area in one pane, counting its parts outside the view; empty when none of
    // it is visible in that pane.
    QRect areaRect(int top, int left, int bottom, int right, bool frozenPane) const;
    // A visible cell's rectangle (the frozen pane first); empty when hidden or out of view.
    QRect cellRect(int row, int column) const;
    GridHit hitTest(QPoint point) const;

    static constexpr int OutlineStep = 16;  // pixels per outline level

private:
    GridLayout(const xl::Worksheet& sheet, const GridMetrics& metrics, QSize viewport, const GridPosition& position,
        int rowLevels, int columnLevels, bool headers);

    GridMetrics m_metrics;
    GridAxis m_rowAxis;
    GridAxis m_columnAxis;
    QSize m_viewport;
    int m_rowLevels;
    int m_columnLevels;
    int m_rowBar;  // width of the row outline bar
    int m_columnBar;  // height of the column outline bar
    int m_headerHeight;  // of the column headers
    int m_headerWidth;  // of the row headers
    AxisLayout m_rows;
    AxisLayout m_columns;
};

}  // namespace host
