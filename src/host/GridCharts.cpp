/*
 * Places each chart of the sheet once for every row pane it reaches and then paints and hit-tests
 * from that list alone. A chart's Left, Top, Width and Height in points become axis pixels through
 * GridAxis::pixelAt() and then viewport coordinates through the layout's place(), so a chart
 * spanning the freeze line gives two entries, the frozen one first.
 */
#include "host/GridCharts.h"

#include "host/ChartPainter.h"
#include "xl/ChartObject.h"
#include "xl/ChartObjects.h"
#include "xl/Worksheet.h"

#include <QPainter>

namespace host {

GridCharts::GridCharts(const xl::Worksheet& sheet, const GridLayout& layout)
    : m_sheet(sheet)
{
    const GridAxis& columns = layout.columnAxis();
    const GridAxis& rows = layout.rowAxis();
    for (const auto& chart : sheet.ChartObjects().items()) {
        // Columns have no frozen part, so they are placed once with false; a chart outside the
        // shown columns is dropped.
        const auto across = layout.columns().place(
            columns, columns.pixelAt(chart->Left()), columns.pixelAt(chart->Left() + chart->Width()), false);
        if (!across)
            continue;
        // The frozen pane comes first, so for the same chart the scrolled entry is later in the
        // list and is on top.
        for (bool frozen : {true, false}) {
            const QRect pane = layout.paneRect(frozen);
            const auto down = layout.rows().place(
                rows, rows.pixelAt(chart->Top()), rows.pixelAt(chart->Top() + chart->Height()), frozen);
            // A pane with no height, as when no rows are frozen, takes no chart.
            if (pane.isEmpty() || !down)
                continue;
            // QRect corners are inclusive, so the end pixels are made inclusive by subtracting 1;
            // e.g. 10 to 110 gives a width of 100.
            const QRect rect(QPoint(across->first, down->first), QPoint(across->second - 1, down->second - 1));
            if (rect.intersects(pane))
                m_placed.push_back({chart, rect, pane});
        }
    }
}

void GridCharts::paint(QPainter& painter, const xl::ChartObject* selected) const
{
    for (const Placed& one : m_placed) {
        painter.save();
        // Clipping to the pane keeps the part of a chart in the other pane from painting over it.
        painter.setClipRect(one.pane);
        paintChart(painter, m_sheet, one.chart->Chart(), one.rect);
        if (one.chart.get() == selected)
            paintChartSelection(painter, one.rect);
        painter.restore();
    }
}

std::shared_ptr<xl::ChartObject> GridCharts::chartAt(QPoint point) const
{
    // Walking backwards finds the last painted chart first; the point must lie in both its pane
    // and its rect, so a part clipped away does not hit.
    for (auto it = m_placed.rbegin(); it != m_placed.rend(); ++it)
        if (it->pane.contains(point) && it->rect.contains(point))
            return it->chart;
    return nullptr;
}

}  // namespace host
