// Range: column widths, row heights, hiding, outline levels, inserting, deleting and sorting.

#include "xl/Range.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace xl {

using value::Variant;

namespace {

// Throws the application-defined error for every refused shape or argument in this file.
[[noreturn]] void refuse()
{
    throw value::Error(value::err::ApplicationDefined);
}

// The common value of f over [first, last], Null when it differs; values past `stored` equal f(stored + 1).
Variant common(int first, int last, int stored, const std::function<Variant(int)>& f)
{
    const Variant v = f(first);
    // The loop stops at stored + 1 because later values equal that one. With columns 1..16384 and
    // 10 stored, only columns 2..11 are compared with column 1.
    for (int i = first + 1; i <= std::min(last, stored + 1); ++i)
        if (!(f(i) == v))
            return Variant::null();
    return v;
}

int shiftOf(const Variant& shift, const Area& area, bool inserting)
{
    if (shift.isMissing() || shift.isEmpty()) {
        // With Shift missing or empty, an area at least as wide as it is tall moves vertically.
        // A1:C2 shifts down on insert and up on delete, while A1:A3 shifts right or left.
        const bool vertical = area.columnCount() >= area.rowCount();
        return inserting ? (vertical ? xlShiftDown : xlToRight) : (vertical ? xlShiftUp : xlToLeft);
    }
    // An explicit Shift is converted with CLng; the caller compares it against the shift constants
    // and refuses any other value.
    return value::CLng(shift);
}

}  // namespace

Variant Range::ColumnWidth() const
{
    const Worksheet& sheet = checkedSheet();
    const Area& a = area();
    // Only area() is inspected, so the result is the common width of its columns, or null when
    // they differ.
    return common(a.left, a.right, sheet.store().columnCount(), [&](int c) { return Variant(sheet.columnWidth(c)); });
}

void Range::setColumnWidth(double width) const
{
    Worksheet& sheet = checkedSheet();
    // Each area sets its whole column span, so columns that several areas share are set more than
    // once.
    for (const Area& a : m_areas)
        sheet.setColumnWidth(a.left, a.right, width);
}

Variant Range::RowHeight() const
{
    const Worksheet& sheet = checkedSheet();
    const Area& a = area();
    return common(a.top, a.bottom, sheet.store().rowCount(), [&](int r) { return Variant(sheet.rowHeight(r)); });
}

void Range::setRowHeight(double height) const
{
    Worksheet& sheet = checkedSheet();
    for (const Area& a : m_areas)
        sheet.setRowHeight(a.top, a.bottom, height);
}

Variant Range::Hidden() const
{
    const Worksheet& sheet = checkedSheet();
    const Area& a = area();
    // Hidden applies only to whole rows or whole columns; a block of cells that is neither is
    // refused.
    if (a.isEntireRows())
        return common(a.top, a.bottom, sheet.store().rowCount(), [&](int r) { return Variant(sheet.rowHidden(r)); });
    if (a.isEntireColumns())
        return common(
            a.left, a.right, sheet.store().columnCount(), [&](int c) { return Variant(sheet.columnHidden(c)); });
    refuse();
}

void Range::setHidden(bool hidden) const
{
    Worksheet& sheet = checkedSheet();
    for (const Area& a : m_areas) {
        // Every area must be whole rows or whole columns. An area that is neither throws, and the
        // areas handled before it keep their change.
        if (a.isEntireRows())
            sheet.setRowsHidden(a.top, a.bottom, hidden);
        else if (a.isEntireColumns())
            sheet.setColumnsHidden(a.left, a.right, hidden);
        else
            refuse();
    }
}

Variant Range::OutlineLevel() const
{
    const Worksheet& sheet = checkedSheet();
    const Area& a = area();
    if (a.isEntireRows())
        return common(
            a.top, a.bottom, sheet.store().rowCount(), [&](int r) { return Variant(sheet.rowOutlineLevel(r)); });
    if (a.isEntireColumns())
        return common(
            a.left, a.right, sheet.store().columnCount(), [&](int c) { return Variant(sheet.columnOutlineLevel(c)); });
    refuse();
}

void Range::setOutlineLevel(int level) const
{
    Worksheet& sheet = checkedSheet();
    for (const Area& a : m_areas) {
        if (a.isEntireRows())
            sheet.setRowOutlineLevel(a.top, a.bottom, level);
        else if (a.isEntireColumns())
            sheet.setColumnOutlineLevel(a.left, a.right, level);
        else
            refuse();
    }
}

void Range::Insert(const Variant& shift, const Variant&) const
{
    Worksheet& sheet = checkedSheet();
    // Only a single-area range can be inserted.
    if (m_areas.size() != 1)
        refuse();
    const Area& a = area();
    // Whole rows and whole columns shift across the entire sheet and ignore Shift; a plain block
    // shifts only the cells between its own columns or rows.
    if (a.isEntireRows())
        sheet.shiftRows(a.top, a.rowCount());
    else if (a.isEntireColumns())
        sheet.shiftColumns(a.left, a.columnCount());
    else if (shiftOf(shift, a, true) == xlShiftDown)
        sheet.shiftRows(a.top, a.rowCount(), a.left, a.right);
    else if (shiftOf(shift, a, true) == xlToRight)
        sheet.shiftColumns(a.left, a.columnCount(), a.top, a.bottom);
    else
        refuse();
}

void Range::Delete(const Variant& shift) const
{
    Worksheet& sheet = checkedSheet();
    // Areas from the bottom (right) up, so that each keeps its place while the others go.
    std::vector<Area> areas = m_areas;
    // With areas A1:B2 and C5:D6, C5:D6 goes first; areas that start on the same row go from right
    // to left.
    std::sort(areas.begin(), areas.end(),
        [](const Area& x, const Area& y) { return x.top != y.top ? x.top > y.top : x.left > y.left; });
    for (const Area& a : areas) {
        if (a.isEntireRows())
            sheet.shiftRows(a.top, -a.rowCount());
        else if (a.isEntireColumns())
            sheet.shiftColumns(a.left, -a.columnCount());
        else if (shiftOf(shift, a, false) == xlShiftUp)
            sheet.shiftRows(a.top, -a.rowCount(), a.left, a.right);
        else if (shiftOf(shift, a, false) == xlToLeft)
            sheet.shiftColumns(a.left, -a.columnCount(), a.top, a.bottom);
        else
            refuse();
    }
}

void Range::Sort(const Range& key1, int order1, const std::optional<Range>& key2, int order2,
    const std::optional<Range>& key3, int order3, int header) const
{
    Worksheet& sheet = checkedSheet();
    const Area& a = area();
    std::vector<std::pair<int, bool>> keys;
    auto add = [&](const Range& key, int order) {
        // A key must be on this range's sheet, and its column must lie within the area; the key's
        // Column is passed as an absolute sheet column.
        if (key.sheet() != m_sheet || key.Column() < a.left || key.Column() > a.right)
            refuse();
        if (order != xlAscending && order != xlDescending)
            refuse();
        // Each key is stored as its column plus true for ascending, in the order key1, key2, key3.
        keys.emplace_back(key.Column(), order == xlAscending);
    };
    add(key1, order1);
    if (key2)
        add(*key2, order2);
    if (key3)
        add(*key3, order3);
    // Only header == xlYes passes true to sortRows; any other header value passes false.
    sheet.sortRows(a, keys, header == xlYes);
}

}  // namespace xl
