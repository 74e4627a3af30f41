#pragma once
// Paints a chart of a sheet for printing: a line per series over its categories, with the title, a
// frame, the value axis from the lowest to the highest value (zero included) with its grid lines,
// the first and last category and a legend of the series names. Other chart types are drawn the
// same way.

#include <QRectF>

class QPainter;

namespace xl {
class Chart;
class Worksheet;
}

namespace host {

void paintChart(QPainter& painter, const xl::Worksheet& sheet, const xl::Chart& chart, const QRectF& place);

}  // namespace host
