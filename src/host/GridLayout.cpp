/*
 * Divides the viewport into outline bars, headers, corner and cell area and lays rows and columns
 * out along it through AxisLayout. The constructor must lay the rows out first, because the row
 * header width depends on the last row shown and that width fixes where the columns start. All
 * rect accessors and hitTest() derive from the stored bar and header sizes and the two axis
 * layouts; cellsOnly() builds the same without headers or outline bars.
 */
#include "host/GridLayout.h"

#include "xl/Worksheet.h"

#include <algorithm>

namespace host {

namespace {

int barSize(int levels)
{
    // One level means no grouping and no bar; e.g. 3 levels give 3 * OutlineStep + 4 pixels.
    return levels > 1 ? levels * GridLayout::OutlineStep + 4 : 0;
}

int digits(int number)
{
    // Counts decimal digits, e.g. 1234 gives 4; 0 and negative numbers give 1.
    int count = 1;
    while (number >= 10) {
        number /= 10;
        ++count;
    }
    return count;
}

}  // namespace

// The public constructor always lays out headers.
GridLayout::GridLayout(const xl::Worksheet& sheet, const GridMetrics& metrics, QSize viewport,
    const GridPosition& position, int rowLevels, int columnLevels)
    : GridLayout(sheet, metrics, viewport, position, rowLevels, columnLevels, true)
{
}

GridLayout GridLayout::cellsOnly(
    const xl::Worksheet& sheet, const GridMetrics& metrics, QSize viewport, int topRow, int leftColumn)
{
    // Levels of 1 drop both outline bars, no headers means no header sizes, and no rows are
    // frozen.
    return GridLayout(sheet, metrics, viewport, GridPosition {topRow, leftColumn, 0}, 1, 1, false);
}

GridLayout::GridLayout(const xl::Worksheet& sheet, const GridMetrics& metrics, QSize viewport,
    const GridPosition& position, int rowLevels, int columnLevels, bool headers)
    : m_metrics(metrics)
    , m_rowAxis(sheet, Axis::Rows, metrics)
    , m_columnAxis(sheet, Axis::Columns, metrics)
    , m_viewport(viewport)
    , m_rowLevels(rowLevels)
    , m_columnLevels(columnLevels)
    , m_rowBar(barSize(rowLevels))
    , m_columnBar(barSize(columnLevels))
    , m_headerHeight(headers ? metrics.rowPixels(sheet.StandardHeight()) : 0)
{
    // The rows start below the column outline bar and the column header.
    const int rowsOrigin = m_columnBar + m_headerHeight;
    m_rows = AxisLayout(m_rowAxis, rowsOrigin, viewport.height() - rowsOrigin, position.topRow, position.frozenRows);
    // The row headers widen with the digits of the rows they show.
    m_headerWidth = headers ? int(std::max(3, digits(std::max(m_rows.lastIndex(), 1))) * metrics.digitWidth) + 10 : 0;
    const int columnsOrigin = m_rowBar + m_headerWidth;
    // Columns are laid out with no frozen part.
    m_columns = AxisLayout(m_columnAxis, columnsOrigin, viewport.width() - columnsOrigin, position.leftColumn, 0);
}

QRect GridLayout::rowOutlineRect() const
{
    return QRect(0, m_columnBar, m_rowBar, m_viewport.height() - m_columnBar);
}

QRect GridLayout::columnOutlineRect() const
{
    return QRect(m_rowBar, 0, m_viewport.width() - m_rowBar, m_columnBar);
}

QRect GridLayout::rowHeaderRect() const
{
    return QRect(m_rowBar, m_rows.origin(), m_headerWidth, m_rows.end() - m_rows.origin());
}

QRect GridLayout::columnHeaderRect() const
{
    return QRect(m_columns.origin(), m_columnBar, m_columns.end() - m_columns.origin(), m_headerHeight);
}

QRect GridLayout::cornerRect() const
{
    return QRect(m_rowBar, m_columnBar, m_headerWidth, m_headerHeight);
}

QRect GridLayout::cellsRect() const
{
    // Built from inclusive corners, hence the end minus 1.
    return QRect(QPoint(m_columns.origin(), m_rows.origin()), QPoint(m_columns.end() - 1, m_rows.end() - 1));
}

QRect GridLayout::paneRect(bool frozen) const
{
    // The frozen pane runs from the rows' origin to the scrolled origin, the scrolled pane from
    // there to the end of the rows.
    const int top = frozen ? m_rows.origin() : m_rows.scrolledOrigin();
    const int bottom = frozen ? m_rows.scrolledOrigin() : m_rows.end();
    return QRect(m_columns.origin(), top, m_columns.end() - m_columns.origin(), bottom - top);
}

QRect GridLayout::areaRect(int top, int left, int bottom, int right, bool frozenPane) const
{
    // Only the rows are spanned in the chosen pane; columns never freeze. If either span is
    // missing the result is a null rect.
    const auto ys = m_rows.span(m_rowAxis, top, bottom, frozenPane);
    const auto xs = m_columns.span(m_columnAxis, left, right, false);
    if (!ys || !xs)
        return {};
    return QRect(xs->first, ys->first, xs->second - xs->first, ys->second - ys->first);
}

QRect GridLayout::cellRect(int row, int column) const
{
    const GridLine* r = m_rows.find(row);
    const GridLine* c = m_columns.find(column);
    // A null rect when the row or the column is not in the layout.
    return r && c ? QRect(c->start, r->start, c->size, r->size) : QRect();
}

GridHit GridLayout::hitTest(QPoint point) const
{
    // The lines are looked up before the rect tests so that outline hits can carry the line under
    // the point.
    const GridLine* row = m_rows.lineAt(point.y());
    const GridLine* column = m_columns.lineAt(point.x());
    // The cell area is tested first; a point in it without a row or column at that place gives an
    // empty hit.
    if (cellsRect().contains(point))
        return row && column ? GridHit {GridHit::Cell, row->index, column->index} : GridHit {};
    if (rowHeaderRect().contains(point))
        return row ? GridHit {GridHit::RowHeader, row->index, 0} : GridHit {};
    if (columnHeaderRect().contains(point))
        return column ? GridHit {GridHit::ColumnHeader, 0, column->index} : GridHit {};
    if (cornerRect().contains(point))
        return {GridHit::Corner, 0, 0};
    // Outline hits keep index 0 when no line lies at that coordinate.
    if (rowOutlineRect().contains(point))
        return {GridHit::RowOutline, row ? row->index : 0, 0};
    if (columnOutlineRect().contains(point))
        return {GridHit::ColumnOutline, 0, column ? column->index : 0};
    return {};
}

}  // namespace host
