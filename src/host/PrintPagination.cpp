/*
 * Splits a worksheet's printed area into row and column bands that fit the page room, then numbers
 * the pages those bands form. The constructor settles the area, the print titles and the manual
 * breaks, then searches for the zoom. At each trial zoom, layOut scales the room and calls bands
 * once per axis, which fills each band greedily, line by line. The last layout laid out becomes
 * the pages, and extent and lineAt turn line sizes into pixel totals and back.
 */
#include "host/PrintPagination.h"

#include "xl/ChartObject.h"
#include "xl/ChartObjects.h"
#include "xl/HPageBreaks.h"
#include "xl/PageSetup.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace host {

PrintPagination::PrintPagination(
    const xl::Worksheet& sheet, const GridAxis& rows, const GridAxis& columns, QSize room, double pixelsPerPoint)
    : m_rows(rows)
    , m_columns(columns)
    , m_room(room)
    , m_area(sheet.UsedRange().area())
{
    // Chart positions are in points; scaled to the axes' pixels, each chart's corners widen the
    // area to the lines holding them, so a chart beyond the used cells still prints.
    for (const auto& chart : sheet.ChartObjects().items()) {
        m_area.top = std::min(m_area.top, lineAt(rows, chart->Top() * pixelsPerPoint));
        m_area.left = std::min(m_area.left, lineAt(columns, chart->Left() * pixelsPerPoint));
        m_area.bottom = std::max(m_area.bottom, lineAt(rows, (chart->Top() + chart->Height()) * pixelsPerPoint));
        m_area.right = std::max(m_area.right, lineAt(columns, (chart->Left() + chart->Width()) * pixelsPerPoint));
    }
    const xl::PageSetup& setup = sheet.PageSetup();
    if (const auto printArea = setup.printArea()) {
        // Whole columns (rows) print as far as the used range reaches.
        const xl::Area used = m_area;
        m_area = *printArea;
        // A print area spanning rows 1 to MaxRows means whole columns; it takes the rows of the
        // used range as widened above.
        if (m_area.top == 1 && m_area.bottom == xl::MaxRows) {
            m_area.top = used.top;
            m_area.bottom = used.bottom;
        }
        if (m_area.left == 1 && m_area.right == xl::MaxColumns) {
            m_area.left = used.left;
            m_area.right = used.right;
        }
    }
    m_titleRows = {setup.printTitleFirstRow(), setup.printTitleLastRow()};
    m_titleColumns = {setup.printTitleFirstColumn(), setup.printTitleLastColumn()};
    m_breaks = sheet.HPageBreaks().rows();
    Bands laidOut;
    // The largest zoom up to `high` that fits: the page counts only grow as the zoom grows, and a
    // page whose print titles leave no room for a line of its own is laid out smaller.
    const auto largestFitting = [&](int high, bool withBreaks, const auto& fits) {
        // The upper bound is tried first, so a layout that fits keeps the asked zoom; otherwise
        // bisection moves low up to zooms that fit and high down to ones that do not. With 100
        // failing: 55 fits, so low is 55; 77 fails, so high is 77; this goes on until they differ
        // by 1.
        laidOut = layOut(high, withBreaks);
        if (fits(laidOut))
            return high;
        int low = 10;
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (fits(layOut(middle, withBreaks)) ? low : high) = middle;
        }
        // laidOut last held a trial layout, so it is laid out again at the chosen zoom.
        laidOut = layOut(low, withBreaks);
        return low;
    };
    if (setup.zoomPercent() > 0) {
        m_zoom = largestFitting(setup.zoomPercent(), true, [](const auto& bands) { return !bands.overflow; });
    } else {
        // Fitting ignores manual breaks; a fitWide or fitTall of 0 leaves that direction
        // unlimited.
        m_zoom = largestFitting(100, false, [&](const auto& bands) {
            return !bands.overflow && (setup.fitWide() == 0 || int(bands.columns.size()) <= setup.fitWide())
                && (setup.fitTall() == 0 || int(bands.rows.size()) <= setup.fitTall());
        });
    }
    // Columns outer and rows inner: numbers run down a column of bands before moving over.
    int number = 0;
    for (const PrintBand& columnBand : laidOut.columns)
        for (const PrintBand& rowBand : laidOut.rows)
            m_pages.push_back({rowBand, columnBand, ++number});
}

int PrintPagination::extent(const GridAxis& axis, int first, int last)
{
    int total = 0;
    for (int i = std::max(first, 1); i <= last; ++i)
        total += axis.size(i);
    return total;
}

int PrintPagination::lineAt(const GridAxis& axis, double pixel)
{
    int line = 1;
    for (double at = axis.size(1); at < pixel && line < axis.limit(); at += axis.size(line))
        ++line;
    return line;
}

PrintPagination::Bands PrintPagination::layOut(int zoom, bool withBreaks) const
{
    // At zoom 50, a room of 600 pixels holds 1200 pixels of the sheet at 100 %.
    const auto room = [&](int pixels) { return int(pixels * 100.0 / zoom); };
    static const std::vector<int> none;
    Bands result;
    // Both axes set the one overflow flag, and only the row bands see the manual breaks.
    result.rows = bands(m_rows, m_area.top, m_area.bottom, m_titleRows, room(m_room.height()),
        withBreaks ? m_breaks : none, result.overflow);
    result.columns
        = bands(m_columns, m_area.left, m_area.right, m_titleColumns, room(m_room.width()), none, result.overflow);
    return result;
}

std::vector<PrintBand> PrintPagination::bands(const GridAxis& axis, int first, int last, std::pair<int, int> titles,
    int room, const std::vector<int>& breaks, bool& overflow) const
{
    const int titleSize = titles.first > 0 ? extent(axis, titles.first, titles.second) : 0;
    std::vector<PrintBand> result;
    int at = first;
    while (at <= last) {
        // Print titles are repeated whatever their width; a line that does not fit beside them
        // overflows the page.
        PrintBand band {at, at, titles.first > 0 && at > titles.second};
        // Only bands starting after the last title line lose room to the titles: with a room of
        // 100 and titles of 30, such a band holds 70.
        const int free = room - (band.titles ? titleSize : 0);
        int used = axis.size(at);
        // The first line is taken even when it does not fit, so the loop always advances; a hidden
        // line of size 0 never overflows.
        if (used > free && used > 0)
            overflow = true;
        while (band.last < last) {
            const int next = band.last + 1;
            const int size = axis.size(next);
            // binary_search expects the breaks in ascending order; a break at a line makes that
            // line start the next band.
            if (used + size > free || std::binary_search(breaks.begin(), breaks.end(), next))
                break;
            used += size;
            band.last = next;
        }
        result.push_back(band);
        at = band.last + 1;
    }
    // An area with first past last yields no bands, yet one band of line first is still returned.
    if (result.empty())
        result.push_back({first, first, false});
    return result;
}

}  // namespace host
