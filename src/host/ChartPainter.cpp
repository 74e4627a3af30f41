/*
 * Paints a chart of a sheet as lines over categories. paintChart reads each series' values from
 * the sheet and derives a value scale on round steps through valueScale and niceStep. It then
 * carves a plot out of the place, leaving room for value labels, title, category labels and
 * legend. Grid lines and value labels, category ticks and labels, each series' path and its legend
 * entry follow in that order. categoriesOf spaces categories across the plot, by time when all are
 * dates.
 */
#include "host/ChartPainter.h"

#include "value/Conversions.h"
#include "value/Format.h"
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
const QColor GridLineColor(0xD0, 0xD0, 0xD0);
const QColor SelectionColor(0x33, 0x66, 0xCC);

// Rounds range / steps up to 1, 2, 2.5, 5 or 10 times a power of ten. Range 37 in 5 steps gives
// raw 7.4, magnitude 1, factor 10, so step 10. Range 0.9 gives raw 0.18, magnitude 0.1, factor 2,
// so step 0.2. The range must be positive for log10; valueScale sees to that.
double niceStep(double range, int steps)
{
    const double raw = range / steps;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double residual = raw / magnitude;
    const double factor = residual <= 1 ? 1 : residual <= 2 ? 2 : residual <= 2.5 ? 2.5 : residual <= 5 ? 5 : 10;
    return factor * magnitude;
}

// The value axis: from low to high on round steps.
struct ValueScale {
    double low = 0;
    double high = 1;
    double step = 1;
};

// Example: values 40 to 100 start at 0, since 40 is below five sixths of 100, while 90 to 100 keep
// 90. Negative values mirror this: -100 to -40 ends at 0.
ValueScale valueScale(double least, double most)
{
    // Zero is on the axis unless the values lie close together on one side of it.
    if (least > 0 && least < most * 5 / 6)
        least = 0;
    if (most < 0 && most > least * 5 / 6)
        most = 0;
    // With no spread, as when every value is 0, the scale becomes 0 to 1.
    if (!(most > least)) {
        least = std::min(least, 0.0);
        most = least + 1;
    }
    ValueScale scale;
    scale.step = niceStep(most - least, 5);
    // The ends move outward to multiples of the step: 0 to 37 with step 10 gives 0 to 40.
    scale.low = std::floor(least / scale.step) * scale.step;
    scale.high = std::ceil(most / scale.step) * scale.step;
    if (scale.high <= scale.low)
        scale.high = scale.low + scale.step;
    return scale;
}

struct SeriesData {
    std::vector<double> values;  // NaN where a cell holds no number
    QString name;
    bool hasNumbers = false;
};

struct Categories {
    std::vector<double> position;  // 0 .. 1 across the plot
    QStringList labels;
};

// Only the first series' categories are read, down the left column of its area. allDates holds
// only while every cell so far is a date. Once a non-date appears, dates stops growing and is
// cleared after the loop.
Categories categoriesOf(const xl::Worksheet& sheet, const std::vector<xl::Chart::Series>& series, std::size_t points)
{
    Categories result;
    std::vector<double> dates;
    if (!series.empty() && series.front().categories) {
        const xl::Area& area = *series.front().categories;
        bool allDates = true;
        for (int r = area.top; r <= area.bottom; ++r) {
            const value::Variant v = sheet.cellValue(r, area.left);
            allDates = allDates && v.kind() == value::Variant::Kind::Date;
            if (allDates)
                dates.push_back(v.dateValue().serial());
            result.labels << sheet.cellText(r, area.left);
        }
        if (!allDates)
            dates.clear();
    }
    // Missing labels are numbered from 1 up to the point count; labels beyond the points stay in
    // the list.
    while (std::size_t(result.labels.size()) < points)
        result.labels << QString::number(result.labels.size() + 1);
    // Dates lie by time, other categories evenly.
    const bool byTime = dates.size() >= 2 && dates.size() == points && dates.back() > dates.front();
    // Example: date serials 100, 110 and 130 give positions 0, 1/3 and 1. Four plain categories
    // give 0, 1/3, 2/3 and 1, and a single point sits in the middle.
    for (std::size_t i = 0; i < points; ++i)
        result.position.push_back(byTime ? (dates[i] - dates.front()) / (dates.back() - dates.front())
                : points <= 1           ? 0.5
                                        : double(i) / double(points - 1));
    return result;
}

}  // namespace

// Example: a chart 400 by 300 in a room 800 by 450 becomes 600 by 450, 100 pixels from the room's
// left. An empty size gives an empty rectangle at the room's top-left.
QRectF fittedChartPlace(QSizeF chartSize, const QRectF& room)
{
    if (chartSize.isEmpty())
        return QRectF(room.topLeft(), QSizeF());
    const QSizeF size = chartSize.scaled(room.size(), Qt::KeepAspectRatio);
    return QRectF(QPointF(room.left() + (room.width() - size.width()) / 2, room.top()), size);
}

void paintChartSelection(QPainter& painter, const QRectF& place)
{
    painter.save();
    painter.setPen(QPen(SelectionColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::white);
    const double half = 3;
    // Handles are 6-pixel squares on the corners and side midpoints. The centre is the one point
    // of the 3 by 3 grid left out.
    for (double x : {place.left(), place.center().x(), place.right() - 1})
        for (double y : {place.top(), place.center().y(), place.bottom() - 1})
            if (x != place.center().x() || y != place.center().y())
                painter.drawRect(QRectF(x - half, y - half, 2 * half, 2 * half));
    painter.restore();
}

void paintChart(QPainter& painter, const xl::Worksheet& sheet, const xl::Chart& chart, const QRectF& place)
{
    const std::vector<xl::Chart::Series> series = chart.series();
    painter.save();
    // Intersecting with an existing clip keeps a chart drawn on the grid within the pane being
    // painted.
    painter.setClipRect(place, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.fillRect(place, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    QFont font = painter.font();
    font.setPointSizeF(9);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    painter.setFont(font);
    // Metrics come from the painter's device so text sizes match its resolution, on screen or
    // paper.
    const QFontMetricsF metrics(font, painter.device());
    const double line = metrics.height();

    // The values of each series, and their range.
    std::vector<SeriesData> data;
    double least = INFINITY;
    double most = -INFINITY;
    std::size_t points = 0;
    QString numberFormat;
    for (const xl::Chart::Series& one : series) {
        // A series reads the left column of its values area top to bottom. Cells without numbers
        // become NaN but keep their position.
        SeriesData& row = data.emplace_back();
        for (int r = one.values.top; r <= one.values.bottom; ++r) {
            const value::Variant v = sheet.cellValue(r, one.values.left);
            const double x = v.isNumber() ? value::CDbl(v) : std::nan("");
            row.values.push_back(x);
            if (!std::isnan(x)) {
                least = std::min(least, x), most = std::max(most, x);
                // Every axis label uses one number format: that of the first numeric cell met
                // while none is set.
                if (!row.hasNumbers && numberFormat.isEmpty())
                    numberFormat = sheet.cellFormat(r, one.values.left).numberFormat;
                row.hasNumbers = true;
            }
        }
        // Without a name cell a series is numbered by its 1-based position, since data already
        // includes it.
        row.name = one.name ? sheet.cellText(one.name->top, one.name->left)
                            : QStringLiteral("Reihe %1").arg(data.size());
        points = std::max(points, row.values.size());
    }
    // With no number anywhere the range collapses to 0, which valueScale turns into 0 to 1.
    if (!std::isfinite(least))
        least = most = 0;
    const ValueScale scale = valueScale(least, most);
    const auto label = [&](double x) {
        const QString text = value::FormatCell(value::Variant(x), numberFormat).trimmed();
        return text.isEmpty() ? QString::number(x) : text;
    };
    double labelWidth = 0;
    // Half a step of slack lets the top tick survive rounding in the repeated addition.
    for (double x = scale.low; x <= scale.high + scale.step / 2; x += scale.step)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label(x)));

    const double titleHeight = chart.HasTitle() ? line * 2.2 : line * 0.8;
    // The plot leaves the widest value label plus a line on the left and the title space on top.
    // It also leaves a line on the right and 3.2 lines below for category labels and legend.
    const QRectF plot = place.adjusted(labelWidth + line, titleHeight, -line, -line * 3.2);
    if (chart.HasTitle()) {
        QFont bold = font;
        bold.setBold(true);
        bold.setPointSizeF(11);
        painter.setFont(bold);
        painter.drawText(QRectF(place.left(), place.top() + line * 0.4, place.width(), line * 1.5), Qt::AlignCenter,
            chart.chartTitle().Text());
        painter.setFont(font);
    }
    // A plot under one line in either direction gets no axes or series; the frame and title are
    // already drawn.
    if (plot.width() < line || plot.height() < line) {
        painter.restore();
        return;
    }
    const auto yOf = [&](double x) { return plot.bottom() - (x - scale.low) / (scale.high - scale.low) * plot.height(); };

    // Value axis: grid lines and labels on each step.
    for (double x = scale.low; x <= scale.high + scale.step / 2; x += scale.step) {
        const double y = yOf(x);
        painter.setPen(QPen(GridLineColor, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(place.left(), y - line / 2, plot.left() - place.left() - line / 2, line),
            Qt::AlignRight | Qt::AlignVCenter, label(x));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    // Category axis: a tick at each category, labels as many as fit.
    const Categories categories = categoriesOf(sheet, series, points);
    const auto xOf = [&](std::size_t i) { return plot.left() + plot.width() * categories.position[i]; };
    double widest = 0;
    for (const QString& text : categories.labels)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    const std::size_t every
        = points == 0 ? 1 : std::max<std::size_t>(1, std::size_t(std::ceil((widest + line) * points / plot.width())));
    double lastRight = -INFINITY;
    for (std::size_t i = 0; i < points; ++i) {
        const double x = xOf(i);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + line / 4));
        const double width = metrics.horizontalAdvance(categories.labels[int(i)]);
        const double left = std::clamp(x - width / 2, place.left(), place.right() - width);
        // A label is drawn only if it starts at least half a line after the previous one ends, so
        // clamped labels cannot overlap.
        if ((i % every == 0 || i + 1 == points) && left > lastRight + line / 2) {
            painter.drawText(QRectF(left, plot.bottom() + line / 3, width + 1, line), Qt::AlignLeft,
                categories.labels[int(i)]);
            lastRight = left + width;
        }
    }

    // The lines and the legend.
    double legendX = plot.left();
    for (std::size_t s = 0; s < data.size(); ++s) {
        const QColor color = SeriesColors[s % std::size(SeriesColors)];
        QPainterPath path;
        bool drawing = false;
        for (std::size_t i = 0; i < data[s].values.size(); ++i) {
            const double x = data[s].values[i];
            // A NaN ends the current stretch, and the next number starts a new subpath with
            // moveTo. A lone number between gaps therefore draws nothing.
            if (std::isnan(x)) {
                drawing = false;
                continue;
            }
            const QPointF at(xOf(i), yOf(x));
            drawing ? path.lineTo(at) : path.moveTo(at);
            drawing = true;
        }
        painter.setPen(QPen(color, 2));
        painter.drawPath(path);
        // A series without any number draws an empty path and gets no legend entry.
        if (!data[s].hasNumbers)
            continue;
        const double y = place.bottom() - line * 1.1;
        painter.drawLine(QPointF(legendX, y), QPointF(legendX + line * 1.5, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legendX + line * 2, y + line / 3), data[s].name);
        // Each entry takes a sample 1.5 lines long, half a line of gap, the name, and one more
        // line before the next entry.
        legendX += line * 3 + metrics.horizontalAdvance(data[s].name);
    }
    painter.restore();
}

}  // namespace host
