/*
 * Reads and writes the font of a Range through its sheet. Each getter asks formatProperty for one
 * FontFormat field over all of the range's areas. Each setter checks its value and hands
 * changeFormat a FormatProperty carrying a number, or a text for the name. A refused value raises
 * Error 1004 before anything changes. Colours go through paletteIndex and paletteColor, and -1
 * stands for automatic.
 */
#include "xl/Font.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/CellFormat.h"
#include "xl/Worksheet.h"

namespace xl {

using value::Variant;

namespace {

[[noreturn]] void refuse()
{
    throw value::Error(value::err::ApplicationDefined);
}

// Adapts a FontFormat getter to the CellFormat callback that formatProperty expects; combining the
// cells' values is left to the sheet.
Variant read(const Range& range, const std::function<Variant(const FontFormat&)>& get)
{
    return range.Parent()->formatProperty(range.areas(), [&](const CellFormat& f) { return get(f.font); });
}

// Booleans, sizes, styles and colours travel as the number; the text is used only for FontName.
void change(const Range& range, FormatProperty property, double number, const QString& text = {})
{
    range.Parent()->changeFormat(range.areas(), {property, number, text});
}

}  // namespace

Variant Font::Name() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.name); });
}

void Font::setName(const QString& name) const
{
    // Blank or whitespace-only names are refused, but any other name is stored untrimmed.
    if (name.trimmed().isEmpty())
        refuse();
    change(m_range, FormatProperty::FontName, 0, name);
}

Variant Font::Size() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.size); });
}

void Font::setSize(double points) const
{
    // The negated test also refuses NaN, because every comparison with NaN is false.
    if (!(points >= 1 && points <= 409))
        refuse();
    change(m_range, FormatProperty::FontSize, points);
}

Variant Font::Bold() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.bold); });
}
void Font::setBold(bool bold) const
{
    // The bool arrives as the number 1 or 0.
    change(m_range, FormatProperty::FontBold, bold);
}

Variant Font::Italic() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.italic); });
}
void Font::setItalic(bool italic) const
{
    change(m_range, FormatProperty::FontItalic, italic);
}

Variant Font::Underline() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.underline); });
}

void Font::setUnderline(const Variant& underline) const
{
    int style;
    // True maps to single and False to none; any kind that is neither Boolean nor number is
    // refused.
    if (underline.kind() == Variant::Kind::Boolean) {
        style = underline.boolValue() ? xlUnderlineStyleSingle : xlUnderlineStyleNone;
    } else {
        if (!underline.isNumber())
            refuse();
        // Only None, Single, Double and the two accounting styles 4 and 5 pass the check below.
        style = value::CLng(underline);
        // Single and double, also in their accounting forms (4, 5).
        if (style != xlUnderlineStyleNone && style != xlUnderlineStyleSingle && style != xlUnderlineStyleDouble
            && style != 4 && style != 5)
            refuse();
    }
    change(m_range, FormatProperty::FontUnderline, style);
}

Variant Font::Strikethrough() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.strikethrough); });
}
void Font::setStrikethrough(bool on) const
{
    change(m_range, FormatProperty::FontStrikethrough, on);
}

Variant Font::Superscript() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.superscript); });
}
void Font::setSuperscript(bool on) const
{
    change(m_range, FormatProperty::FontSuperscript, on);
}

Variant Font::Subscript() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.subscript); });
}
void Font::setSubscript(bool on) const
{
    change(m_range, FormatProperty::FontSubscript, on);
}

Variant Font::OutlineFont() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.outlineFont); });
}
void Font::setOutlineFont(bool on) const
{
    change(m_range, FormatProperty::FontOutline, on);
}

Variant Font::Shadow() const
{
    return read(m_range, [](const FontFormat& f) { return Variant(f.shadow); });
}
void Font::setShadow(bool on) const
{
    change(m_range, FormatProperty::FontShadow, on);
}

Variant Font::Color() const
{
    // Automatic reads as 0, the same as black, so only ColorIndex tells the two apart.
    return read(m_range, [](const FontFormat& f) { return Variant(f.colorAutomatic ? 0 : f.color); });
}

void Font::setColor(int color) const
{
    // Limits the value to 24 bits; for example, red 255 with green 128 is 255 + 256 * 128 = 33023.
    if (color < 0 || color > 0xFFFFFF)
        refuse();
    change(m_range, FormatProperty::FontColor, color);
}

Variant Font::ColorIndex() const
{
    return read(m_range,
        [](const FontFormat& f) { return Variant(f.colorAutomatic ? xlColorIndexAutomatic : paletteIndex(f.color)); });
}

void Font::setColorIndex(int index) const
{
    if (index == xlColorIndexAutomatic) {
        // -1 marks automatic; setColor can never pass it because it refuses negative values.
        change(m_range, FormatProperty::FontColor, -1);
        return;
    }
    // Anything other than automatic must be a palette index from 1 to 56.
    if (index < 1 || index > 56)
        refuse();
    change(m_range, FormatProperty::FontColor, paletteColor(index));
}

}  // namespace xl
