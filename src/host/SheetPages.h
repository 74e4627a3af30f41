#pragma once
// A worksheet laid out in printed pages for one page layout (paper, orientation, margins): the pages
// of PrintPagination with the print titles repeated, the cells as the grid paints them but without
// grid lines, the sheet's charts over them, and the header and footer in the margins. Any page is
// painted on demand, so a print or a preview holds one page at a time however many there are.
//
//   SheetPages pages(*sheet, SheetPages::layoutOf(*sheet), pdf);
//   for (int i = 0; i < pages.count(); ++i) { if (i > 0) pdf.newPage(); pages.paint(painter, i); }

#include "host/GridAxis.h"
#include "host/GridMetrics.h"
#include "host/HeaderFooterText.h"
#include "host/PrintPagination.h"

#include <QFont>
#include <QPageLayout>
#include <QRect>
#include <memory>

class QPaintDevice;
class QPainter;

namespace xl {
class ChartObject;
class Worksheet;
}

namespace host {

class SheetPages {
public:
    // Laid out at the resolution of `device`, whose paper the painter later paints on.
    SheetPages(const xl::Worksheet& sheet, const QPageLayout& layout, const QPaintDevice& device);
    ~SheetPages();
    SheetPages(const SheetPages&) = delete;
    SheetPages& operator=(const SheetPages&) = delete;

    // A chart selected on the sheet prints alone, on one page, scaled into the room inside the margins.
    int count() const { return m_selectedChart ? 1 : int(m_pagination->pages().size()); }
    const QPageLayout& layout() const { return m_layout; }
    // Paints page `index` (from 0): the painter's origin is the paper's top left corner.
    void paint(QPainter& painter, int index) const;

    // Paper, orientation and margins of the sheet's page setup, in full-page mode (the margins are
    // painted here, not left by the device).
    static QPageLayout layoutOf(const xl::Worksheet& sheet);
    // The paper of a page-setup code (xlPaperA4, ...); A4 for codes without a Qt page size.
    static QPageSize paperOf(int paperSize);
    // The page-setup code of a paper; 0 for papers without one.
    static int paperCodeOf(const QPageSize& paper);

private:
    void paintCells(QPainter& painter, const PrintPage& page, QPoint origin) const;
    void paintCharts(QPainter& painter, const PrintPage& page, const QRect& body) const;
    void paintBlock(QPainter& painter, int topRow, int leftColumn, const QRect& place) const;

    const xl::Worksheet& m_sheet;
    QPageLayout m_layout;
    int m_dpi;
    GridMetrics m_metrics;
    GridAxis m_rows;
    GridAxis m_columns;
    std::unique_ptr<PrintPagination> m_pagination;
    std::shared_ptr<xl::ChartObject> m_selectedChart;
    QRect m_paper;
    QRect m_room;  // the paper inside the margins
    PageFields m_fields;
    QFont m_headerFont;
};

}  // namespace host
