#pragma once
// The storage of one sheet: cells per row in arrays sorted by column (CellRow), sixteen bytes a cell,
// 24 bytes a row; texts interned in the workbook's StringPool, formats as indexes into its
// FormatTable; formulas in slots
// beside the cells (the parsed formula, shared between cells with the same R1C1 text, and its last
// result). Row and column properties are kept apart from the cells. The store applies no spreadsheet
// rules: Worksheet and Range do.

#include "value/Variant.h"
#include "xl/CellAddress.h"
#include "xl/CellRow.h"
#include "xl/StringPool.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace xl {

namespace formula {
class Formula;
}

struct RowProperties {
    std::uint32_t format = 0;
    float height = -1; // points; -1: the sheet's standard height
    std::uint8_t outlineLevel = 1;
    bool hidden = false;
    bool hasFormat = false; // the row was formatted as a whole
};

struct ColumnProperties {
    std::uint32_t format = 0;
    double width = -1; // characters; -1: the sheet's standard width
    std::uint8_t outlineLevel = 1;
    bool hidden = false;
    bool hasFormat = false;
};

struct Row {
    CellRow cells;
    RowProperties properties;
};
static_assert(sizeof(Row) == 24, "a row is meant to take 24 bytes beside its cells");

// A formula cell's parsed formula and its last result; stamp is the workbook's calculation
// generation at which the result was computed (0: never).
struct FormulaSlot {
    std::shared_ptr<const formula::Formula> formula;
    value::Variant result;
    std::uint64_t stamp = 0;
    bool evaluating = false;
};

class CellStore {
public:
    // Rows 1 .. rowCount() may hold cells or properties; rows beyond hold neither.
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    const Row* row(int row) const { return row >= 1 && row <= rowCount() ? &m_rows[row - 1] : nullptr; }
    Row* row(int row) { return row >= 1 && row <= rowCount() ? &m_rows[row - 1] : nullptr; }
    Row& obtainRow(int row);
    const ColumnProperties* column(int column) const
    {
        return column >= 1 && column <= columnCount() ? &m_columns[column - 1] : nullptr;
    }
    ColumnProperties& obtainColumn(int column);

    const Cell* find(int row, int column) const;
    Cell* find(int row, int column);
    // The cell, created blank with the given format when missing.
    Cell& obtain(int row, int column, std::uint32_t format);
    // Removes a cell and its formula slot; false when there was none.
    bool erase(int row, int column);
    // Drops the formula slot of a cell that is about to get another value.
    void releaseValue(Cell& cell);

    std::uint32_t addFormula(std::shared_ptr<const formula::Formula> formula);
    // Slots are caches of results as well: they can be updated through a const store.
    FormulaSlot& formula(std::uint32_t slot) const { return m_formulas[slot]; }
    int formulaCount() const { return int(m_formulas.size() - m_freeFormulas.size()); }

    // Structure: count > 0 inserts before `at`, count < 0 removes -count rows (columns) from `at`.
    // Only cells between first and last of the other axis move; properties move with whole rows
    // (columns) only. Removed cells release their formula slots.
    void shiftRows(int at, int count, int firstColumn, int lastColumn);
    void shiftColumns(int at, int count, int firstRow, int lastRow);

private:
    std::vector<Row> m_rows;
    std::vector<ColumnProperties> m_columns;
    mutable std::vector<FormulaSlot> m_formulas;
    std::vector<std::uint32_t> m_freeFormulas;
};

}  // namespace xl
