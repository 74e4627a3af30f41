#pragma once
// One border line of a Range (Range::Borders(index)): an outer edge (xlEdgeLeft, xlEdgeTop, xlEdgeBottom,
// xlEdgeRight) of the whole range, the lines between its cells (xlInsideVertical,
// xlInsideHorizontal), or a diagonal of every cell.
// LineStyle: xlContinuous, xlDash, xlDot, xlDouble, or xlLineStyleNone (0 also removes the line);
// Weight: xlHairline, xlThin, xlMedium, xlThick; ColorIndex as for fonts. Another value raises 1004.
// A line that is not drawn reads LineStyle xlLineStyleNone; reads over cells that differ give Null.

#include "xl/Range.h"

namespace xl {

class Border {
public:
    Border(Range range, int index)
        : m_range(std::move(range))
        , m_index(index)
    {
    }

    value::Variant LineStyle() const;
    void setLineStyle(int style) const;
    value::Variant Weight() const;
    void setWeight(int weight) const;
    value::Variant Color() const;
    void setColor(int color) const;
    value::Variant ColorIndex() const;
    void setColorIndex(int index) const;

private:
    Range m_range;
    int m_index;
};

}  // namespace xl
