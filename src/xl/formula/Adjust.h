#pragma once
// Keeping references on the same cells when cells move: rows or columns inserted or deleted on one
// sheet. A reference into deleted cells becomes #REF!; a range loses deleted rows and grows by rows
// inserted inside it.

#include "xl/CellAddress.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace xl::formula {

class Formula;

struct Shift {
    std::uint64_t sheetId = 0;
    bool rows = true; // rows move (else columns)
    int at = 1; // first row (column) inserted before or deleted
    int count = 0; // > 0 inserted, < 0 deleted
    int first = 1; // the cells that move: this span of the other axis
    int last = MaxColumns;

    bool spansAll() const { return first <= 1 && last >= (rows ? MaxColumns : MaxRows); }
};

// Where a cell of the shifted sheet goes; nullopt when it is deleted.
std::optional<std::pair<int, int>> shiftedCell(const Shift& shift, int row, int column);
// Where an area of the shifted sheet goes; nullopt when all of it is deleted. An area that reaches
// past the moving span is left as it is.
std::optional<Area> shiftedArea(const Shift& shift, const Area& area);

// The formula of a cell of sheet hostSheetId that stood at (oldRow, oldColumn) and now stands at
// (newRow, newColumn), with its references following the shift; nullptr when nothing changes.
std::shared_ptr<const Formula> shiftedFormula(const Formula& formula, const Shift& shift, std::uint64_t hostSheetId,
    int oldRow, int oldColumn, int newRow, int newColumn);

}  // namespace xl::formula
