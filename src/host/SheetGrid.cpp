/*
 * Holds the painting, scrolling and layout half of SheetGrid. readSheet caches what depends on the
 * whole sheet: metrics, outline levels, and the revision, selection, frozen rows and selected
 * chart last seen. refresh compares that cache with the sheet to decide whether to reread and
 * repaint. The scroll bars' values are the top row and the left column themselves, and each paint
 * builds a fresh GridLayout from them. Positions are kept per sheet id across setSheet calls, and
 * paintEvent records the text drawn in each cell for paintedText.
 */
#include "host/SheetGrid.h"

#include "host/GridCharts.h"
#include "host/HeaderPainter.h"
#include "host/OutlineBar.h"
#include "ui/PopupMenu.h"
#include "xl/ChartObjects.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"

#include <QPainter>
#include <QRegion>
#include <QScrollBar>

namespace host {

namespace {
const QColor SelectionTint(0x33, 0x66, 0xCC, 40);
const QColor SelectionEdge(0x33, 0x66, 0xCC);
const QColor FrozenEdge(0x80, 0x80, 0x80);
}  // namespace

SheetGrid::SheetGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
}

SheetGrid::~SheetGrid() = default;

void SheetGrid::setSheet(std::shared_ptr<xl::Worksheet> sheet)
{
    // The outgoing sheet's position is saved before the swap. The drag anchor and the painted
    // texts belong to that sheet's layout, so both are dropped. The saved position is restored
    // only after readSheet has set ranges for the new sheet.
    if (sheet == m_sheet)
        return;
    if (m_sheet)
        m_positions.insert(m_sheet->id(), position());
    m_sheet = std::move(sheet);
    m_dragAnchor.reset();
    m_painted.clear();
    readSheet();
    const GridPosition saved = m_sheet ? m_positions.value(m_sheet->id(), GridPosition {}) : GridPosition {};
    scrollTo(saved.topRow, saved.leftColumn);
    viewport()->update();
}

void SheetGrid::setContextMenu(std::shared_ptr<ui::PopupMenu> menu)
{
    m_menu = std::move(menu);
}

bool SheetGrid::showsSheet() const
{
    return m_sheet && m_sheet->isAlive();
}

void SheetGrid::refresh()
{
    // Without a live sheet, a repaint is requested only while texts from an earlier paint remain;
    // paintEvent then clears them and blanks the grid once.
    if (!showsSheet()) {
        if (!m_painted.isEmpty())
            viewport()->update();
        return;
    }
    // frozenRows also depends on the viewport height and the print titles, so a resize or a title
    // change alone triggers a reread.
    const bool changed = m_sheet->revision() != m_seenRevision || m_sheet->selection() != m_seenSelection
        || frozenRows() != m_seenFrozen || m_sheet->ChartObjects().selected().get() != m_seenChart;
    if (changed) {
        readSheet();
        viewport()->update();
    }
}

void SheetGrid::readSheet()
{
    if (!showsSheet())
        return;
    // The metrics come from the font of the sheet's first format. They are set first because
    // frozenRows, called just below, measures rows with m_metrics.
    m_metrics = GridMetrics::forFont(m_sheet->formats().at(0).font, viewport());
    m_seenRevision = m_sheet->revision();
    m_seenSelection = m_sheet->selection();
    m_seenFrozen = frozenRows();
    m_seenChart = m_sheet->ChartObjects().selected().get();
    m_rowLevels = GridAxis(*m_sheet, Axis::Rows, m_metrics).maxOutlineLevel();
    m_columnLevels = GridAxis(*m_sheet, Axis::Columns, m_metrics).maxOutlineLevel();
    updateScrollRanges();
}

void SheetGrid::updateScrollRanges()
{
    if (!showsSheet()) {
        verticalScrollBar()->setRange(1, 1);
        horizontalScrollBar()->setRange(1, 1);
        return;
    }
    // Room to scroll a little past the used cells and the active cell.
    const xl::Area used = m_sheet->UsedRange().area();
    // Worked example: used bottom 120, active row 10, a 400 px viewport and 20 px standard rows.
    // That gives rows 170 and pageRows 20, so the vertical range ends at 151 and its last page
    // shows rows 151 to 170.
    const int rows = std::min(xl::MaxRows, std::max(used.bottom, m_sheet->activeRow()) + 50);
    const int columns = std::min(xl::MaxColumns, std::max(used.right, m_sheet->activeColumn()) + 10);
    // The vertical minimum sits just below the frozen rows, since those never scroll.
    const int first = frozenRows() + 1;
    const int pageRows
        = std::max(1, viewport()->height() / std::max(1, m_metrics.rowPixels(m_sheet->StandardHeight())));
    const int pageColumns
        = std::max(1, viewport()->width() / std::max(1, m_metrics.columnPixels(m_sheet->StandardWidth())));
    verticalScrollBar()->setRange(first, std::max(first, rows - pageRows + 1));
    verticalScrollBar()->setPageStep(pageRows);
    horizontalScrollBar()->setRange(1, std::max(1, columns - pageColumns + 1));
    horizontalScrollBar()->setPageStep(pageColumns);
}

void SheetGrid::scrollTo(int row, int column)
{
    // Let the ranges reach the target first.
    if (row > verticalScrollBar()->maximum())
        verticalScrollBar()->setMaximum(std::min(row, xl::MaxRows));
    if (column > horizontalScrollBar()->maximum())
        horizontalScrollBar()->setMaximum(std::min(column, xl::MaxColumns));
    verticalScrollBar()->setValue(row);
    horizontalScrollBar()->setValue(column);
}

int SheetGrid::frozenRows() const
{
    if (!showsSheet())
        return 0;
    const int last = m_sheet->PageSetup().printTitleLastRow();
    // With no print-title rows, nothing is frozen.
    if (last <= 0)
        return 0;
    const GridAxis rows(*m_sheet, Axis::Rows, m_metrics);
    const int room = viewport()->height() / 2;
    int height = 0;
    // The loop stops as soon as the summed height exceeds half the viewport. Example: a 300 px
    // viewport gives room 150. Three title rows of 20 px sum to 60, so 3 is returned. Ten such
    // rows pass 150 at row 8 (160), so 0 is returned.
    for (int row = 1; row <= last && height <= room; ++row)
        height += rows.size(row);
    return height <= room ? last : 0;
}

GridPosition SheetGrid::position() const
{
    return {verticalScrollBar()->value(), horizontalScrollBar()->value(), frozenRows()};
}

GridLayout SheetGrid::currentLayout() const
{
    // m_sheet is dereferenced unchecked: callers check showsSheet first.
    return GridLayout(*m_sheet, m_metrics, viewport()->size(), position(), m_rowLevels, m_columnLevels);
}

std::optional<QString> SheetGrid::paintedText(int row, int column) const
{
    const auto it = m_painted.constFind(cellKey(row, column));
    return it == m_painted.constEnd() ? std::nullopt : std::optional(*it);
}

QRect SheetGrid::cellRect(int row, int column) const
{
    return showsSheet() ? currentLayout().cellRect(row, column) : QRect();
}

xl::Area SheetGrid::cellArea(int row, int column) const
{
    // A linear scan in which the first merged area holding the cell wins. m_sheet must be set.
    for (const xl::Area& area : m_sheet->mergedAreas())
        if (area.contains(row, column))
            return area;
    return xl::Area::cell(row, column);
}

void SheetGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new viewport size changes the page sizes, and with them the scroll maximums.
    if (showsSheet())
        updateScrollRanges();
}

void SheetGrid::scrollContentsBy(int, int)
{
    // A scroll that lands on hidden lines moves on over them, in the direction it went.
    if (showsSheet()) {
        // Direction comes from comparing the new value with the last one recorded, not from dx and
        // dy. Example: top row 4 with rows 5 to 7 hidden. Scrolling to 5 gives step +1, so next
        // walks to 8. setValue(8) re-enters this method, which finds 8 visible, records it and
        // repaints.
        for (Axis axis : {Axis::Rows, Axis::Columns}) {
            QScrollBar* bar = axis == Axis::Rows ? verticalScrollBar() : horizontalScrollBar();
            int& last = axis == Axis::Rows ? m_lastTopRow : m_lastLeftColumn;
            const GridAxis lines(*m_sheet, axis, m_metrics);
            const int step = bar->value() >= last ? 1 : -1;
            int next = bar->value();
            // The walk stops at the range edge even if that line is hidden.
            while (lines.hidden(next) && next + step >= bar->minimum() && next + step <= bar->maximum())
                next += step;
            last = next;
            if (next != bar->value()) {
                bar->setValue(next);
                // The nested call from setValue has already handled the other axis and the
                // repaint.
                return;
            }
        }
    }
    viewport()->update();
}

void SheetGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // Order matters: cells of both panes first, then the selection and the charts over them, then
    // the frozen divider, and finally the headers and outline bars drawn on top.
    painter.fillRect(viewport()->rect(), palette().window());
    if (!showsSheet()) {
        m_painted.clear();
        return;
    }
    const GridLayout grid = currentLayout();
    PaintedTexts painted;
    const CellPainter cells(*m_sheet, grid);
    cells.paintPane(painter, true, painted);
    cells.paintPane(painter, false, painted);
    paintSelection(painter, grid);
    GridCharts(*m_sheet, grid).paint(painter, m_sheet->ChartObjects().selected().get());
    if (grid.rows().frozenCount() > 0) {
        painter.setPen(FrozenEdge);
        // The divider is drawn one pixel above where the scrolled rows begin.
        const int y = grid.rows().scrolledOrigin() - 1;
        painter.drawLine(grid.cellsRect().left(), y, grid.cellsRect().right(), y);
    }
    painter.setFont(qtFont(m_sheet->formats().at(0).font));
    HeaderPainter(grid).paint(painter, m_sheet->selection());
    OutlineBar(grid, Axis::Rows).paint(painter);
    OutlineBar(grid, Axis::Columns).paint(painter);
    // m_painted is replaced only after a complete paint, so paintedText always reflects the last
    // finished frame.
    m_painted = std::move(painted);
    ++m_paintCount;
}

void SheetGrid::paintSelection(QPainter& painter, const GridLayout& grid) const
{
    // The active area is the active cell or the merged area holding it.
    const xl::Area active = cellArea(m_sheet->activeRow(), m_sheet->activeColumn());
    painter.save();
    // Each pane is clipped separately, so an area that spans the frozen and scrolled rows is drawn
    // in both without bleeding over.
    for (bool frozen : {true, false}) {
        const QRect pane = grid.paneRect(frozen);
        if (pane.isEmpty())
            continue;
        painter.setClipRect(pane);
        const QRect activeRect = grid.areaRect(active.top, active.left, active.bottom, active.right, frozen);
        for (const xl::Area& area : m_sheet->selection()) {
            const QRect rect = grid.areaRect(area.top, area.left, area.bottom, area.right, frozen);
            // An area equal to the active area gets no tint and no thin outline, so a one-cell
            // selection shows only the thick border.
            if (rect.isEmpty() || area == active)
                continue;
            // The active cell stays untinted.
            for (const QRect& part : QRegion(rect).subtracted(QRegion(activeRect)))
                painter.fillRect(part, SelectionTint);
            painter.setPen(SelectionEdge);
            painter.drawRect(rect.adjusted(-1, -1, -1, -1));
        }
        if (!activeRect.isEmpty()) {
            painter.setPen(QPen(SelectionEdge, 2));
            painter.drawRect(activeRect.adjusted(0, 0, -1, -1));
        }
    }
    // Restores the clip and the pen changed per pane.
    painter.restore();
}

}  // namespace host
