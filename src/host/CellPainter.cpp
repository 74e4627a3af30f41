/*
 * Paints one pane of the cell grid, either the frozen rows or the scrolled ones. preparePane
 * gathers, once per paint, the pane's rows, the merged areas touching the visible block with their
 * pixel rectangles, and each visible cell's format index in row-by-column order.
 * forEachVisibleCell later walks that same order, so the two must stay in step. paintPane then
 * draws grid lines, fills, merged areas, texts and borders in that order, each layer over the ones
 * before. Texts actually shown are recorded in the caller's PaintedTexts under cellKey.
 */
#include "host/CellPainter.h"

#include "host/CellTextPainter.h"
#include "xl/Worksheet.h"

#include <QPainter>
#include <algorithm>

namespace host {

namespace {

const QColor GridLineColor(0xD4, 0xD4, 0xD4);

int penWidth(int weight)
{
    switch (weight) {
    case xl::xlMedium: return 2;
    case xl::xlThick: return 3;
    default: return 1;
    }
}

// Hairline weight is checked first, so a hairline border with a dashed style still comes out
// dotted.
Qt::PenStyle penStyle(const xl::BorderFormat& border)
{
    if (border.weight == xl::xlHairline || border.lineStyle == xl::xlDot)
        return Qt::DotLine;
    return border.lineStyle == xl::xlDash ? Qt::DashLine : Qt::SolidLine;
}

void paintBorder(QPainter& painter, const xl::BorderFormat& border, QPoint from, QPoint to)
{
    // A zero line style counts as no border, the same as xlLineStyleNone.
    if (border.lineStyle == xl::xlLineStyleNone || border.lineStyle == 0)
        return;
    QPen pen(border.colorAutomatic ? QColor(Qt::black) : qtColor(border.color));
    pen.setWidth(penWidth(border.weight));
    pen.setStyle(penStyle(border));
    // Flat caps end each stroke at its given points, so wider borders do not reach past the cell's
    // corners.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    if (border.lineStyle != xl::xlDouble) {
        painter.drawLine(from, to);
        return;
    }
    // Two thin lines, one pixel apart.
    const QPoint apart = from.y() == to.y() ? QPoint(0, 1) : QPoint(1, 0);
    // A double border ignores its weight: both strokes are 1 pixel, offset across the line's
    // direction. For a horizontal edge at y = 50 they land on y = 49 and y = 51, leaving y = 50
    // unpainted between them.
    pen.setWidth(1);
    painter.setPen(pen);
    painter.drawLine(from - apart, to - apart);
    painter.drawLine(from + apart, to + apart);
}

}  // namespace

// Linear scan of the pane's merges. The pointer refers into pane.merges and is valid only while
// that Pane exists.
const CellPainter::Merge* CellPainter::Pane::mergeAt(int row, int column) const
{
    for (const Merge& merge : merges)
        if (merge.area.contains(row, column))
            return &merge;
    return nullptr;
}

CellPainter::Pane CellPainter::preparePane(bool frozen) const
{
    Pane pane;
    pane.rect = m_layout.paneRect(frozen);
    const auto& all = m_layout.rows().lines();
    // The first frozenCount lines are the frozen rows. The frozen pane takes those and the
    // scrolled pane the rest.
    const auto split = all.begin() + m_layout.rows().frozenCount();
    pane.rows.assign(frozen ? all.begin() : split, frozen ? split : all.end());
    const auto& columns = m_layout.columns().lines();
    // With no rows or columns the pane keeps its rectangle but has no merges or formats, so every
    // per-cell loop later does nothing.
    if (pane.rows.empty() || columns.empty())
        return pane;

    const xl::Area visible {
        pane.rows.front().index, columns.front().index, pane.rows.back().index, columns.back().index};
    for (const xl::Area& area : m_sheet.mergedAreas()) {
        if (!area.intersects(visible))
            continue;
        // The rectangle covers the whole merged area and may reach outside the pane, so callers
        // clip to pane.rect.
        const QRect rect = m_layout.areaRect(area.top, area.left, area.bottom, area.right, frozen);
        if (!rect.isEmpty())
            pane.merges.push_back({area, rect});
    }
    // One index per visible cell, row-major: the cell in row line r and column line c sits at r ×
    // column count + c.
    pane.formats.reserve(pane.rows.size() * columns.size());
    for (const GridLine& row : pane.rows)
        for (const GridLine& column : columns)
            pane.formats.push_back(m_sheet.cellFormatIndex(row.index, column.index));
    return pane;
}

QRect CellPainter::cellRect(const GridLine& row, const GridLine& column) const
{
    return QRect(column.start, row.start, column.size, row.size);
}

// Unlike Pane::mergeAt, this searches every merged area of the sheet, so it also answers for cells
// outside the visible block.
bool CellPainter::inMerge(int row, int column) const
{
    const auto& merged = m_sheet.mergedAreas();
    return std::any_of(merged.begin(), merged.end(), [&](const xl::Area& area) { return area.contains(row, column); });
}

void CellPainter::paintPane(QPainter& painter, bool frozen, PaintedTexts& texts) const
{
    const Pane pane = preparePane(frozen);
    if (pane.rect.isEmpty())
        return;
    painter.save();
    painter.setClipRect(pane.rect);
    painter.fillRect(pane.rect, Qt::white);
    if (m_gridLines)
        paintGridLines(painter, pane);
    // Fills follow grid lines so a filled cell hides the lines around it. Borders come last so
    // they sit on fills and overflowing text.
    paintFills(painter, pane);
    paintMerges(painter, pane, texts);
    paintTexts(painter, pane, texts);
    paintBorders(painter, pane);
    painter.restore();
}

void CellPainter::paintGridLines(QPainter& painter, const Pane& pane) const
{
    painter.setPen(GridLineColor);
    // Each line is drawn on the last pixel of its column or row (end() - 1) across the whole pane.
    // The columns come from the layout, the rows only from this pane.
    for (const GridLine& column : m_layout.columns().lines())
        painter.drawLine(column.end() - 1, pane.rect.top(), column.end() - 1, pane.rect.bottom());
    for (const GridLine& row : pane.rows)
        painter.drawLine(pane.rect.left(), row.end() - 1, pane.rect.right(), row.end() - 1);
}

void CellPainter::forEachVisibleCell(const Pane& pane, const CellVisitor& visit) const
{
    const auto& columns = m_layout.columns().lines();
    std::size_t i = 0;
    for (const GridLine& row : pane.rows)
        for (const GridLine& column : columns)
            visit(row, column, m_sheet.formats().at(pane.formats[i++]));
}

void CellPainter::paintFills(QPainter& painter, const Pane& pane) const
{
    forEachVisibleCell(pane, [&](const GridLine& row, const GridLine& column, const xl::CellFormat& format) {
        // Cells inside a visible merged area are skipped here, because paintMerges fills the area
        // as a whole.
        if (format.interiorPattern != xl::xlPatternNone && !pane.mergeAt(row.index, column.index))
            painter.fillRect(cellRect(row, column), qtColor(format.interiorColor));
    });
}

void CellPainter::paintMerges(QPainter& painter, const Pane& pane, PaintedTexts& texts) const
{
    const CellTextPainter text(m_sheet, m_layout, painter);
    for (const Merge& merge : pane.merges) {
        const xl::CellFormat& format = m_sheet.cellFormat(merge.area.top, merge.area.left);
        // The top-left cell's format decides the fill of the whole area. Without a pattern, the
        // white fill stops one pixel short on the right and bottom. This covers the inner grid
        // lines while the outer ones at end() - 1 stay.
        if (format.interiorPattern != xl::xlPatternNone) {
            painter.fillRect(merge.rect, qtColor(format.interiorColor));
        } else {
            // One cell: no grid lines inside.
            painter.fillRect(merge.rect.adjusted(0, 0, -1, -1), Qt::white);
        }
        // Merged texts never overflow. They are laid out in the whole area but clipped to the part
        // inside the pane. A null result is not recorded.
        const QString drawn
            = text.paint(merge.area.top, merge.area.left, merge.rect, pane.rect.intersected(merge.rect), false, {});
        if (!drawn.isNull())
            texts.insert(cellKey(merge.area.top, merge.area.left), drawn);
    }
}

void CellPainter::paintTexts(QPainter& painter, const Pane& pane, PaintedTexts& texts) const
{
    const auto& columns = m_layout.columns().lines();
    if (columns.empty())
        return;
    const int firstColumn = columns.front().index;
    const int lastColumn = columns.back().index;
    const CellTextPainter text(m_sheet, m_layout, painter);
    for (const GridLine& row : pane.rows) {
        const xl::Row* stored = m_sheet.store().row(row.index);
        if (!stored || stored->cells.empty())
            continue;
        const auto& cells = stored->cells;
        // A neighbour may take overflowing text only if it has no stored cell or a Blank one, and
        // lies in no merged area anywhere on the sheet.
        const auto isFree = [&](int column) {
            const xl::Cell* cell = m_sheet.store().find(row.index, column);
            return (!cell || cell->kind == xl::CellKind::Blank) && !inMerge(row.index, column);
        };
        // The visible cells, and beside them the nearest texts that may run into view.
        auto from = std::lower_bound(cells.begin(), cells.end(), firstColumn,
            [](const xl::Cell& cell, int column) { return cell.column < column; });
        // With the lower_bound before it, this brackets the cells within the visible columns; both
        // searches need the row's cells sorted by column.
        auto to = std::upper_bound(
            from, cells.end(), lastColumn, [](int column, const xl::Cell& cell) { return column < cell.column; });
        // The range widens past Blank cells, then by one more cell on each side, so the nearest
        // text beyond the view can still run into it. Example: visible columns 5 to 9, with stored
        // cells at 2 (text), 3 (Blank) and 6. Here from starts at 6, steps back over 3, then onto
        // 2.
        while (from != cells.begin() && std::prev(from)->kind == xl::CellKind::Blank)
            --from;
        if (from != cells.begin())
            --from;
        while (to != cells.end() && to->kind == xl::CellKind::Blank)
            ++to;
        if (to != cells.end())
            ++to;
        for (auto it = from; it != to; ++it) {
            if (it->kind == xl::CellKind::Blank)
                continue;
            // Visible cells are checked against the pane's merges. Cells beyond the view need the
            // whole sheet's merged areas.
            const bool visible = it->column >= firstColumn && it->column <= lastColumn;
            if (visible ? pane.mergeAt(row.index, it->column) != nullptr : inMerge(row.index, it->column))
                continue;
            const auto column = m_layout.columns().lineNear(m_layout.columnAxis(), it->column, false);
            if (!column)
                continue;
            // The clip is the whole pane rather than the cell, so text may spread over free
            // neighbours. Cells beyond the view are painted only for that spill and are not
            // recorded.
            const QString drawn = text.paint(row.index, it->column, cellRect(row, *column), pane.rect, true, isFree);
            if (visible && !drawn.isNull())
                texts.insert(cellKey(row.index, it->column), drawn);
        }
    }
}

void CellPainter::paintBorders(QPainter& painter, const Pane& pane) const
{
    forEachVisibleCell(pane, [&](const GridLine& row, const GridLine& column, const xl::CellFormat& format) {
        const QRect r = cellRect(row, column);
        // Left and top edges sit one pixel before the cell, on the neighbour's grid line. Right
        // and bottom edges sit on the cell's last pixel, its own grid line. Example: a column at
        // 100 with size 64 gives r.left() 100 and r.right() 163, so borders go at x 99 and 163.
        const int left = r.left() - 1;
        const int top = r.top() - 1;
        const int right = r.right();
        const int bottom = r.bottom();
        using Side = xl::BorderSide;
        // An edge shared by two cells is painted by both when both define it. The cell visited
        // later in row-major order ends up on top.
        paintBorder(painter, format.border(Side::Left), {left, top}, {left, bottom});
        paintBorder(painter, format.border(Side::Top), {left, top}, {right, top});
        paintBorder(painter, format.border(Side::Right), {right, top}, {right, bottom});
        paintBorder(painter, format.border(Side::Bottom), {left, bottom}, {right, bottom});
        paintBorder(painter, format.border(Side::DiagonalDown), {left, top}, {right, bottom});
        paintBorder(painter, format.border(Side::DiagonalUp), {left, bottom}, {right, top});
    });
}

}  // namespace host
