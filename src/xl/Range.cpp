// Range: identity, addresses, positions and selection.

#include "xl/Range.h"

#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <cmath>
#include <limits>

namespace xl {

using value::Error;
namespace err = value::err;

// Traced for width 8.43: stored = trunc(64.01 / 7 × 256) / 256 = 9.140625, pixels = trunc((2340 +
// 18) / 256 × 7) = 64, points = 48.
double columnPoints(double width)
{
    // A hidden or zero-width column adds no points.
    if (width <= 0)
        return 0;
    const double stored = std::trunc((width * 7 + 5) / 7 * 256) / 256;
    const double pixels = std::trunc((256 * stored + std::trunc(128.0 / 7)) / 256 * 7);
    return pixels * 0.75;
}

Range::Range(std::shared_ptr<Worksheet> sheet, const Area& area)
    : m_sheet(std::move(sheet))
    , m_areas {area}
{
}

Range::Range(std::shared_ptr<Worksheet> sheet, std::vector<Area> areas)
    : m_sheet(std::move(sheet))
    , m_areas(std::move(areas))
{
    // A range with no areas is refused, since area() reads the first one.
    if (m_areas.empty())
        throw Error(err::ApplicationDefined);
}

// A range without a sheet raises 424, and checkAlive then checks that the sheet still belongs to
// an open workbook.
Worksheet& Range::checkedSheet() const
{
    if (!m_sheet)
        throw Error(err::ObjectVariableNotSet);
    m_sheet->checkAlive();
    return *m_sheet;
}

std::shared_ptr<Worksheet> Range::Parent() const
{
    checkedSheet();
    return m_sheet;
}

int Range::Count() const
{
    // The sum runs in long long so that rows × columns cannot overflow, and it is capped at the
    // largest int on return.
    long long total = 0;
    for (const Area& a : m_areas)
        total += m_counting == Counting::Rows ? a.rowCount()
            : m_counting == Counting::Columns ? a.columnCount()
                                              : static_cast<long long>(a.rowCount()) * a.columnCount();
    return total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(total);
}

QString Range::Address(bool rowAbsolute, bool columnAbsolute, int referenceStyle) const
{
    checkedSheet();
    // Any referenceStyle other than xlR1C1 writes A1.
    const Notation notation = referenceStyle == xlR1C1 ? Notation::R1C1 : Notation::A1;
    QStringList parts;
    for (const Area& a : m_areas)
        parts << formatArea(a, notation, rowAbsolute, columnAbsolute, 1, 1);
    return parts.join(',');
}

double Range::Left() const
{
    Worksheet& sheet = checkedSheet();
    double points = 0;
    // Left adds the drawn widths of all columns left of the first area; Top below does the same
    // with row heights.
    for (int c = 1; c < area().left; ++c)
        points += columnPoints(sheet.columnWidth(c));
    return points;
}

double Range::Top() const
{
    Worksheet& sheet = checkedSheet();
    double points = 0;
    for (int r = 1; r < area().top; ++r)
        points += sheet.rowHeight(r);
    return points;
}

double Range::Width() const
{
    Worksheet& sheet = checkedSheet();
    double points = 0;
    for (int c = area().left; c <= area().right; ++c)
        points += columnPoints(sheet.columnWidth(c));
    return points;
}

double Range::Height() const
{
    Worksheet& sheet = checkedSheet();
    double points = 0;
    for (int r = area().top; r <= area().bottom; ++r)
        points += sheet.rowHeight(r);
    return points;
}

Range Range::Cells(int row, int column) const
{
    checkedSheet();
    // Offsets count from the top-left cell, e.g. a range starting at B3 gives B4 for Cells(2, 1).
    return m_sheet->Cells(area().top + row - 1, area().left + column - 1);
}

Range Range::Rows() const
{
    checkedSheet();
    // The copy differs only in how Count counts; its areas are the same.
    Range rows = *this;
    rows.m_counting = Counting::Rows;
    return rows;
}

Range Range::Columns() const
{
    checkedSheet();
    Range columns = *this;
    columns.m_counting = Counting::Columns;
    return columns;
}

Range Range::Rows(int index) const
{
    checkedSheet();
    const Area& a = area();
    // The index may go beyond the area's rows as long as it stays on the sheet; the row keeps the
    // first area's columns.
    if (index < 1 || a.top + index - 1 > MaxRows)
        throw Error(err::ApplicationDefined);
    return Range(m_sheet, Area {a.top + index - 1, a.left, a.top + index - 1, a.right});
}

Range Range::Columns(int index) const
{
    checkedSheet();
    const Area& a = area();
    if (index < 1 || a.left + index - 1 > MaxColumns)
        throw Error(err::ApplicationDefined);
    return Range(m_sheet, Area {a.top, a.left + index - 1, a.bottom, a.left + index - 1});
}

Range Range::EntireRow() const
{
    checkedSheet();
    std::vector<Area> rows;
    // Each area becomes whole rows of its own, so the areas and their order are kept.
    for (const Area& a : m_areas)
        rows.push_back(Area::rows(a.top, a.bottom));
    return Range(m_sheet, rows);
}

Range Range::EntireColumn() const
{
    checkedSheet();
    std::vector<Area> columns;
    for (const Area& a : m_areas)
        columns.push_back(Area::columns(a.left, a.right));
    return Range(m_sheet, columns);
}

void Range::Select() const
{
    Worksheet& sheet = checkedSheet();
    const auto book = sheet.Parent();
    const auto application = book ? book->Parent() : nullptr;
    // Selecting needs an application whose active sheet is this range's sheet. The active chart is
    // cleared afterwards.
    if (!application || application->ActiveSheet() != m_sheet)
        throw Error(err::ApplicationDefined);
    sheet.setSelection(m_areas, area().top, area().left);
    application->setActiveChart(nullptr);
}

void Range::Activate() const
{
    Worksheet& sheet = checkedSheet();
    const auto book = sheet.Parent();
    const auto application = book ? book->Parent() : nullptr;
    if (!application || application->ActiveSheet() != m_sheet)
        throw Error(err::ApplicationDefined);
    bool inside = false;
    // When the top-left cell lies in any area of the current selection, that selection stays and
    // only the active cell moves; otherwise this range becomes the selection.
    for (const Area& a : sheet.selection())
        inside = inside || a.contains(area().top, area().left);
    if (inside)
        sheet.setSelection(sheet.selection(), area().top, area().left);
    else
        sheet.setSelection(m_areas, area().top, area().left);
    application->setActiveChart(nullptr);
}

}  // namespace xl
