/*
 * Paints the corner and the two header strips from a GridLayout. Each strip is filled, then each
 * line of its axis layout gets a cell with separator lines on its right and bottom edges and its
 * row number or column letters centred.
 */
#include "host/HeaderPainter.h"

#include <QPainter>

namespace host {

namespace {
const QColor Background(0xF0, 0xF0, 0xF0);
const QColor Selected(0xD2, 0xD2, 0xD2);
const QColor Separator(0xC0, 0xC0, 0xC0);
const QColor Caption(0x40, 0x40, 0x40);
}  // namespace

void HeaderPainter::paint(QPainter& painter, const std::vector<xl::Area>& selection) const
{
    // save and restore keep the pen changes made here from reaching later painting.
    painter.save();
    const QRect corner = m_layout.cornerRect();
    painter.fillRect(corner, Background);
    painter.setPen(Separator);
    painter.drawLine(corner.topRight(), corner.bottomRight());
    painter.drawLine(corner.bottomLeft(), corner.bottomRight());
    paintLines(painter, selection, true);
    paintLines(painter, selection, false);
    painter.restore();
}

void HeaderPainter::paintLines(QPainter& painter, const std::vector<xl::Area>& selection, bool rows) const
{
    const QRect strip = rows ? m_layout.rowHeaderRect() : m_layout.columnHeaderRect();
    painter.fillRect(strip, Background);
    for (const GridLine& line : (rows ? m_layout.rows() : m_layout.columns()).lines()) {
        const QRect cell = rows ? QRect(strip.left(), line.start, strip.width(), line.size)
                                : QRect(line.start, strip.top(), line.size, strip.height());
        // A header is highlighted when its index lies within any selected area's span on that
        // axis, whatever the other axis holds: an area of rows 3 to 5 highlights row headers 3, 4
        // and 5.
        const bool selected = std::any_of(selection.begin(), selection.end(), [&](const xl::Area& area) {
            return rows ? line.index >= area.top && line.index <= area.bottom
                        : line.index >= area.left && line.index <= area.right;
        });
        if (selected)
            painter.fillRect(cell, Selected);
        painter.setPen(Separator);
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        painter.setPen(Caption);
        painter.drawText(cell, Qt::AlignCenter, rows ? QString::number(line.index) : xl::ColumnLetters(line.index));
    }
}

}  // namespace host
