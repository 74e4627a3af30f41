// Range: number format, alignment, indent, wrapping, orientation and merging.

#include "xl/Range.h"

#include "value/Error.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace xl {

using value::Variant;

namespace {

// Every rejected argument in this file ends here, as an application-defined error thrown to the
// caller.
[[noreturn]] void refuse()
{
    throw value::Error(value::err::ApplicationDefined);
}

// Linear search over the braced list, used to check an enumeration argument against the values a
// setter accepts.
bool oneOf(int v, std::initializer_list<int> allowed)
{
    return std::find(allowed.begin(), allowed.end(), v) != allowed.end();
}

}  // namespace

xl::Font Range::Font() const
{
    // The returned sheet is unused; the call only runs checkedSheet before the Font object is
    // built over this range.
    checkedSheet();
    return xl::Font(*this);
}

xl::Interior Range::Interior() const
{
    checkedSheet();
    return xl::Interior(*this);
}

xl::Borders Range::Borders() const
{
    checkedSheet();
    return xl::Borders(*this);
}

xl::Border Range::Borders(int index) const
{
    checkedSheet();
    // Valid indexes form one span from xlDiagonalDown to xlInsideHorizontal; anything outside it
    // is refused before a Border is made.
    if (index < xlDiagonalDown || index > xlInsideHorizontal)
        refuse();
    return xl::Border(*this, index);
}

Variant Range::NumberFormat() const
{
    // formatProperty receives all areas and a reader for one field of CellFormat; every getter
    // below follows this pattern.
    return checkedSheet().formatProperty(m_areas, [](const CellFormat& f) { return Variant(f.numberFormat); });
}

void Range::setNumberFormat(const QString& format) const
{
    // An empty string is stored as "General", so setting an empty format resets the cells rather
    // than storing empty text.
    checkedSheet().changeFormat(
        m_areas, {FormatProperty::NumberFormat, 0, format.isEmpty() ? QStringLiteral("General") : format});
}

Variant Range::HorizontalAlignment() const
{
    return checkedSheet().formatProperty(m_areas, [](const CellFormat& f) { return Variant(f.horizontalAlignment); });
}

void Range::setHorizontalAlignment(int alignment) const
{
    if (!oneOf(alignment,
            {xlGeneral, xlLeft, xlCenter, xlRight, xlFill, xlJustify, xlCenterAcrossSelection, xlDistributed}))
        refuse();
    checkedSheet().changeFormat(m_areas, {FormatProperty::HorizontalAlignment, double(alignment)});
}

Variant Range::VerticalAlignment() const
{
    return checkedSheet().formatProperty(m_areas, [](const CellFormat& f) { return Variant(f.verticalAlignment); });
}

void Range::setVerticalAlignment(int alignment) const
{
    if (!oneOf(alignment, {xlTop, xlCenter, xlBottom, xlJustify, xlDistributed}))
        refuse();
    checkedSheet().changeFormat(m_areas, {FormatProperty::VerticalAlignment, double(alignment)});
}

Variant Range::IndentLevel() const
{
    return checkedSheet().formatProperty(m_areas, [](const CellFormat& f) { return Variant(f.indentLevel); });
}

void Range::setIndentLevel(int level) const
{
    // Levels 0 through 250 are accepted; -1 or 251 raise the error.
    if (level < 0 || level > 250)
        refuse();
    checkedSheet().changeFormat(m_areas, {FormatProperty::IndentLevel, double(level)});
}

Variant Range::WrapText() const
{
    return checkedSheet().formatProperty(m_areas, [](const CellFormat& f) { return Variant(f.wrapText); });
}

void Range::setWrapText(bool wrap) const
{
    // Booleans travel in the change's numeric slot, 1.0 for true and 0.0 for false.
    checkedSheet().changeFormat(m_areas, {FormatProperty::WrapText, wrap ? 1.0 : 0.0});
}

Variant Range::ShrinkToFit() const
{
    return checkedSheet().formatProperty(m_areas, [](const CellFormat& f) { return Variant(f.shrinkToFit); });
}

void Range::setShrinkToFit(bool shrink) const
{
    checkedSheet().changeFormat(m_areas, {FormatProperty::ShrinkToFit, shrink ? 1.0 : 0.0});
}

Variant Range::Orientation() const
{
    // A stored angle of 0 is reported as xlHorizontal, so reading back after
    // setOrientation(xlHorizontal) gives the constant, not 0.
    return checkedSheet().formatProperty(
        m_areas, [](const CellFormat& f) { return Variant(f.orientation == 0 ? xlHorizontal : f.orientation); });
}

void Range::setOrientation(int orientation) const
{
    // xlHorizontal, xlUpward and xlDownward become 0, 90 and -90 degrees, and xlVertical is stored
    // as its own constant. Any other value is taken as degrees and must lie in -90..90, so 45 is
    // stored as 45 and 100 is refused.
    int degrees = orientation;
    if (orientation == xlHorizontal)
        degrees = 0;
    else if (orientation == xlUpward)
        degrees = 90;
    else if (orientation == xlDownward)
        degrees = -90;
    else if (orientation != xlVertical && (orientation < -90 || orientation > 90))
        refuse();
    checkedSheet().changeFormat(m_areas, {FormatProperty::Orientation, double(degrees)});
}

Variant Range::MergeCells() const
{
    const Worksheet& sheet = checkedSheet();
    bool some = false;
    bool all = true;
    // For each area, inside records whether some merged area contains it whole, and touches
    // records whether any merged area overlaps it.
    for (const Area& a : m_areas) {
        bool inside = false;
        bool touches = false;
        for (const Area& merged : sheet.mergedAreas()) {
            inside = inside || merged.contains(a);
            touches = touches || merged.intersects(a);
        }
        some = some || touches;
        all = all && inside;
    }
    // The result is true when every area is inside a merged area and null when at least one
    // overlaps a merge but not all are contained. Otherwise it is false; for example, one area
    // inside a merge plus one untouched area gives null.
    if (all)
        return Variant(true);
    return some ? Variant::null() : Variant(false);
}

void Range::setMergeCells(bool merge) const
{
    Worksheet& sheet = checkedSheet();
    // Each area is merged or unmerged on its own, so a multi-area range gives one merge per area.
    for (const Area& a : m_areas) {
        if (merge)
            sheet.merge(a);
        else
            sheet.unmerge(a);
    }
}

}  // namespace xl
