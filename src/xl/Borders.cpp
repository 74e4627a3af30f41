#include "xl/Borders.h"

namespace xl {

using value::Variant;

namespace {

constexpr int Lines[] = {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlInsideVertical, xlInsideHorizontal};

// Whether the range has such a line: inner lines need two columns (rows).
bool hasLine(const Range& range, int index)
{
    for (const Area& a : range.areas())
        if ((index != xlInsideVertical || a.columnCount() > 1) && (index != xlInsideHorizontal || a.rowCount() > 1))
            return true;
    return false;
}

// The common value of the lines the range has, Null when they differ.
Variant common(const Range& range, Variant (Border::*get)() const)
{
    Variant result = (Border(range, Lines[0]).*get)();
    for (int index : Lines)
        if (hasLine(range, index) && !((Border(range, index).*get)() == result))
            return Variant::null();
    return result;
}

}  // namespace

Border Borders::Item(int index) const
{
    return m_range.Borders(index);
}

Variant Borders::LineStyle() const
{
    return common(m_range, &Border::LineStyle);
}

void Borders::setLineStyle(int style) const
{
    for (int index : Lines)
        Border(m_range, index).setLineStyle(style);
}

Variant Borders::Weight() const
{
    return common(m_range, &Border::Weight);
}

void Borders::setWeight(int weight) const
{
    for (int index : Lines)
        Border(m_range, index).setWeight(weight);
}

Variant Borders::ColorIndex() const
{
    return common(m_range, &Border::ColorIndex);
}

void Borders::setColorIndex(int index) const
{
    for (int line : Lines)
        Border(m_range, line).setColorIndex(index);
}

}  // namespace xl
