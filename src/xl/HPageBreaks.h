#pragma once
// Manual horizontal page breaks of a worksheet: a break stands above its row.

#include "xl/Range.h"

#include <vector>

namespace xl {

class HPageBreaks {
public:
    explicit HPageBreaks(const Worksheet& sheet)
        : m_sheet(sheet)
    {
    }

    // A break above the first row of `before` (a cell of this sheet); a break that exists is kept
    // once. Error 1004 for row 1 or a range of another sheet.
    void Add(const Range& before);
    int Count() const { return int(m_rows.size()); }
    // The rows below the breaks, ascending.
    const std::vector<int>& rows() const { return m_rows; }

    // For Worksheet: a break moves with its row; one whose row is deleted goes.
    void shiftRows(int at, int count);

private:
    const Worksheet& m_sheet;
    std::vector<int> m_rows;
};

}  // namespace xl
