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
    for (const auto& chart : sheet.ChartObjects().items()) {
        m_area.top = std::min(m_area.top, lineAt(rows, chart->Top() * pixelsPerPoint));
        m_area.left = std::min(m_area.left, lineAt(columns, chart->Left() * pixelsPerPoint));
        m_area.bottom = std::max(m_area.bottom, lineAt(rows, (chart->Top() + chart->Height()) * pixelsPerPoint));
        m_area.right = std::max(m_area.right, lineAt(columns, (chart->Left() + chart->Width()) * pixelsPerPoint));
    }
    const xl::PageSetup& setup = sheet.PageSetup();
    m_titleRows = {setup.printTitleFirstRow(), setup.printTitleLastRow()};
    m_titleColumns = {setup.printTitleFirstColumn(), setup.printTitleLastColumn()};
    m_breaks = sheet.HPageBreaks().rows();
    std::pair<std::vector<PrintBand>, std::vector<PrintBand>> laidOut;
    if (setup.zoomPercent() > 0) {
        m_zoom = setup.zoomPercent();
        laidOut = layOut(m_zoom, true);
    } else {
        // The largest zoom that fits: the page counts only grow as the zoom grows.
        const auto fits = [&](const auto& bands) {
            return (setup.fitWide() == 0 || int(bands.second.size()) <= setup.fitWide())
                && (setup.fitTall() == 0 || int(bands.first.size()) <= setup.fitTall());
        };
        int low = 10;
        int high = 100;
        laidOut = layOut(high, false);
        if (!fits(laidOut)) {
            while (high - low > 1) {
                const int middle = (low + high) / 2;
                (fits(layOut(middle, false)) ? low : high) = middle;
            }
            high = low;
            laidOut = layOut(low, false);
        }
        m_zoom = high;
    }
    int number = 0;
    for (const PrintBand& columnBand : laidOut.second)
        for (const PrintBand& rowBand : laidOut.first)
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

std::pair<std::vector<PrintBand>, std::vector<PrintBand>> PrintPagination::layOut(int zoom, bool withBreaks) const
{
    const auto room = [&](int pixels) { return int(pixels * 100.0 / zoom); };
    static const std::vector<int> none;
    return {bands(m_rows, m_area.top, m_area.bottom, m_titleRows, room(m_room.height()), withBreaks ? m_breaks : none),
        bands(m_columns, m_area.left, m_area.right, m_titleColumns, room(m_room.width()), none)};
}

std::vector<PrintBand> PrintPagination::bands(const GridAxis& axis, int first, int last, std::pair<int, int> titles,
    int room, const std::vector<int>& breaks) const
{
    const int titleSize = titles.first > 0 ? extent(axis, titles.first, titles.second) : 0;
    std::vector<PrintBand> result;
    int at = first;
    while (at <= last) {
        PrintBand band {at, at, titles.first > 0 && at > titles.second && titleSize < room / 2};
        const int free = room - (band.titles ? titleSize : 0);
        int used = axis.size(at);
        while (band.last < last) {
            const int next = band.last + 1;
            const int size = axis.size(next);
            if (used + size > free || std::binary_search(breaks.begin(), breaks.end(), next))
                break;
            used += size;
            band.last = next;
        }
        result.push_back(band);
        at = band.last + 1;
    }
    if (result.empty())
        result.push_back({first, first, false});
    return result;
}

}  // namespace host
