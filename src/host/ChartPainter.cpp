#include "host/ChartPainter.h"

#include "value/Conversions.h"
#include "xl/Chart.h"
#include "xl/Worksheet.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace host {

namespace {

const QColor SeriesColors[] = {QColor(0x1F, 0x4E, 0x9A), QColor(0xC0, 0x50, 0x20), QColor(0x3A, 0x8A, 0x3A),
    QColor(0x80, 0x40, 0xA0)};

}  // namespace

void paintChart(QPainter& painter, const xl::Worksheet& sheet, const xl::Chart& chart, const QRectF& place)
{
    const std::vector<xl::Chart::Series> series = chart.series();
    painter.save();
    painter.setClipRect(place);
    painter.fillRect(place, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPointSizeF(9);
    painter.setFont(font);
    const double line = painter.fontMetrics().height();
    QRectF plot = place.adjusted(line * 4, line * (chart.HasTitle() ? 2.5 : 1), -line, -line * 3);
    if (chart.HasTitle()) {
        QFont bold = font;
        bold.setBold(true);
        bold.setPointSizeF(11);
        painter.setFont(bold);
        painter.drawText(QRectF(place.left(), place.top() + line * 0.5, place.width(), line * 1.5), Qt::AlignCenter,
            chart.chartTitle().Text());
        painter.setFont(font);
    }

    // The values of each series, and their range.
    std::vector<std::vector<double>> values;
    double low = 0;
    double high = 0;
    for (const xl::Chart::Series& one : series) {
        std::vector<double>& row = values.emplace_back();
        for (int r = one.values.top; r <= one.values.bottom; ++r) {
            const value::Variant v = sheet.cellValue(r, one.values.left);
            const double x = v.isNumber() ? value::CDbl(v) : std::nan("");
            row.push_back(x);
            if (!std::isnan(x))
                low = std::min(low, x), high = std::max(high, x);
        }
    }
    if (high <= low)
        high = low + 1;
    const auto yOf = [&](double x) { return plot.bottom() - (x - low) / (high - low) * plot.height(); };

    // Value axis: five steps with their labels.
    painter.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
    for (int step = 0; step <= 4; ++step) {
        const double x = low + (high - low) * step / 4;
        const double y = yOf(x);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.save();
        painter.setPen(Qt::black);
        painter.drawText(QRectF(place.left(), y - line / 2, line * 3.8, line), Qt::AlignRight | Qt::AlignVCenter,
            QString::number(std::lround(x)));
        painter.restore();
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // Lines, the categories at the ends and the legend.
    std::size_t points = 0;
    for (const auto& row : values)
        points = std::max(points, row.size());
    const auto xOf = [&](std::size_t i) {
        return points <= 1 ? plot.center().x() : plot.left() + plot.width() * double(i) / double(points - 1);
    };
    double legendX = plot.left();
    for (std::size_t s = 0; s < series.size(); ++s) {
        const QColor color = SeriesColors[s % std::size(SeriesColors)];
        QPainterPath path;
        bool drawing = false;
        for (std::size_t i = 0; i < values[s].size(); ++i) {
            if (std::isnan(values[s][i])) {
                drawing = false;
                continue;
            }
            const QPointF at(xOf(i), yOf(values[s][i]));
            drawing ? path.lineTo(at) : path.moveTo(at);
            drawing = true;
        }
        painter.setPen(QPen(color, 2));
        painter.drawPath(path);
        const QString name = series[s].name ? sheet.cellText(series[s].name->top, series[s].name->left)
                                            : QStringLiteral("Reihe %1").arg(s + 1);
        const double y = place.bottom() - line * 1.2;
        painter.drawLine(QPointF(legendX, y), QPointF(legendX + line * 1.5, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legendX + line * 2, y + line / 3), name);
        legendX += line * 3 + painter.fontMetrics().horizontalAdvance(name);
    }
    if (!series.empty() && series.front().categories && points > 0) {
        const xl::Area& categories = *series.front().categories;
        painter.setPen(Qt::black);
        const QString first = sheet.cellText(categories.top, categories.left);
        const QString last = sheet.cellText(categories.bottom, categories.left);
        painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width() / 2, line), Qt::AlignLeft, first);
        painter.drawText(QRectF(plot.center().x(), plot.bottom() + 2, plot.width() / 2, line), Qt::AlignRight, last);
    }
    painter.restore();
}

}  // namespace host
