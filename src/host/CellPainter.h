#pragma once
// Paints the cells of one pane of the grid (the frozen rows or the scrolled rows): grid lines, fills,
// merged areas, texts and borders. Only the visible cells are read, through the sheet's accessors.
// The texts drawn are recorded by cell for the grid's accessor.

#include "host/GridLayout.h"
#include "xl/CellAddress.h"
#include "xl/CellFormat.h"

#include <QHash>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;

namespace xl {
class Worksheet;
}

namespace host {

using PaintedTexts = QHash<quint64, QString>;
inline quint64 cellKey(int row, int column)
{
    return (quint64(row) << 16) | quint64(column);
}

class CellPainter {
public:
    // Without gridLines only what the cells carry is painted, as on paper.
    CellPainter(const xl::Worksheet& sheet, const GridLayout& layout, bool gridLines = true)
        : m_sheet(sheet)
        , m_layout(layout)
        , m_gridLines(gridLines)
    {
    }

    void paintPane(QPainter& painter, bool frozen, PaintedTexts& texts) const;

private:
    struct Merge {
        xl::Area area;
        QRect rect;
    };
    struct Pane {
        QRect rect;
        std::vector<GridLine> rows;
        std::vector<Merge> merges;  // the merged areas visible in the pane
        std::vector<int> formats;  // format index of each visible cell, row by row
        const Merge* mergeAt(int row, int column) const;
    };

    using CellVisitor = std::function<void(const GridLine& row, const GridLine& column, const xl::CellFormat& format)>;

    Pane preparePane(bool frozen) const;
    void forEachVisibleCell(const Pane& pane, const CellVisitor& visit) const;
    QRect cellRect(const GridLine& row, const GridLine& column) const;
    bool inMerge(int row, int column) const;
    void paintGridLines(QPainter& painter, const Pane& pane) const;
    void paintFills(QPainter& painter, const Pane& pane) const;
    void paintMerges(QPainter& painter, const Pane& pane, PaintedTexts& texts) const;
    void paintTexts(QPainter& painter, const Pane& pane, PaintedTexts& texts) const;
    void paintBorders(QPainter& painter, const Pane& pane) const;

    const xl::Worksheet& m_sheet;
    const GridLayout& m_layout;
    bool m_gridLines;
};

}  // namespace host
