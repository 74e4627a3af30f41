#pragma once
// The frame of a chart on a worksheet (also what the sheet's Shapes give for charts): name, position
// and size in points, and the chart inside.

#include "xl/Chart.h"

#include <QString>
#include <memory>

namespace xl {

class Worksheet;

class ChartObject : public std::enable_shared_from_this<ChartObject> {
public:
    ChartObject(const std::shared_ptr<Worksheet>& sheet, const QString& name);

    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    double Left() const { return m_left; }
    void setLeft(double points) { m_left = points; }
    double Top() const { return m_top; }
    void setTop(double points) { m_top = points; }
    double Width() const { return m_width; }
    void setWidth(double points) { m_width = points; }
    double Height() const { return m_height; }
    void setHeight(double points) { m_height = points; }
    xl::Chart& Chart() { return m_chart; }
    const xl::Chart& Chart() const { return m_chart; }
    // Makes the chart the application's ActiveChart; Error 1004 when its sheet is not active.
    void Select();
    // Removes it from its sheet.
    void Delete();
    std::shared_ptr<Worksheet> sheet() const { return m_sheet.lock(); }

private:
    std::weak_ptr<Worksheet> m_sheet;
    QString m_name;
    double m_left = 0;
    double m_top = 0;
    double m_width = 360;
    double m_height = 216;
    xl::Chart m_chart;
};

}  // namespace xl
