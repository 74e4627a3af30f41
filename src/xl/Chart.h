#pragma once
// A chart embedded in a worksheet (through a ChartObject): its type, its title and its source data.
// The series follow from the source block as the spreadsheet lays them out (see series()).

#include "xl/CellAddress.h"
#include "xl/XlConstants.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace xl {

class ChartObject;
class Range;
class Worksheet;

class Chart {
public:
    class Title {
    public:
        QString Text() const { return m_text; }
        void setText(const QString& text) { m_text = text; }

    private:
        QString m_text;
    };

    explicit Chart(ChartObject& parent)
        : m_parent(parent)
    {
    }

    int ChartType() const { return m_type; }
    void setChartType(int type) { m_type = type; } // xlLine, xlLineMarkers, ...
    bool HasTitle() const { return m_hasTitle; }
    void setHasTitle(bool hasTitle) { m_hasTitle = hasTitle; }
    // Error 1004 while HasTitle is False.
    Title& ChartTitle();
    const Title& chartTitle() const { return m_title; }
    // A block of cells of the chart's sheet; Error 1004 for a range of another sheet.
    void SetSourceData(const Range& source);
    std::optional<Area> sourceArea() const { return m_source; }
    void setSourceArea(const Area& area) { m_source = area; }
    ChartObject& Parent() const { return m_parent; }

    // One series: its name (the header cell, when the block has a header row), its categories
    // (the first column, when the block has one) and its values (one column of the block).
    struct Series {
        std::optional<Area> name;
        std::optional<Area> categories;
        Area values;
    };
    // Series by column. The first row names the series and the first column holds the categories
    // when the top-left cell is empty; otherwise the first row names them when it holds only texts,
    // and the first column holds categories when it holds texts or dates.
    std::vector<Series> series() const;

private:
    ChartObject& m_parent;
    int m_type = xlLine;
    bool m_hasTitle = false;
    Title m_title;
    std::optional<Area> m_source;
};

}  // namespace xl
