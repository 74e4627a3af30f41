#pragma once
// Font of a Range: reads give the common value of the range's cells (Null when they differ),
// writes change every cell, and whole rows, columns or the sheet as the range covers them.
// Colours: Color is a colour value (red + 256 * green + 65536 * blue); ColorIndex an index of the
// standard palette (1 to 56) or xlColorIndexAutomatic.

#include "xl/Range.h"

namespace xl {

class Font {
public:
    explicit Font(Range range)
        : m_range(std::move(range))
    {
    }

    value::Variant Name() const;
    void setName(const QString& name) const;
    value::Variant Size() const;
    void setSize(double points) const; // Error 1004 outside 1 to 409
    value::Variant Bold() const;
    void setBold(bool bold) const;
    value::Variant Italic() const;
    void setItalic(bool italic) const;
    // xlUnderlineStyleNone, xlUnderlineStyleSingle or xlUnderlineStyleDouble (True reads as single).
    value::Variant Underline() const;
    void setUnderline(const value::Variant& underline) const;
    value::Variant Strikethrough() const;
    void setStrikethrough(bool on) const;
    value::Variant Superscript() const;
    void setSuperscript(bool on) const; // turns Subscript off
    value::Variant Subscript() const;
    void setSubscript(bool on) const; // turns Superscript off
    value::Variant OutlineFont() const;
    void setOutlineFont(bool on) const;
    value::Variant Shadow() const;
    void setShadow(bool on) const;
    // An automatic colour reads as 0 (black).
    value::Variant Color() const;
    void setColor(int color) const;
    value::Variant ColorIndex() const;
    void setColorIndex(int index) const; // 1 to 56 or xlColorIndexAutomatic, else Error 1004

private:
    Range m_range;
};

}  // namespace xl
