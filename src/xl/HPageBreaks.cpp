/*
 * Keeps the manual horizontal page breaks of one sheet as an ascending list of distinct row
 * numbers, each above 1. Add inserts one by binary search, and shiftRows rebuilds the list when
 * rows are inserted or deleted.
 */
#include "xl/HPageBreaks.h"

#include "value/Error.h"

#include <algorithm>

namespace xl {

void HPageBreaks::Add(const Range& before)
{
    if (before.sheet().get() != &m_sheet || before.Row() <= 1)
        throw value::Error(value::err::ApplicationDefined);
    const int row = before.Row();
    // lower_bound keeps the list ascending and finds an equal row, so adding the same break twice
    // leaves one.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), row);
    if (it == m_rows.end() || *it != row)
        m_rows.insert(it, row);
}

void HPageBreaks::shiftRows(int at, int count)
{
    std::vector<int> rows;
    for (int row : m_rows) {
        // Inserting (count > 0) pushes breaks at or below `at` down. Deleting drops the breaks in
        // rows at to at - count - 1 and lifts the ones below, e.g. at 5, count -2: breaks at 5 and
        // 6 go, 7 becomes 5.
        if (count > 0)
            rows.push_back(row >= at ? row + count : row);
        else if (row < at)
            rows.push_back(row);
        else if (row >= at - count)
            rows.push_back(row + count);
    }
    // A break may not stand above row 1 or below the last row, so shifted breaks outside that go.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](int row) { return row <= 1 || row > MaxRows; }), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    m_rows = std::move(rows);
}

}  // namespace xl
