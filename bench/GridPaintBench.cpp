// The grid on a sheet of a million cells: a paint of the visible cells at the top and in the middle
// of the sheet, and the refresh after a change (which re-reads the used range and outline levels).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise: build/bench/bench/bench_grid

#include "host/SheetGrid.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Rows × Columns gives the sheet's 1,000,000 cells: 100,000 rows of 10 columns.
constexpr int Rows = 100000;
constexpr int Columns = 10;

// Built once and shared by all three benchmarks, so each one sees the scroll position and cell
// changes left by the ones before it.
struct MillionCells {
    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Worksheet> sheet;
    std::unique_ptr<host::SheetGrid> grid = std::make_unique<host::SheetGrid>();
    QImage image {1600, 1000, QImage::Format_ARGB32_Premultiplied};

    MillionCells()
    {
        sheet = app->Workbooks().Add()->ActiveSheet();
        for (int row = 1; row <= Rows; ++row) {
            // Column A holds dates, B text and C through J currency, so the paint formats every
            // kind of cell.
            sheet->setCellConstant(row, 1, value::Date::fromYmd(2024, 1 + row % 12, 1 + row % 28));
            sheet->setCellConstant(row, 2, QStringLiteral("Buchung %1").arg(row));
            for (int column = 3; column <= Columns; ++column)
                sheet->setCellConstant(row, column, value::Currency::fromUnits(std::int64_t(row) * 1234 + column));
        }
        sheet->Range("A1:A" + QString::number(Rows)).setNumberFormat("dd.mm.yyyy");
        sheet->Range("C1:J" + QString::number(Rows)).setNumberFormat("#,##0.00");
        // Outline levels on rows 1000 to 1999 give the refresh outline levels to re-read.
        sheet->Rows("1000:1999").setOutlineLevel(2);
        // The grid is sized to the image before it gets the sheet, so its viewport covers the full
        // 1600 × 1000 pixels.
        grid->resize(image.size());
        grid->setSheet(sheet);
    }

    void paint() { grid->viewport()->render(&image); }
};

MillionCells& cells()
{
    // The first benchmark builds the sheet outside its timed loop, so filling the million cells is
    // never measured.
    static MillionCells instance;
    return instance;
}

void PaintTop(benchmark::State& state)
{
    MillionCells& c = cells();
    c.grid->scrollTo(1, 1);
    for (auto _ : state)
        c.paint();
}
BENCHMARK(PaintTop)->Unit(benchmark::kMillisecond);

void PaintMiddle(benchmark::State& state)
{
    MillionCells& c = cells();
    // This scrolls to row 50,000, column C, the middle of the sheet.
    c.grid->scrollTo(Rows / 2, 3);
    for (auto _ : state)
        c.paint();
}
BENCHMARK(PaintMiddle)->Unit(benchmark::kMillisecond);

void RefreshAfterChange(benchmark::State& state)
{
    MillionCells& c = cells();
    int n = 0;
    for (auto _ : state) {
        // The value changes on each iteration (1, 2, 3, ...), so every refresh follows a real
        // change.
        c.sheet->setCellConstant(Rows / 2, 1, ++n);
        c.grid->refresh();
    }
}
BENCHMARK(RefreshAfterChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The platform must be set before QApplication is constructed, because the platform is chosen
    // at that point.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "peak RSS %.1f MB (the sheet and the grid; the grid keeps no copy of the cells)\n", usage.ru_maxrss / 1024.0);
    return 0;
}
