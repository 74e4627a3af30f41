/*
 * Stores a sheet's cells as a vector of rows, each holding its cells sorted by column, with
 * formulas kept in a slot table that cells index. Cells are found by binary search on column.
 * releaseValue frees a formula slot before a cell is dropped. The shift functions move cells for
 * row and column inserts and deletes, releasing those that leave the sheet.
 */
#include "xl/CellStore.h"

#include "xl/formula/Formula.h"

#include <algorithm>

namespace xl {

namespace {

// Comparator for lower_bound over a row's cells, which stay sorted by column.
auto columnLess = [](const Cell& cell, int column) { return cell.column < column; };

CellRow::iterator lowerBound(CellRow& cells, int column)
{
    return std::lower_bound(cells.begin(), cells.end(), column, columnLess);
}

}  // namespace

Row& CellStore::obtainRow(int row)
{
    // Rows are 1-based: asking for row 7 in a store of 3 rows adds rows 4 to 7, which can
    // invalidate references to other rows.
    if (row > rowCount())
        m_rows.resize(std::size_t(row));
    return m_rows[std::size_t(row - 1)];
}

ColumnProperties& CellStore::obtainColumn(int column)
{
    if (column > columnCount())
        m_columns.resize(std::size_t(column));
    return m_columns[std::size_t(column - 1)];
}

const Cell* CellStore::find(int row, int column) const
{
    const Row* r = this->row(row);
    if (!r)
        return nullptr;
    const auto it = std::lower_bound(r->cells.begin(), r->cells.end(), column, columnLess);
    return it != r->cells.end() && it->column == column ? &*it : nullptr;
}

Cell* CellStore::find(int row, int column)
{
    return const_cast<Cell*>(std::as_const(*this).find(row, column));
}

Cell& CellStore::obtain(int row, int column, std::uint32_t format)
{
    auto& cells = obtainRow(row).cells;
    const auto it = lowerBound(cells, column);
    // An existing cell keeps its own format. format is used only for a new cell, and inserting
    // that cell can move the row's buffer.
    if (it != cells.end() && it->column == column)
        return *it;
    Cell cell;
    cell.column = std::uint16_t(column);
    cell.format = format;
    return *cells.insert(it, cell);
}

void CellStore::releaseValue(Cell& cell)
{
    // A formula's slot is emptied and its index goes to the free list; the cell keeps its column
    // and format.
    if (cell.kind == CellKind::Formula) {
        FormulaSlot& slot = m_formulas[cell.data.index];
        slot = FormulaSlot();
        m_freeFormulas.push_back(cell.data.index);
    }
    cell.kind = CellKind::Blank;
    cell.flags = 0;
    cell.data.number = 0;
}

bool CellStore::erase(int row, int column)
{
    Row* r = this->row(row);
    if (!r)
        return false;
    auto it = lowerBound(r->cells, column);
    if (it == r->cells.end() || it->column != column)
        return false;
    releaseValue(*it);
    r->cells.erase(it);
    return true;
}

std::uint32_t CellStore::addFormula(std::shared_ptr<const formula::Formula> formula)
{
    std::uint32_t slot;
    // Freed slots are reused, the last one freed first, before the table grows.
    if (!m_freeFormulas.empty()) {
        slot = m_freeFormulas.back();
        m_freeFormulas.pop_back();
    } else {
        slot = std::uint32_t(m_formulas.size());
        m_formulas.emplace_back();
    }
    m_formulas[slot].formula = std::move(formula);
    return slot;
}

void CellStore::shiftRows(int at, int count, int firstColumn, int lastColumn)
{
    // A zero count, or a shift that starts past the last stored row, changes nothing.
    if (count == 0 || at > rowCount())
        return;
    const bool whole = firstColumn <= 1 && lastColumn >= MaxColumns;
    if (count < 0) {
        const int n = -count;
        const int end = std::min(at + n - 1, rowCount());
        // Release the formulas of the deleted cells first.
        for (int r = at; r <= end; ++r)
            for (Cell& cell : m_rows[std::size_t(r - 1)].cells)
                if (cell.column >= firstColumn && cell.column <= lastColumn)
                    releaseValue(cell);
        if (whole) {
            // Whole rows are removed from the vector, which moves every later row up by itself.
            m_rows.erase(m_rows.begin() + (at - 1), m_rows.begin() + end);
            return;
        }
    }
    // Moves the cells of [firstColumn, lastColumn] from one row to another that holds none there.
    auto moveSpan = [&](int from, int to) {
        auto& source = m_rows[std::size_t(from - 1)].cells;
        auto begin = lowerBound(source, firstColumn);
        auto end = lowerBound(source, lastColumn + 1);
        if (begin == end)
            return;
        // The span is copied out first, since erasing it from the source shifts the source's cells
        // over this range.
        std::vector<Cell> moving(begin, end);
        source.erase(begin, end);
        // Cells that would land outside the sheet are released and dropped.
        if (to < 1 || to > MaxRows) {
            for (Cell& cell : moving)
                releaseValue(cell);
            return;
        }
        auto& target = obtainRow(to).cells;
        target.insert(lowerBound(target, firstColumn), moving.begin(), moving.end());
    };
    if (count > 0) {
        if (whole) {
            m_rows.insert(m_rows.begin() + (at - 1), std::size_t(count), Row());
            // Rows pushed past MaxRows lose their formulas before the vector is cut back.
            for (int r = rowCount(); r > MaxRows; --r)
                for (Cell& cell : m_rows[std::size_t(r - 1)].cells)
                    releaseValue(cell);
            if (rowCount() > MaxRows)
                m_rows.resize(MaxRows);
            return;
        }
        // Rows move bottom-up so each target's span has already moved out: with at 5 and count 2,
        // row 10 goes to 12 before row 8 goes to 10.
        for (int r = rowCount(); r >= at; --r)
            moveSpan(r, r + count);
        return;
    }
    const int n = -count;
    for (int r = at; r <= std::min(at + n - 1, rowCount()); ++r) {
        auto& cells = m_rows[std::size_t(r - 1)].cells;
        // These cells were released above; only their entries are removed here.
        cells.erase(lowerBound(cells, firstColumn), lowerBound(cells, lastColumn + 1));
    }
    // Rows move top-down, so each target's span was already cleared or moved away.
    for (int r = at + n; r <= rowCount(); ++r)
        moveSpan(r, r - n);
}

void CellStore::shiftColumns(int at, int count, int firstRow, int lastRow)
{
    if (count == 0)
        return;
    const bool whole = firstRow <= 1 && lastRow >= MaxRows;
    const int n = count < 0 ? -count : 0;
    for (int r = std::max(firstRow, 1); r <= std::min(lastRow, rowCount()); ++r) {
        auto& cells = m_rows[std::size_t(r - 1)].cells;
        auto first = lowerBound(cells, at);
        if (count > 0) {
            for (auto it = first; it != cells.end(); ++it) {
                // Cells pushed past MaxColumns are released and parked at MaxColumns + 1, which
                // keeps the row sorted, then erased together.
                const int column = it->column + count;
                if (column > MaxColumns)
                    releaseValue(*it);
                it->column = std::uint16_t(std::min(column, MaxColumns + 1));
            }
            cells.erase(lowerBound(cells, MaxColumns + 1), cells.end());
        } else {
            // A delete drops the released cells in [at, at + n) and renumbers later ones down by
            // n.
            auto last = lowerBound(cells, at + n);
            for (auto it = first; it != last; ++it)
                releaseValue(*it);
            first = cells.erase(first, last);
            for (auto it = first; it != cells.end(); ++it)
                it->column = std::uint16_t(it->column - n);
        }
    }
    // Column properties follow only whole-column shifts that start within the stored columns.
    if (!whole || at > columnCount())
        return;
    if (count > 0) {
        m_columns.insert(m_columns.begin() + (at - 1), std::size_t(count), ColumnProperties());
        if (columnCount() > MaxColumns)
            m_columns.resize(MaxColumns);
    } else {
        m_columns.erase(m_columns.begin() + (at - 1), m_columns.begin() + std::min(at + n - 1, columnCount()));
    }
}

}  // namespace xl
