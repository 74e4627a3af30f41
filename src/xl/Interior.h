#pragma once
// Fill of a Range. A cell without fill reads Color 16777215 (white) and Pattern xlPatternNone;
// setting a colour gives a solid fill, setting the pattern xlPatternNone removes the fill.

#include "xl/Range.h"

namespace xl {

class Interior {
public:
    explicit Interior(Range range)
        : m_range(std::move(range))
    {
    }

    value::Variant Color() const;
    void setColor(int color) const;
    // The palette index nearest to the colour, xlColorIndexNone without fill.
    value::Variant ColorIndex() const;
    void setColorIndex(int index) const; // 1 to 56, or xlColorIndexNone; else Error 1004
    value::Variant Pattern() const;
    void setPattern(int pattern) const; // xlSolid or xlPatternNone; else Error 1004

private:
    Range m_range;
};

}  // namespace xl
