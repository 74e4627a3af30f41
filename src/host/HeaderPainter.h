#pragma once
// Paints the row and column headers and the corner of the grid; headers of selected rows and columns
// are highlighted.

#include "host/GridLayout.h"
#include "xl/CellAddress.h"

#include <vector>

class QPainter;

namespace host {

class HeaderPainter {
public:
    explicit HeaderPainter(const GridLayout& layout)
        : m_layout(layout)
    {
    }

    void paint(QPainter& painter, const std::vector<xl::Area>& selection) const;

private:
    void paintLines(QPainter& painter, const std::vector<xl::Area>& selection, bool rows) const;

    const GridLayout& m_layout;
};

}  // namespace host
