#pragma once
// Paints a chart of a sheet, on the grid or a printed page: a line per series over its categories,
// with the title, a frame, the value axis on round steps in the number format of the series' cells
// (zero included unless the values lie close together far from it) with its grid lines, the
// categories below (dates spaced by time), and a legend of the series names. Other chart types are
// drawn the same way.

#include <QRectF>

class QPainter;

namespace xl {
class Chart;
class Worksheet;
}

namespace host {

void paintChart(QPainter& painter, const xl::Worksheet& sheet, const xl::Chart& chart, const QRectF& place);

// The largest rectangle of the chart's proportions inside `room`, centred across it, at its top: a
// chart printed on its own page.
QRectF fittedChartPlace(QSizeF chartSize, const QRectF& room);

// A selected chart's frame with its eight handles.
void paintChartSelection(QPainter& painter, const QRectF& place);

}  // namespace host
