#pragma once
// Evaluating formulas. A formula's result is kept in its cell's FormulaSlot with the workbook's
// calculation generation; a result of another generation is computed again when it is read, with the
// results it needs computed first. Long chains of formulas (each row adding the row above) are
// computed without deep recursion: a formula found out of date too deep down is computed first and
// the ones that needed it again afterwards. A circular reference gives 0.

#include "value/Variant.h"
#include "xl/CellAddress.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace xl {
class Workbook;
class Worksheet;
struct FormulaSlot;
}  // namespace xl

namespace xl::formula {

struct Node;

// A value met while evaluating, or a reference to cells of a sheet.
struct Operand {
    Operand() = default;
    Operand(value::Variant v)
        : value(std::move(v))
    {
    }

    value::Variant value;
    const Worksheet* sheet = nullptr;
    Area area;

    bool isReference() const { return sheet != nullptr; }
    static Operand error(int code) { return {value::Variant::errorValue(code)}; }
};

class Evaluator {
public:
    explicit Evaluator(const Workbook& workbook);

    // The result of the formula cell (row, column) of sheet, computed when out of date.
    value::Variant formulaResult(const Worksheet& sheet, int row, int column, FormulaSlot& slot);
    // The value of any cell as formulas see it (Empty for an empty cell).
    value::Variant cellValue(const Worksheet& sheet, int row, int column);
    // The values of the stored cells of a reference, row by row; empty cells are skipped.
    void forEachValue(const Operand& reference, const std::function<void(const value::Variant&)>& visit);
    // A single value: a reference gives its cell (the cell in the host's row or column for a block);
    // an empty cell stays Empty (0 in arithmetic, "" in texts, equal to both in comparisons).
    value::Variant scalar(const Operand& operand, int hostRow, int hostColumn);

    // Evaluates a node for the host cell.
    Operand evaluate(const Node& node, const Worksheet& host, int hostRow, int hostColumn);

private:
    struct Deferred {
        const Worksheet* sheet;
        int row;
        int column;
    };
    void compute(const Worksheet& sheet, int row, int column, FormulaSlot& slot);
    value::Variant drive(const Worksheet& sheet, int row, int column);
    FormulaSlot* slotOf(const Worksheet& sheet, int row, int column) const;
    const Worksheet* sheetOf(std::uint64_t id, const Worksheet& host) const;
    Operand evaluateName(const QString& name);

    const Workbook& m_workbook;
    std::uint64_t m_generation;
    int m_depth = 0;
    // A formula found out of date too deep down: the computations above it are given up, it is
    // computed first, and they are done again.
    std::optional<Deferred> m_deferred;
};

}  // namespace xl::formula
