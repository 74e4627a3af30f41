// Charts in the grid: drawn over their cells where their points place them, also scrolled half out
// of view; a click selects one (the application's ActiveChart), a click on a cell ends that.

#include "host/GridCharts.h"
#include "host/WindowFixture.h"
#include "xl/ChartObject.h"
#include "xl/ChartObjects.h"
#include "xl/Range.h"

#include <QScrollBar>

using namespace host;
using GridChartsTest = WindowFixture;

namespace {

// Pixels of the first series' colour (a dark blue).
int seriesDots(const QImage& image, const QRect& rect)
{
    int dots = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            dots += c.blue() > 120 && c.red() < 100 && c.green() < 120;
        }
    return dots;
}

}  // namespace

TEST_F(GridChartsTest, AChartLiesOverItsCellsAndAClickSelectsIt)
{
    sheet->Range("B2").setValue("'2026");
    for (int row = 3; row <= 14; ++row) {
        sheet->Cells(row, 1).setValue(value::Date::fromYmd(2026, row - 2, 28));
        sheet->Cells(row, 2).setValue(1000.0 * row * row);
    }
    sheet->Range("A2:B14").Select();
    const auto chart = sheet->ChartObjects().AddChart(xl::xlLine);
    chart->setLeft(sheet->Range("D1").Left());
    chart->setTop(sheet->Range("A3").Top());
    chart->setWidth(sheet->Range("D1:F1").Width());
    chart->setHeight(200);
    sheet->Range("A1").Select();
    window->show();
    const QImage image = render();

    const std::vector<GridCharts::Placed> placed = GridCharts(*sheet, grid().currentLayout()).placed();
    ASSERT_EQ(placed.size(), 1u);
    const QRect rect = placed[0].rect;
    // Over D3 to F..., whatever the grid's font makes of the column widths.
    EXPECT_EQ(rect.topLeft(), grid().cellRect(3, 4).topLeft());
    EXPECT_EQ(rect.right() + 1, grid().cellRect(3, 7).left());
    EXPECT_EQ(rect.height(), 267);  // 200 points at 96 dpi
    const QPoint offset = grid().viewport()->mapTo(window.get(), QPoint());
    EXPECT_GT(seriesDots(image, rect.translated(offset)), 100);  // the line is drawn
    EXPECT_EQ(grid().paintedText(3, 2), sheet->cellText(3, 2));  // cells beside it still show

    // A click on the chart selects it and leaves the cells' selection; a click on a cell ends it.
    click(rect.center());
    EXPECT_EQ(app->ActiveChart(), chart);
    EXPECT_EQ(app->Selection().Address(), "$A$1");
    click(cellCenter(2, 2));
    EXPECT_EQ(app->ActiveChart(), nullptr);
    EXPECT_EQ(app->Selection().Address(), "$B$2");
    // A chart selected by code shows selected, and a right-click on it selects it too.
    chart->Select();
    grid().refresh();
    EXPECT_EQ(sheet->ChartObjects().selected(), chart);
    click(cellCenter(20, 1));
    rightClick(rect.center());
    EXPECT_EQ(app->ActiveChart(), chart);
    EXPECT_TRUE(menu->shown().isEmpty());

    // Scrolled so that the chart begins above the view: its top stays where its points put it.
    grid().scrollTo(8, 1);
    render();
    const std::vector<GridCharts::Placed> scrolled = GridCharts(*sheet, grid().currentLayout()).placed();
    ASSERT_EQ(scrolled.size(), 1u);
    int above = 0;
    for (int row = 3; row < 8; ++row)
        above += grid().currentLayout().rowAxis().size(row);
    EXPECT_EQ(scrolled[0].rect.top(), grid().cellRect(8, 4).top() - above);
    EXPECT_EQ(scrolled[0].rect.height(), 267);
    grid().scrollTo(40, 1);  // past its end: not placed
    render();
    EXPECT_TRUE(GridCharts(*sheet, grid().currentLayout()).placed().empty());
}
