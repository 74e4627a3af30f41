/*
 * Guards the chart's title and source data and derives its series. series() reads cell values of
 * the chart's own sheet to decide whether the first row names the series and the first column
 * holds categories, then gives one series per remaining column.
 */
#include "xl/Chart.h"

#include "value/Error.h"
#include "xl/ChartObject.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

namespace xl {

using value::Variant;

Chart::Title& Chart::ChartTitle()
{
    // ChartTitle refuses while HasTitle is False; chartTitle() reads the same title without this
    // check.
    if (!m_hasTitle)
        throw value::Error(value::err::ApplicationDefined);
    return m_title;
}

void Chart::SetSourceData(const Range& source)
{
    if (source.sheet() != m_parent.sheet())
        throw value::Error(value::err::ApplicationDefined);
    // Only the area is kept, and series() later reads it against the chart's sheet.
    m_source = source.area();
}

std::vector<Chart::Series> Chart::series() const
{
    const auto sheet = m_parent.sheet();
    if (!m_source || !sheet || !sheet->isAlive())
        return {};
    const Area s = *m_source;
    auto value = [&](int row, int column) { return sheet->cellValue(row, column); };
    // A one-row block cannot get a header row, nor a one-column block a category column, and the
    // loops below can only clear these flags. For example, A1:C4 with A1 empty keeps both: series
    // B and C take rows 2 to 4, with categories A2:A4.
    bool headerRow = s.rowCount() > 1;
    bool categoryColumn = s.columnCount() > 1;
    if (!value(s.top, s.left).isEmpty()) {
        for (int c = s.left; c <= s.right && headerRow; ++c)
            headerRow = value(s.top, c).isString();
        // The category test starts below the header row, so the header's text does not count.
        for (int r = s.top + (headerRow ? 1 : 0); r <= s.bottom && categoryColumn; ++r) {
            const Variant v = value(r, s.left);
            categoryColumn = v.isString() || v.kind() == Variant::Kind::Date;
        }
    }
    const int firstRow = s.top + (headerRow ? 1 : 0);
    const int firstColumn = s.left + (categoryColumn ? 1 : 0);
    std::vector<Series> out;
    for (int c = firstColumn; c <= s.right; ++c) {
        Series one;
        if (headerRow)
            one.name = Area::cell(s.top, c);
        if (categoryColumn && firstRow <= s.bottom)
            one.categories = Area {firstRow, s.left, s.bottom, s.left};
        one.values = Area {firstRow, c, std::max(firstRow, s.bottom), c};
        out.push_back(one);
    }
    return out;
}

}  // namespace xl
