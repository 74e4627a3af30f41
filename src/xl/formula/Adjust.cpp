/*
 * Rewrites cell references when rows or columns are inserted or deleted on one sheet. shiftSpan
 * moves an interval on one axis. shiftedArea applies it only when the area lies wholly within the
 * moving span of the other axis, and shiftedCell is that test for one cell. shiftedFormula first
 * walks the formula tree with changeNode in read-only mode. It clones and rewrites the tree only
 * when some reference changes, so unchanged formulas stay shared as they are.
 */
#include "xl/formula/Adjust.h"

#include "xl/formula/Formula.h"

namespace xl::formula {

namespace {

// One axis: [low, high] after the shift; nullopt when all of it goes.
std::optional<std::pair<int, int>> shiftSpan(int low, int high, int at, int count, int max)
{
    // Insert example: count 2 at 5 turns [3, 7] into [3, 9]. A span pushed wholly past max is
    // gone; otherwise its high end is capped at max.
    if (count > 0) {
        if (low >= at)
            low += count;
        if (high >= at)
            high += count;
        if (low > max)
            return std::nullopt;
        return std::make_pair(low, std::min(high, max));
    }
    // Delete example: count -2 at 5 removes rows 5 and 6. [5, 6] is gone, [3, 7] becomes [3, 5],
    // [6, 9] becomes [5, 7] and [2, 5] becomes [2, 4].
    const int n = -count;
    const int end = at + n - 1;
    if (low >= at && high <= end)
        return std::nullopt;
    const int newLow = low < at ? low : (low > end ? low - n : at);
    const int newHigh = high > end ? high - n : (high >= at ? at - 1 : high);
    return std::make_pair(newLow, newHigh);
}

// Whether the references under node change; when out (a copy of node) is given, they change there.
bool changeNode(const Node& node, Node* out, const Shift& shift, std::uint64_t hostSheetId, int oldRow, int oldColumn,
    int newRow, int newColumn)
{
    // Children are handled first, and the read-only pass stops at the first change. When out is
    // given it must be a clone of node with the same children, since they are paired by index.
    bool changed = false;
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        changed |= changeNode(*node.children[i], out ? out->children[i].get() : nullptr, shift, hostSheetId, oldRow,
            oldColumn, newRow, newColumn);
        if (changed && !out)
            return true;
    }
    if (node.type != NodeType::Reference)
        return changed;

    Reference ref = node.ref;
    // Sheet id 0 means the host sheet. The old area is resolved from the old host position, and a
    // reference that does not resolve is left alone.
    const std::uint64_t target = ref.sheetId != 0 ? ref.sheetId : hostSheetId;
    Area old;
    if (!ref.resolve(oldRow, oldColumn, old))
        return changed;
    Area moved = old;
    if (target == shift.sheetId) {
        // Whole-column references do not move under a row shift, nor whole-row references under a
        // column shift.
        const bool axisUntouched = (shift.rows && ref.kind == Reference::Kind::Columns)
            || (!shift.rows && ref.kind == Reference::Kind::Rows);
        if (!axisUntouched) {
            const auto area = shiftedArea(shift, old);
            // A reference whose cells are all deleted becomes a #REF! node in the copy and counts
            // as a change.
            if (!area) {
                if (out)
                    out->type = NodeType::RefError;
                return true;
            }
            moved = *area;
        }
    }
    // Corners keep their own "$" whichever way they were written.
    const bool rowsSwapped = ref.row1.resolve(oldRow) > ref.row2.resolve(oldRow) && ref.kind != Reference::Kind::Cell;
    const bool columnsSwapped
        = ref.column1.resolve(oldColumn) > ref.column2.resolve(oldColumn) && ref.kind != Reference::Kind::Cell;
    // Absolute parts store the row or column itself; relative ones store an offset from the host.
    // So a host that moved gets new offsets even when the target stayed. Example: a host moving
    // from row 5 to 7 with a relative reference to row 10 of another sheet sees its offset go from
    // 5 to 3.
    auto set = [](RefPart& part, int absolute, int host) {
        const RefPart before = part;
        part.value = part.absolute ? absolute : absolute - host;
        return !(before == part);
    };
    bool refChanged = false;
    if (ref.kind != Reference::Kind::Columns) {
        refChanged |= set(ref.row1, rowsSwapped ? moved.bottom : moved.top, newRow);
        if (ref.kind != Reference::Kind::Cell)
            refChanged |= set(ref.row2, rowsSwapped ? moved.top : moved.bottom, newRow);
    }
    if (ref.kind != Reference::Kind::Rows) {
        refChanged |= set(ref.column1, columnsSwapped ? moved.right : moved.left, newColumn);
        if (ref.kind != Reference::Kind::Cell)
            refChanged |= set(ref.column2, columnsSwapped ? moved.left : moved.right, newColumn);
    }
    if (out)
        out->ref = ref;
    return changed || refChanged;
}

}  // namespace

std::optional<std::pair<int, int>> shiftedCell(const Shift& shift, int row, int column)
{
    const auto area = shiftedArea(shift, Area::cell(row, column));
    if (!area)
        return std::nullopt;
    return std::make_pair(area->top, area->left);
}

// Example: a row shift over columns 2 to 4 leaves B1:E3 unchanged, because its column 5 lies
// outside the moving cells.
std::optional<Area> shiftedArea(const Shift& shift, const Area& area)
{
    if (shift.rows) {
        if (area.left < shift.first || area.right > shift.last)
            return area;
        const auto span = shiftSpan(area.top, area.bottom, shift.at, shift.count, MaxRows);
        if (!span)
            return std::nullopt;
        return Area {span->first, area.left, span->second, area.right};
    }
    if (area.top < shift.first || area.bottom > shift.last)
        return area;
    const auto span = shiftSpan(area.left, area.right, shift.at, shift.count, MaxColumns);
    if (!span)
        return std::nullopt;
    return Area {area.top, span->first, area.bottom, span->second};
}

std::shared_ptr<const Formula> shiftedFormula(const Formula& formula, const Shift& shift, std::uint64_t hostSheetId,
    int oldRow, int oldColumn, int newRow, int newColumn)
{
    // Formulas without references never change.
    if (!formula.hasReferences())
        return nullptr;
    // A read-only pass first: most formulas do not change.
    if (!changeNode(formula.root(), nullptr, shift, hostSheetId, oldRow, oldColumn, newRow, newColumn))
        return nullptr;
    // Second pass: the same walk writes into the clone and leaves the shared original untouched.
    auto copy = formula.root().clone();
    changeNode(formula.root(), copy.get(), shift, hostSheetId, oldRow, oldColumn, newRow, newColumn);
    return std::make_shared<const Formula>(std::move(copy));
}

}  // namespace xl::formula
