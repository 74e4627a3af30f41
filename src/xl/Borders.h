#pragma once
// All edges and inner lines of a Range at once (Range::Borders()); one line is a Border (Border.h).
// Reads give the common value of the six lines, Null when they differ.

#include "xl/Border.h"

namespace xl {

class Borders {
public:
    explicit Borders(Range range)
        : m_range(std::move(range))
    {
    }

    Border Item(int index) const;
    value::Variant LineStyle() const;
    void setLineStyle(int style) const;
    value::Variant Weight() const;
    void setWeight(int weight) const;
    value::Variant ColorIndex() const;
    void setColorIndex(int index) const;

private:
    Range m_range;
};

}  // namespace xl
