/*
 * Computes formula values on demand for one calculation generation. Each cell's FormulaSlot caches
 * its result with a stamp, and a slot stamped with the evaluator's generation is not computed
 * again. Dependencies are followed by recursion through evaluate, scalar and cellValue. When that
 * recursion reaches MaxDepth, the current cell is recorded as deferred and the computation unwinds
 * without storing results; drive then computes the deferred cell first and retries. A formula that
 * reaches itself, directly or through such a chain, gets 0.
 */
#include "xl/formula/Evaluator.h"

#include "xl/CellErrors.h"
#include "xl/Names.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/formula/Formula.h"
#include "xl/formula/Functions.h"

#include <algorithm>

namespace xl::formula {

using value::Variant;

namespace {

// Formulas computed inside each other before the chain is cut and computed from its far end.
constexpr int MaxDepth = 200;

// Marks a formula as being computed for as long as it is, also when an exception leaves.
class Computing {
public:
    // Scope guard used by compute. A formula reached again while its flag is set is treated as
    // circular.
    explicit Computing(FormulaSlot& slot, int& depth)
        : m_slot(slot)
        , m_depth(depth)
    {
        m_slot.evaluating = true;
        ++m_depth;
    }
    ~Computing()
    {
        m_slot.evaluating = false;
        --m_depth;
    }
    Computing(const Computing&) = delete;
    Computing& operator=(const Computing&) = delete;

private:
    FormulaSlot& m_slot;
    int& m_depth;
};

}  // namespace

// Results are stamped with the workbook's calculation generation as it was when this evaluator was
// built.
Evaluator::Evaluator(const Workbook& workbook)
    : m_workbook(workbook)
    , m_generation(workbook.calculationGeneration())
{
}

// Null when the cell is absent or holds no formula.
FormulaSlot* Evaluator::slotOf(const Worksheet& sheet, int row, int column) const
{
    const Cell* cell = sheet.store().find(row, column);
    if (!cell || cell->kind != CellKind::Formula)
        return nullptr;
    return &sheet.store().formula(cell->data.index);
}

// Sheet id 0 in a reference means the host sheet. An unknown id gives null, which evaluate turns
// into #REF!.
const Worksheet* Evaluator::sheetOf(std::uint64_t id, const Worksheet& host) const
{
    if (id == 0 || id == host.id())
        return &host;
    const auto sheet = m_workbook.Sheets().findById(id);
    return sheet.get();
}

// The tests run in order. A current result is returned at once. While a deferral is pending, every
// lookup returns empty so the stack unwinds fast. The outermost request goes through drive. A
// formula already being computed reads 0. At MaxDepth this cell is deferred; otherwise it is
// computed in place.
Variant Evaluator::formulaResult(const Worksheet& sheet, int row, int column, FormulaSlot& slot)
{
    if (slot.stamp == m_generation)
        return slot.result;
    if (m_deferred)
        return Variant(); // the computation that asked is being given up
    if (m_depth == 0)
        return drive(sheet, row, column);
    if (slot.evaluating)
        return Variant(0.0); // circular reference
    if (m_depth >= MaxDepth) {
        m_deferred = Deferred {&sheet, row, column};
        return Variant();
    }
    compute(sheet, row, column, slot);
    return slot.result;
}

// If a deferral happened inside, the partial result is discarded and the stamp left old, so drive
// computes this cell again. An empty or missing result is stored as 0.
void Evaluator::compute(const Worksheet& sheet, int row, int column, FormulaSlot& slot)
{
    Computing guard(slot, m_depth);
    const Operand result = evaluate(slot.formula->root(), sheet, row, column);
    if (m_deferred)
        return;
    Variant v = scalar(result, row, column);
    if (v.isMissing() || v.isEmpty())
        v = Variant(0.0);
    slot.result = v;
    slot.stamp = m_generation;
}

// pending is a stack with the deepest cell last. Example: in a chain of 300 formulas each reading
// the next, cell k is computed at depth k, so cell 201 is deferred. drive pushes it and computes
// cells 201 to 300 with the depth starting over. It then pops back and recomputes cell 1, which
// finds the rest cached.
Variant Evaluator::drive(const Worksheet& sheet, int row, int column)
{
    std::vector<Deferred> pending {{&sheet, row, column}};
    while (!pending.empty()) {
        const Deferred current = pending.back();
        FormulaSlot* slot = slotOf(*current.sheet, current.row, current.column);
        if (!slot || slot->stamp == m_generation) {
            pending.pop_back();
            continue;
        }
        compute(*current.sheet, current.row, current.column, *slot);
        if (!m_deferred) {
            pending.pop_back();
            continue;
        }
        const Deferred deeper = *m_deferred;
        m_deferred.reset();
        // A deferred cell already on the stack means the chain leads back to it. It is given 0 and
        // stamped, so the loop cannot push it forever.
        const bool waiting = std::any_of(pending.begin(), pending.end(), [&](const Deferred& d) {
            return d.sheet == deeper.sheet && d.row == deeper.row && d.column == deeper.column;
        });
        if (waiting) {
            // A formula that needs itself through a long chain: circular, its result is 0.
            FormulaSlot* loop = slotOf(*deeper.sheet, deeper.row, deeper.column);
            loop->result = Variant(0.0);
            loop->stamp = m_generation;
        } else {
            pending.push_back(deeper);
        }
    }
    // A start cell that holds no formula yields empty.
    const FormulaSlot* slot = slotOf(sheet, row, column);
    return slot ? slot->result : Variant();
}

Variant Evaluator::cellValue(const Worksheet& sheet, int row, int column)
{
    const Cell* cell = sheet.store().find(row, column);
    if (!cell)
        return Variant();
    if (cell->kind == CellKind::Formula)
        return formulaResult(sheet, row, column, sheet.store().formula(cell->data.index));
    return sheet.valueOf(row, *cell);
}

// Only stored rows and non-blank cells are visited, so empty cells of a range never reach visit.
// lower_bound relies on the row's cells being sorted by column.
void Evaluator::forEachValue(const Operand& reference, const std::function<void(const Variant&)>& visit)
{
    const Worksheet& sheet = *reference.sheet;
    const CellStore& store = sheet.store();
    const Area& a = reference.area;
    for (int r = a.top; r <= std::min(a.bottom, store.rowCount()); ++r) {
        const Row* row = store.row(r);
        if (!row)
            continue;
        auto it = std::lower_bound(
            row->cells.begin(), row->cells.end(), a.left, [](const Cell& c, int column) { return c.column < column; });
        for (; it != row->cells.end() && it->column <= a.right; ++it) {
            if (it->kind == CellKind::Blank)
                continue;
            if (it->kind == CellKind::Formula)
                visit(formulaResult(sheet, r, it->column, store.formula(it->data.index)));
            else
                visit(sheet.valueOf(r, *it));
        }
    }
}

Variant Evaluator::scalar(const Operand& operand, int hostRow, int hostColumn)
{
    if (!operand.isReference())
        return operand.value;
    const Area& a = operand.area;
    int row = a.top;
    int column = a.left;
    // Example: a formula in row 5 reading B2:B10 gets B5; in row 12 it gets #VALUE!. A one-column
    // block is tried before a one-row block.
    if (!a.isSingleCell()) {
        // The cell of a block in the host's row (column): the spreadsheet's implicit intersection.
        if (a.left == a.right && hostRow >= a.top && hostRow <= a.bottom)
            row = hostRow;
        else if (a.top == a.bottom && hostColumn >= a.left && hostColumn <= a.right)
            column = hostColumn;
        else
            return Variant::errorValue(cellError::Value);
    }
    return cellValue(*operand.sheet, row, column);
}

// Unknown names, or names without a formula, give #NAME?. A name on a missing sheet, or one
// reached at MaxDepth, gives #REF! without deferral. The formula is evaluated at the name's base
// cell, so relative parts resolve from there.
Operand Evaluator::evaluateName(const QString& name)
{
    const auto defined = m_workbook.Names().find(name);
    if (!defined || !defined->formula())
        return Operand::error(cellError::Name);
    const auto sheet = m_workbook.Sheets().findById(defined->sheetId());
    if (!sheet)
        return Operand::error(cellError::Ref);
    if (m_depth >= MaxDepth)
        return Operand::error(cellError::Ref);
    ++m_depth;
    Operand result = evaluate(defined->formula()->root(), *sheet, defined->baseRow(), defined->baseColumn());
    --m_depth;
    return result;
}

// References come back as a sheet and an area rather than values, so functions can see whole
// ranges. The value helper reduces an operand to one value through scalar.
Operand Evaluator::evaluate(const Node& node, const Worksheet& host, int hostRow, int hostColumn)
{
    auto value = [&](const Node& n) { return scalar(evaluate(n, host, hostRow, hostColumn), hostRow, hostColumn); };
    switch (node.type) {
    case NodeType::Number: return {Variant(node.number)};
    case NodeType::Text: return {Variant(node.text)};
    case NodeType::Boolean: return {Variant(node.number != 0)};
    case NodeType::Error: return Operand::error(node.code);
    case NodeType::Missing: return {Variant::missing()};
    case NodeType::RefError: return Operand::error(cellError::Ref);
    case NodeType::Reference: {
        const Worksheet* sheet = sheetOf(node.ref.sheetId, host);
        Operand ref;
        if (!sheet || !node.ref.resolve(hostRow, hostColumn, ref.area))
            return Operand::error(cellError::Ref);
        ref.sheet = sheet;
        return ref;
    }
    case NodeType::Name: return evaluateName(node.text);
    case NodeType::Paren: return evaluate(*node.children[0], host, hostRow, hostColumn);
    case NodeType::Unary: {
        const Variant v = value(*node.children[0]);
        // Unary plus returns the value unconverted, text included. Minus converts first and keeps
        // a currency value as currency.
        if (node.op == QLatin1String("+"))
            return {v};
        const Variant n = toNumber(v);
        if (n.isError())
            return {n};
        if (n.kind() == Variant::Kind::Currency)
            return {Variant(-n.currencyValue())};
        return {Variant(-n.floatValue())};
    }
    // A percent is the operand divided by 100 through the same arithmetic as /.
    case NodeType::Percent: return {arithmetic(QStringLiteral("/"), value(*node.children[0]), Variant(100.0))};
    case NodeType::Binary: {
        // Both operands are evaluated before the operator is examined, so no operator
        // short-circuits. For & a left error wins over a right one; arithmetic handles its own
        // errors.
        const Variant a = value(*node.children[0]);
        const Variant b = value(*node.children[1]);
        const QString& op = node.op;
        if (op == QLatin1String("&")) {
            if (a.isError())
                return {a};
            if (b.isError())
                return {b};
            return {Variant(toText(a) + toText(b))};
        }
        if (op.size() == 1 && QStringLiteral("+-*/^").contains(op))
            return {arithmetic(op, a, b)};
        if (a.isError())
            return {a};
        if (b.isError())
            return {b};
        // Any operator not matched above is taken as >=.
        const int c = compareValues(a, b);
        bool result = false;
        if (op == QLatin1String("="))
            result = c == 0;
        else if (op == QLatin1String("<>"))
            result = c != 0;
        else if (op == QLatin1String("<"))
            result = c < 0;
        else if (op == QLatin1String("<="))
            result = c <= 0;
        else if (op == QLatin1String(">"))
            result = c > 0;
        else
            result = c >= 0;
        return {Variant(result)};
    }
    case NodeType::Call: {
        // IF evaluates only the chosen branch. A missing else branch yields FALSE and an empty
        // branch argument yields 0. The branch is returned unreduced, so IF can yield a reference.
        if (node.text == QLatin1String("IF")) {
            const Variant condition = toBoolean(value(*node.children[0]));
            if (condition.isError())
                return {condition};
            const std::size_t branch = condition.boolValue() ? 1 : 2;
            if (branch >= node.children.size())
                return {Variant(false)};
            if (node.children[branch]->type == NodeType::Missing)
                return {Variant(0.0)};
            return evaluate(*node.children[branch], host, hostRow, hostColumn);
        }
        // Every other function gets all its arguments evaluated first, with references kept as
        // operands.
        std::vector<Operand> args;
        args.reserve(node.children.size());
        for (const auto& child : node.children)
            args.push_back(evaluate(*child, host, hostRow, hostColumn));
        return callFunction(node.text, args, *this, hostRow, hostColumn);
    }
    }
    // Reached only for a node type outside the cases above.
    return Operand::error(cellError::Value);
}

}  // namespace xl::formula
