/*
 * Maps one border line of a range onto the cell sides that draw it, then reads or writes one
 * border attribute over those sides through the parent worksheet. targets turns the line index
 * into lists of areas, each paired with a side. read asks the worksheet about the first list,
 * while change sends one FormatChange per list. Each setter checks its argument before any change
 * and throws through refuse, so a rejected value leaves every cell as it was.
 */
#include "xl/Border.h"

#include "value/Error.h"
#include "xl/CellFormat.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace xl {

using value::Variant;

namespace {

// Throws the application-defined error for an unknown line index and for every rejected setter
// argument.
[[noreturn]] void refuse()
{
    throw value::Error(value::err::ApplicationDefined);
}

struct Target {
    std::vector<Area> areas;
    BorderSide side;
};

// The cell sides that make up one border line of the range.
std::vector<Target> targets(const Range& range, int index)
{
    std::vector<Target> out;
    // Empty lists are dropped, so an inside line of a range with no two columns (or rows) yields
    // no target at all.
    auto add = [&](std::vector<Area> areas, BorderSide side) {
        if (!areas.empty())
            out.push_back({std::move(areas), side});
    };
    std::vector<Area> a, b;
    switch (index) {
    case xlEdgeLeft:
        for (const Area& r : range.areas())
            a.push_back({r.top, r.left, r.bottom, r.left});
        add(a, BorderSide::Left);
        break;
    case xlEdgeTop:
        for (const Area& r : range.areas())
            a.push_back({r.top, r.left, r.top, r.right});
        add(a, BorderSide::Top);
        break;
    case xlEdgeBottom:
        for (const Area& r : range.areas())
            a.push_back({r.bottom, r.left, r.bottom, r.right});
        add(a, BorderSide::Bottom);
        break;
    case xlEdgeRight:
        for (const Area& r : range.areas())
            a.push_back({r.top, r.right, r.bottom, r.right});
        add(a, BorderSide::Right);
        break;
    // An inner vertical line is the right side of the cell to its left and the left side of the
    // cell to its right, so both sides are targeted. For columns 2 to 4, a covers columns 2 to 3
    // (Right) and b covers 3 to 4 (Left); a one-column area adds nothing.
    case xlInsideVertical:
        for (const Area& r : range.areas())
            if (r.columnCount() > 1) {
                a.push_back({r.top, r.left, r.bottom, r.right - 1});
                b.push_back({r.top, r.left + 1, r.bottom, r.right});
            }
        add(a, BorderSide::Right);
        add(b, BorderSide::Left);
        break;
    case xlInsideHorizontal:
        for (const Area& r : range.areas())
            if (r.rowCount() > 1) {
                a.push_back({r.top, r.left, r.bottom - 1, r.right});
                b.push_back({r.top + 1, r.left, r.bottom, r.right});
            }
        add(a, BorderSide::Bottom);
        add(b, BorderSide::Top);
        break;
    // Diagonals go in every cell, so the range's own areas are used unchanged.
    case xlDiagonalDown: add(range.areas(), BorderSide::DiagonalDown); break;
    case xlDiagonalUp: add(range.areas(), BorderSide::DiagonalUp); break;
    default: refuse();
    }
    return out;
}

Variant read(const Range& range, int index, const std::function<Variant(const BorderFormat&)>& get, const Variant& none)
{
    const auto lines = targets(range, index);
    // No target means the range has no such line, such as inside lines of one column, so the
    // caller's default comes back.
    if (lines.empty())
        return none;
    // Only the first target is read: for inside lines that is the Right or Bottom side, and the
    // Left or Top list is not consulted.
    const Target& t = lines.front();
    return range.Parent()->formatProperty(t.areas, [&](const CellFormat& f) { return get(f.border(t.side)); });
}

void change(const Range& range, int index, FormatProperty property, double number)
{
    for (const Target& t : targets(range, index)) {
        FormatChange c {property, number};
        c.side = t.side;
        range.Parent()->changeFormat(t.areas, c);
    }
}

}  // namespace

Variant Border::LineStyle() const
{
    return read(
        m_range, m_index, [](const BorderFormat& b) { return Variant(b.lineStyle); }, Variant(xlLineStyleNone));
}

void Border::setLineStyle(int style) const
{
    // Only the listed constants and numbers pass; anything else throws before any cell changes.
    static const int allowed[] = {0, xlContinuous, xlDash, xlDot, xlDouble, xlLineStyleNone, 4, 5, 13};
    if (std::find(std::begin(allowed), std::end(allowed), style) == std::end(allowed))
        refuse();
    change(m_range, m_index, FormatProperty::BorderLineStyle, style);
}

Variant Border::Weight() const
{
    return read(
        m_range, m_index, [](const BorderFormat& b) { return Variant(b.weight); }, Variant(xlThin));
}

void Border::setWeight(int weight) const
{
    if (weight != xlHairline && weight != xlThin && weight != xlMedium && weight != xlThick)
        refuse();
    change(m_range, m_index, FormatProperty::BorderWeight, weight);
}

Variant Border::Color() const
{
    return read(
        m_range, m_index, [](const BorderFormat& b) { return Variant(b.colorAutomatic ? 0 : b.color); }, Variant(0));
}

void Border::setColor(int color) const
{
    if (color < 0 || color > 0xFFFFFF)
        refuse();
    change(m_range, m_index, FormatProperty::BorderColor, color);
}

Variant Border::ColorIndex() const
{
    return read(
        m_range, m_index,
        [](const BorderFormat& b) { return Variant(b.colorAutomatic ? xlColorIndexAutomatic : paletteIndex(b.color)); },
        Variant(xlColorIndexAutomatic));
}

void Border::setColorIndex(int index) const
{
    // Automatic and none both store -1 as the color.
    if (index == xlColorIndexAutomatic || index == xlColorIndexNone) {
        change(m_range, m_index, FormatProperty::BorderColor, -1);
        return;
    }
    // Only palette positions 1 to 56 pass; paletteColor turns the position into the stored color.
    if (index < 1 || index > 56)
        refuse();
    change(m_range, m_index, FormatProperty::BorderColor, paletteColor(index));
}

}  // namespace xl
