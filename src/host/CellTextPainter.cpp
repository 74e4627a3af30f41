/*
 * Draws one cell's text. paint picks the alignment from the format and the value's kind, sets the
 * font and colour, and narrows the cell to the room inside padding and indent. A text too wide for
 * that room becomes a row of '#' when it is not text, a logical value or an error. Otherwise, if
 * the caller allows, its room widens over free neighbours found by overflowOf, after
 * eraseGridLines has hidden the lines it will cross. The string actually drawn is returned.
 */
#include "host/CellTextPainter.h"

#include "host/GridLayout.h"
#include "xl/Worksheet.h"

#include <QPainter>

namespace host {

namespace {

constexpr int Padding = 2;  // pixels between the text and the cell's edges

// xlLeft, xlCenter or xlRight for the cell's alignment and value.
int effectiveAlignment(int alignment, const value::Variant& v)
{
    // Explicit alignments fold into left, centre or right. Anything else, General included, is
    // decided by the value's kind below.
    switch (alignment) {
    case xl::xlLeft:
    case xl::xlFill:
    case xl::xlJustify: return xl::xlLeft;
    case xl::xlRight: return xl::xlRight;
    case xl::xlCenter:
    case xl::xlCenterAcrossSelection:
    case xl::xlDistributed: return xl::xlCenter;
    default: break;
    }
    if (v.isString())
        return xl::xlLeft;
    if (v.kind() == value::Variant::Kind::Boolean || v.isError())
        return xl::xlCenter;
    return xl::xlRight;
}

Qt::Alignment qtAlignment(int horizontal, int vertical)
{
    Qt::Alignment flags = horizontal == xl::xlLeft ? Qt::AlignLeft
        : horizontal == xl::xlRight                ? Qt::AlignRight
                                                   : Qt::AlignHCenter;
    if (vertical == xl::xlTop)
        flags |= Qt::AlignTop;
    else if (vertical == xl::xlCenter || vertical == xl::xlJustify || vertical == xl::xlDistributed)
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignBottom;
    return flags;
}

}  // namespace

QString CellTextPainter::paint(
    int row, int column, const QRect& cell, const QRect& clip, bool mayOverflow, const FreeCell& isFree) const
{
    QString text = m_sheet.cellText(row, column);
    if (text.isEmpty())
        return {};
    const xl::CellFormat& format = m_sheet.cellFormat(row, column);
    const value::Variant v = m_sheet.cellValue(row, column);
    const int horizontal = effectiveAlignment(format.horizontalAlignment, v);
    const bool wrap = format.wrapText || format.horizontalAlignment == xl::xlJustify;

    m_painter.setFont(qtFont(format.font));
    m_painter.setPen(format.font.colorAutomatic ? QColor(Qt::black) : qtColor(format.font.color));
    const QFontMetrics metrics = m_painter.fontMetrics();

    // Example: a cell spanning x 100 to 163 leaves room from x 102 to 160, 59 pixels wide. The
    // extra right pixel keeps text off the cell's grid line.
    QRect room = cell.adjusted(Padding, 0, -Padding - 1, -1);
    // Example: indent level 2 with a digit width of 7 gives 42 pixels, taken only from the side
    // the text aligns to. Centred text ignores it.
    const int indent = int(format.indentLevel * 3 * m_layout.metrics().digitWidth);
    if (horizontal == xl::xlLeft)
        room.setLeft(room.left() + indent);
    else if (horizontal == xl::xlRight)
        room.setRight(room.right() - indent);

    const int width = metrics.horizontalAdvance(text);
    // Wrapped text never overflows and never turns into '#'.
    if (!wrap && width > room.width()) {
        if (!v.isString() && v.kind() != value::Variant::Kind::Boolean && !v.isError()) {
            // A number cut off would read as another number.
            const int hashes = std::max(room.width() / std::max(metrics.horizontalAdvance(u'#'), 1), 0);
            text = QString(hashes, u'#');
        } else if (mayOverflow) {
            const Overflow overflow = overflowOf(column, cell, width - room.width(), horizontal, isFree);
            eraseGridLines(row, column, cell, overflow);
            room.adjust(-overflow.left, 0, overflow.right, 0);
        }
    }

    m_painter.save();
    // Growing room by the padding again makes the clip the cell plus any overflow, cut to the
    // caller's clip.
    m_painter.setClipRect(clip.intersected(room.adjusted(-Padding, 0, Padding + 1, 1)));
    int flags = int(qtAlignment(horizontal, format.verticalAlignment));
    if (wrap)
        flags |= Qt::TextWordWrap;
    m_painter.drawText(room, flags, text);
    m_painter.restore();
    return text;
}

CellTextPainter::Overflow CellTextPainter::overflowOf(
    int column, const QRect& cell, int extra, int alignment, const FreeCell& isFree) const
{
    const GridAxis& columns = m_layout.columnAxis();
    const int viewRight = m_layout.cellsRect().right();
    const int viewLeft = m_layout.cellsRect().left();
    // Left-aligned text wants all the extra on the right and right-aligned text all on the left.
    // Centred text wants half on each side, rounded up: 31 extra pixels give 16 per side.
    const int wantRight = alignment == xl::xlLeft ? extra : alignment == xl::xlCenter ? (extra + 1) / 2 : 0;
    const int wantLeft = alignment == xl::xlRight ? extra : alignment == xl::xlCenter ? (extra + 1) / 2 : 0;

    Overflow overflow;
    // Whole columns are added until the want is met, so overflow may exceed it. The loop also
    // stops past the axis limit, once the edge is beyond the view, or at a neighbour that is not
    // free.
    for (int c = column + 1;
         overflow.right < wantRight && c <= columns.limit() && cell.right() + overflow.right <= viewRight && isFree(c);
         ++c)
        overflow.right += columns.size(c);
    for (int c = column - 1; overflow.left < wantLeft && c >= 1 && cell.left() - overflow.left >= viewLeft && isFree(c);
         --c)
        overflow.left += columns.size(c);
    // Example: 64 free pixels on the left and 20 on the right leave 20 on each side.
    if (alignment == xl::xlCenter) {
        // A centred text stays centred on its cell: it runs as far as the narrower side allows.
        overflow.left = overflow.right = std::min(overflow.left, overflow.right);
    }
    return overflow;
}

void CellTextPainter::eraseGridLines(int row, int column, const QRect& cell, const Overflow& overflow) const
{
    // Each grid line under the text takes the look of the cell it belongs to (the one on its left).
    const GridAxis& columns = m_layout.columnAxis();
    const auto erase = [&](int x, int owner) {
        const xl::CellFormat& format = m_sheet.cellFormat(row, owner);
        m_painter.setPen(
            format.interiorPattern != xl::xlPatternNone ? qtColor(format.interiorColor) : QColor(Qt::white));
        m_painter.drawLine(x, cell.top(), x, cell.bottom() - 1);
    };
    m_painter.save();
    // The first line erased is the cell's own at cell.right(). Each next one lies a column further
    // right, on that column's last pixel and owned by it.
    for (int x = cell.right(), c = column; x < cell.right() + overflow.right; x += columns.size(++c))
        erase(x, c);
    // Leftwards the first line is at cell.left() - 1, owned by the column before; the walk ends at
    // column 1.
    for (int x = cell.left() - 1, c = column - 1; x > cell.left() - 1 - overflow.left && c >= 1; x -= columns.size(c--))
        erase(x, c);
    m_painter.restore();
}

}  // namespace host
