#pragma once
// Draws the displayed text of one cell: the cell's text through its number format, in its font and
// colour, aligned (General: numbers right, texts left, logical values and errors centred) with its
// indent, vertical alignment and wrap. A text wider than its cell runs over empty neighbours; a
// number or date that does not fit shows "#" signs, as the spreadsheet does.

#include "xl/CellFormat.h"

#include <QRect>
#include <QString>
#include <functional>

class QPainter;

namespace xl {
class Worksheet;
}

namespace host {

class GridLayout;

class CellTextPainter {
public:
    CellTextPainter(const xl::Worksheet& sheet, const GridLayout& layout, QPainter& painter)
        : m_sheet(sheet)
        , m_layout(layout)
        , m_painter(painter)
    {
    }

    // True when a text of `row` may run into the cell of `column` (it is empty and not merged).
    using FreeCell = std::function<bool(int column)>;

    // Draws the text of the cell within `cell` (the rectangle of its column and row, or of its merged
    // area), clipped to `clip`; a text may run over free neighbours when `mayOverflow`. Returns the
    // text drawn; a null QString when the cell shows none.
    QString paint(
        int row, int column, const QRect& cell, const QRect& clip, bool mayOverflow, const FreeCell& isFree) const;

private:
    // How far a text runs over free neighbours on either side, in pixels.
    struct Overflow {
        int left = 0;
        int right = 0;
    };
    // The room a text needs `extra` pixels beyond its cell takes, on the side(s) its alignment lets it run to.
    Overflow overflowOf(int column, const QRect& cell, int extra, int alignment, const FreeCell& isFree) const;
    void eraseGridLines(int row, int column, const QRect& cell, const Overflow& overflow) const;

    const xl::Worksheet& m_sheet;
    const GridLayout& m_layout;
    QPainter& m_painter;
};

}  // namespace host
