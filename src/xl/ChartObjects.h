#pragma once
// The charts of a worksheet; the sheet's ChartObjects and Shapes are this one collection.

#include "value/Variant.h"
#include "xl/ChartObject.h"

#include <memory>
#include <vector>

namespace xl {

class Worksheet;

class ChartObjects {
public:
    explicit ChartObjects(Worksheet& sheet)
        : m_sheet(sheet)
    {
    }

    // An empty chart ("Diagramm n") at the position.
    std::shared_ptr<ChartObject> Add(double left, double top, double width, double height);
    // A chart of the type; when the application's selection is a range of this sheet it becomes the
    // source data. Position and size left out: beside the selection, 360 by 216 points.
    std::shared_ptr<ChartObject> AddChart(const value::Variant& type = value::Variant::missing(),
        const value::Variant& left = value::Variant::missing(), const value::Variant& top = value::Variant::missing(),
        const value::Variant& width = value::Variant::missing(),
        const value::Variant& height = value::Variant::missing());
    int Count() const { return int(m_items.size()); }
    // By position from 1 or by name; Error 9 when there is none.
    std::shared_ptr<ChartObject> Item(const value::Variant& index) const;
    const std::vector<std::shared_ptr<ChartObject>>& items() const { return m_items; }
    // The application's ActiveChart when it is one of these; nullptr else.
    std::shared_ptr<ChartObject> selected() const;
    // Ends the selection of a chart of these (a range of the sheet is selected again).
    void unselect();
    void remove(const ChartObject* chart);

private:
    Worksheet& m_sheet;
    std::vector<std::shared_ptr<ChartObject>> m_items;
    int m_created = 0;
};

}  // namespace xl
