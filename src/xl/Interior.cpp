/*
 * Reads and writes the fill of every area of a range through the sheet. Each read hands the sheet
 * a lambda that picks one field from a cell's format, and each write sends one format property
 * with its value as a double. Colour indexes are mapped to and from the palette.
 */
#include "xl/Interior.h"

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

}  // namespace

Variant Interior::Color() const
{
    return m_range.Parent()->formatProperty(
        m_range.areas(), [](const CellFormat& f) { return Variant(f.interiorColor); });
}

void Interior::setColor(int color) const
{
    // Only 24-bit RGB values 0 to 0xFFFFFF are accepted.
    if (color < 0 || color > 0xFFFFFF)
        refuse();
    m_range.Parent()->changeFormat(m_range.areas(), {FormatProperty::InteriorColor, double(color)});
}

Variant Interior::ColorIndex() const
{
    return m_range.Parent()->formatProperty(m_range.areas(), [](const CellFormat& f) {
        // A cell with pattern xlPatternNone reads xlColorIndexNone whatever colour it stores.
        return Variant(f.interiorPattern == xlPatternNone ? xlColorIndexNone : paletteIndex(f.interiorColor));
    });
}

void Interior::setColorIndex(int index) const
{
    // Both xlColorIndexNone and xlColorIndexAutomatic remove the fill rather than set a colour.
    if (index == xlColorIndexNone || index == xlColorIndexAutomatic) {
        setPattern(xlPatternNone);
        return;
    }
    if (index < 1 || index > 56)
        refuse();
    // The palette colour goes through setColor, so it is stored like any other colour.
    setColor(paletteColor(index));
}

Variant Interior::Pattern() const
{
    return m_range.Parent()->formatProperty(
        m_range.areas(), [](const CellFormat& f) { return Variant(f.interiorPattern); });
}

void Interior::setPattern(int pattern) const
{
    // xlAutomatic is stored as xlSolid, so Pattern never reads it back.
    if (pattern == xlAutomatic)
        pattern = xlSolid;
    if (pattern != xlSolid && pattern != xlPatternNone)
        refuse();
    m_range.Parent()->changeFormat(m_range.areas(), {FormatProperty::InteriorPattern, double(pattern)});
}

}  // namespace xl
