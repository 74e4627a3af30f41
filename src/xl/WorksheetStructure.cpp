// Worksheet: row and column properties, merged areas, inserting and deleting cells, sorting.

#include "xl/Worksheet.h"

#include "value/Error.h"
#include "xl/ChartObjects.h"
#include "xl/HPageBreaks.h"
#include "xl/Hyperlinks.h"
#include "xl/Names.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/formula/Adjust.h"
#include "xl/formula/Functions.h"

#include <algorithm>
#include <numeric>

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

namespace {

// Every out-of-range argument in this file ends here as an application-defined error. The callers
// here throw before they change anything.
[[noreturn]] void refuse()
{
    throw Error(err::ApplicationDefined);
}

// Heterogeneous comparator for std::lower_bound over a row's cells, which must stay sorted by
// column. With column c it finds the first cell at c or after it.
auto columnLess = [](const Cell& c, int column) { return c.column < column; };

// Sort order: numbers, texts (case ignored), logical values, errors; blanks are handled apart.
int sortRank(const Variant& v)
{
    // Rank 0 covers numbers and every kind not listed. sortRows tests for blanks before ranking,
    // so empty values never reach this switch from there.
    switch (v.kind()) {
    case Variant::Kind::String: return 1;
    case Variant::Kind::Boolean: return 2;
    case Variant::Kind::ErrorValue: return 3;
    default: return 0;
    }
}

} // namespace

// A row never stored has the standard height. A hidden row reports 0 whatever height it keeps. A
// negative stored height means none was set.
double Worksheet::rowHeight(int row) const
{
    checkAlive();
    const Row* r = m_store.row(row);
    if (!r)
        return StandardHeight();
    if (r->properties.hidden)
        return 0;
    return r->properties.height < 0 ? StandardHeight() : r->properties.height;
}

// Same rules as rowHeight, applied to the column store and StandardWidth.
double Worksheet::columnWidth(int column) const
{
    checkAlive();
    const ColumnProperties* c = m_store.column(column);
    if (!c)
        return StandardWidth();
    if (c->hidden)
        return 0;
    return c->width < 0 ? StandardWidth() : c->width;
}

// A row never stored counts as visible.
bool Worksheet::rowHidden(int row) const
{
    const Row* r = m_store.row(row);
    return r && r->properties.hidden;
}

bool Worksheet::columnHidden(int column) const
{
    const ColumnProperties* c = m_store.column(column);
    return c && c->hidden;
}

// Rows never stored report outline level 1, which the setters below treat as the default.
int Worksheet::rowOutlineLevel(int row) const
{
    const Row* r = m_store.row(row);
    return r ? r->properties.outlineLevel : 1;
}

int Worksheet::columnOutlineLevel(int column) const
{
    const ColumnProperties* c = m_store.column(column);
    return c ? c->outlineLevel : 1;
}

// Accepts 0 to 409.5, and the negated test also refuses NaN, which fails both comparisons. Height
// 0 only hides the row and keeps its stored height, so unhiding shows the old height again. Every
// row from first to last is created in the store.
void Worksheet::setRowHeight(int first, int last, double height)
{
    checkAlive();
    if (!(height >= 0 && height <= 409.5))
        refuse();
    for (int r = first; r <= last; ++r) {
        RowProperties& p = m_store.obtainRow(r).properties;
        if (height == 0) {
            p.hidden = true;
        } else {
            p.height = float(height);
            p.hidden = false;
        }
    }
    markChanged();
}

// Same scheme as setRowHeight with a limit of 255: width 0 hides the column and keeps its width.
void Worksheet::setColumnWidth(int first, int last, double width)
{
    checkAlive();
    if (!(width >= 0 && width <= 255))
        refuse();
    for (int c = first; c <= last; ++c) {
        ColumnProperties& p = m_store.obtainColumn(c);
        if (width == 0) {
            p.hidden = true;
        } else {
            p.width = width;
            p.hidden = false;
        }
    }
    markChanged();
}

// Hiding creates every row in the span. Unhiding stops after the last stored row, since rows past
// it hold no hidden flag and creating them would only add empty entries.
void Worksheet::setRowsHidden(int first, int last, bool hidden)
{
    checkAlive();
    for (int r = first; r <= last; ++r) {
        if (!hidden && r > m_store.rowCount())
            break;
        m_store.obtainRow(r).properties.hidden = hidden;
    }
    markChanged();
}

// Columns follow the same rule, bounded by columnCount.
void Worksheet::setColumnsHidden(int first, int last, bool hidden)
{
    checkAlive();
    for (int c = first; c <= last; ++c) {
        if (!hidden && c > m_store.columnCount())
            break;
        m_store.obtainColumn(c).hidden = hidden;
    }
    markChanged();
}

// Levels 1 to 8 are allowed. Level 1 is what absent rows already report, so setting it stops past
// the last stored row instead of creating rows.
void Worksheet::setRowOutlineLevel(int first, int last, int level)
{
    checkAlive();
    if (level < 1 || level > 8)
        refuse();
    for (int r = first; r <= last; ++r) {
        if (level == 1 && r > m_store.rowCount())
            break;
        m_store.obtainRow(r).properties.outlineLevel = std::uint8_t(level);
    }
    markChanged();
}

void Worksheet::setColumnOutlineLevel(int first, int last, int level)
{
    checkAlive();
    if (level < 1 || level > 8)
        refuse();
    for (int c = first; c <= last; ++c) {
        if (level == 1 && c > m_store.columnCount())
            break;
        m_store.obtainColumn(c).outlineLevel = std::uint8_t(level);
    }
    markChanged();
}

// Any merged area overlapping the new one is dissolved first, so merged areas never overlap. A
// single cell ends up unmerged.
void Worksheet::merge(const Area& area)
{
    checkAlive();
    unmerge(area);
    if (area.isSingleCell())
        return;
    // Only the top-left value stays.
    std::vector<std::pair<int, int>> cleared;
    // Positions are collected first and cleared afterwards, so the store is not changed while
    // forEachCell walks it. Blank cells are never passed to clearCell.
    forEachCell(area, [&](int row, const Cell& cell) {
        if ((row != area.top || cell.column != area.left) && cell.kind != CellKind::Blank)
            cleared.emplace_back(row, cell.column);
    });
    for (const auto& [row, column] : cleared)
        clearCell(row, column);
    m_merged.push_back(area);
    markChanged();
}

void Worksheet::unmerge(const Area& area)
{
    checkAlive();
    // Removes every merged area that touches area, even by one cell, not only an exact match.
    // markChanged runs even when nothing was removed.
    std::erase_if(m_merged, [&](const Area& merged) { return merged.intersects(area); });
    markChanged();
}

void Worksheet::shiftRows(int at, int count, int firstColumn, int lastColumn)
{
    shift(true, at, count, firstColumn, lastColumn);
}

void Worksheet::shiftColumns(int at, int count, int firstRow, int lastRow)
{
    shift(false, at, count, firstRow, lastRow);
}

void Worksheet::shift(bool rows, int at, int count, int first, int last)
{
    Workbook& book = workbook();
    // workbook() is fetched before the count test; a zero count then changes nothing.
    if (count == 0)
        return;
    const int max = rows ? MaxRows : MaxColumns;
    if (at < 1 || at > max)
        refuse();
    // Example: inserting 3 rows checks rows MaxRows-2 to MaxRows within columns first..last. Any
    // cell forEachCell reports there would be pushed past the last row, so the call throws before
    // anything moves. Deleting needs no check.
    if (count > 0) {
        // Cells pushed off the sheet would be lost: refused, as the spreadsheet does.
        bool wouldLose = false;
        if (rows) {
            // The row loop ends at rowCount, since no cells lie below it.
            for (int r = std::max(max - count + 1, 1); r <= m_store.rowCount() && !wouldLose; ++r)
                forEachCell(Area {r, first, r, last}, [&](int, const Cell&) { wouldLose = true; });
        } else {
            forEachCell(
                Area {first, std::max(max - count + 1, 1), last, max}, [&](int, const Cell&) { wouldLose = true; });
        }
        if (wouldLose)
            refuse();
    }

    formula::Shift shift;
    shift.sheetId = id();
    shift.rows = rows;
    shift.at = at;
    shift.count = count;
    shift.first = first;
    shift.last = last;
    const bool whole = shift.spansAll();

    // Formulas of every sheet and the names follow the cells they refer to.
    for (const auto& sheet : book.Sheets()) {
        // Only cells of this sheet move. Formulas elsewhere keep their place, so their old and new
        // positions are equal and only their references to this sheet are rewritten.
        const bool here = sheet.get() == this;
        for (int r = 1; r <= sheet->m_store.rowCount(); ++r) {
            for (Cell& cell : sheet->m_store.row(r)->cells) {
                if (cell.kind != CellKind::Formula)
                    continue;
                int newRow = r;
                int newColumn = cell.column;
                if (here) {
                    const auto moved = formula::shiftedCell(shift, r, cell.column);
                    // A formula in deleted cells is not rewritten; it leaves with its cell when
                    // the store shifts.
                    if (!moved)
                        continue; // the cell itself goes
                    newRow = moved->first;
                    newColumn = moved->second;
                }
                // The rewrite uses r and cell.column, the positions before the move. That is why
                // formulas are adjusted before m_store shifts.
                FormulaSlot& slot = sheet->m_store.formula(cell.data.index);
                if (auto changed
                    = formula::shiftedFormula(*slot.formula, shift, sheet->id(), r, cell.column, newRow, newColumn))
                    slot.formula = book.shareFormula(std::move(changed));
            }
        }
    }
    // Names do not move, so their base cell serves as both the old and the new position; only
    // their references follow the shift.
    for (const auto& name : book.Names().items())
        if (name->formula())
            if (auto changed = formula::shiftedFormula(*name->formula(), shift, name->sheetId(), name->baseRow(),
                    name->baseColumn(), name->baseRow(), name->baseColumn()))
                name->setFormula(std::move(changed));

    if (rows)
        m_store.shiftRows(at, count, first, last);
    else
        m_store.shiftColumns(at, count, first, last);
    // Only insertions copy formats; deleted space has nothing to fill.
    if (count > 0)
        copyInsertedFormats(rows, at, count, first, last);

    // Merged areas that are wholly deleted are dropped. Others shrink or move as shiftedArea
    // gives, and an area reaching outside first..last stays where it is.
    std::vector<Area> merged;
    for (const Area& area : m_merged)
        if (const auto moved = formula::shiftedArea(shift, area))
            merged.push_back(*moved);
    m_merged = std::move(merged);
    m_hyperlinks->shift(rows, at, count, first, last);
    // Page breaks and page setup move only when the shift covers the full other axis, and page
    // breaks follow rows only.
    if (whole && rows) {
        m_pageBreaks->shiftRows(at, count);
        m_pageSetup->shiftRows(at, count);
    } else if (whole) {
        m_pageSetup->shiftColumns(at, count);
    }
    for (const auto& chart : m_charts->items())
        if (const auto source = chart->Chart().sourceArea())
            if (const auto moved = formula::shiftedArea(shift, *source))
                chart->Chart().setSourceArea(*moved);

    // Cached results are dropped last, after every reference and cell is in its new place.
    book.invalidateResults();
    valueChanged();
}

void Worksheet::copyInsertedFormats(bool rows, int at, int count, int first, int last)
{
    // New cells look like the cells before them (above, or to the left).
    if (at <= 1)
        return;
    // Example: inserting 2 rows at 5 copies from row 4 into rows 5 and 6. At 1 there is no source,
    // so nothing is copied.
    const int source = at - 1;
    if (rows) {
        const Row* above = m_store.row(source);
        if (!above)
            return;
        // Properties and formats are copied out before obtainRow and obtain add to the store that
        // above points into.
        const RowProperties properties = above->properties;
        std::vector<std::pair<int, std::uint32_t>> formats;
        for (const Cell& cell : above->cells)
            if (cell.column >= first && cell.column <= last)
                formats.emplace_back(cell.column, cell.format);
        // Row properties are copied only when the whole width moved. hidden is not among the
        // copied fields, so new rows are shown.
        const bool whole = first <= 1 && last >= MaxColumns;
        for (int r = at; r < at + count && r <= MaxRows; ++r) {
            if (whole) {
                RowProperties& p = m_store.obtainRow(r).properties;
                p.format = properties.format;
                p.hasFormat = properties.hasFormat;
                p.height = properties.height;
                p.outlineLevel = properties.outlineLevel;
            }
            // A cell is created only when the source format differs from what newCellFormat gives
            // there, so no cell is stored that changes nothing.
            for (const auto& [column, format] : formats)
                if (format != newCellFormat(r, column))
                    m_store.obtain(r, column, format);
        }
        return;
    }
    const ColumnProperties* left = m_store.column(source);
    const bool whole = first <= 1 && last >= MaxRows;
    // For columns the whole ColumnProperties, hidden flag included, is copied, and only when the
    // insert spans every row.
    if (whole && left) {
        const ColumnProperties properties = *left;
        for (int c = at; c < at + count && c <= MaxColumns; ++c)
            m_store.obtainColumn(c) = properties;
    }
    // Rows are clipped to the stored ones. The source format is read into a local before obtain
    // adds cells to that row.
    for (int r = std::max(first, 1); r <= std::min(last, m_store.rowCount()); ++r) {
        const Cell* cell = m_store.find(r, source);
        if (!cell)
            continue;
        const std::uint32_t format = cell->format;
        for (int c = at; c < at + count && c <= MaxColumns; ++c)
            if (format != newCellFormat(r, c))
                m_store.obtain(r, c, format);
    }
}

void Worksheet::sortRows(const Area& area, const std::vector<std::pair<int, bool>>& keys, bool header)
{
    Workbook& book = workbook();
    // header skips the top row, and the bottom is clipped to stored rows, so fewer than two rows
    // or no keys leave the sheet untouched. Each key is a column and a flag that is true for
    // ascending.
    const int first = area.top + (header ? 1 : 0);
    const int last = std::min(area.bottom, m_store.rowCount());
    if (first >= last || keys.empty())
        return;
    const int n = last - first + 1;
    // Key values are read once per row into a table, so the comparator never touches cells.
    std::vector<std::vector<Variant>> values(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (const auto& key : keys)
            values[std::size_t(i)].push_back(cellValue(first + i, key.first));

    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // stable_sort on row indexes keeps rows with equal keys in their original order. order[i] is
    // the old index of the row that lands at first + i.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const Variant& x = values[std::size_t(a)][k];
            const Variant& y = values[std::size_t(b)][k];
            const bool xBlank = x.isEmpty();
            const bool yBlank = y.isEmpty();
            // This return comes before the direction flip below, so descending never brings a
            // blank ahead of a value. Two blanks tie on this key, and the next key decides.
            if (xBlank || yBlank) {
                if (xBlank == yBlank)
                    continue;
                return yBlank; // blanks last in both orders
            }
            // Different kinds compare by rank. Numbers and texts then use compareValues, logicals
            // put FALSE before TRUE, and errors tie. Example ascending: 3, "b", TRUE, #N/A.
            // Descending negates c, rank included, giving #N/A, TRUE, "b", 3.
            int c = sortRank(x) - sortRank(y);
            if (c == 0 && sortRank(x) < 2)
                c = formula::compareValues(x, y);
            else if (c == 0 && sortRank(x) == 2)
                c = int(x.boolValue()) - int(y.boolValue());
            if (!keys[k].second)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });

    // Only cells in columns area.left..area.right are cut out of each row; cells outside the area
    // stay in their rows.
    std::vector<std::vector<Cell>> moving(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& cells = m_store.row(first + i)->cells;
        auto begin = std::lower_bound(cells.begin(), cells.end(), area.left, columnLess);
        auto end = std::lower_bound(cells.begin(), cells.end(), area.right + 1, columnLess);
        moving[std::size_t(i)].assign(begin, end);
        cells.erase(begin, end);
    }
    // Cutting the span left a gap at area.left, so inserting the block there keeps each row's
    // cells in column order.
    for (int i = 0; i < n; ++i) {
        const auto& cells = moving[std::size_t(order[std::size_t(i)])];
        auto& target = m_store.obtainRow(first + i).cells;
        target.insert(
            std::lower_bound(target.begin(), target.end(), area.left, columnLess), cells.begin(), cells.end());
    }
    // Results are dropped after the move so formulas recompute against the new row order.
    book.invalidateResults();
    valueChanged();
}

} // namespace xl
