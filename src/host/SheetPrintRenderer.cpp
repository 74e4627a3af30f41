#include "host/SheetPrintRenderer.h"

#include "host/CellPainter.h"
#include "host/ChartPainter.h"
#include "host/GridLayout.h"
#include "host/HeaderFooterText.h"
#include "host/PrintPagination.h"
#include "platform/Clock.h"
#include "xl/ChartObject.h"
#include "xl/ChartObjects.h"
#include "xl/PageSetup.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

namespace host {

namespace {

int pixels(double points, int dpi)
{
    return int(std::lround(points * dpi / 72.0));
}

struct Sections {
    QString texts[3];
    const xl::PageSetup::Graphic* pictures[3];
};

class PagePainter {
public:
    PagePainter(const xl::Worksheet& sheet, QPainter& painter, const GridMetrics& metrics, const GridAxis& rows,
        const GridAxis& columns, const PrintPagination& pages)
        : m_sheet(sheet)
        , m_painter(painter)
        , m_metrics(metrics)
        , m_rows(rows)
        , m_columns(columns)
        , m_pages(pages)
    {
    }

    // The cells of the page, the scaled page's top left at `origin`.
    void paintCells(const PrintPage& page, QPoint origin)
    {
        const auto [titleTop, titleBottom] = m_pages.titleRows();
        const auto [titleLeft, titleRight] = m_pages.titleColumns();
        const int titleHeight = page.rows.titles ? PrintPagination::extent(m_rows, titleTop, titleBottom) : 0;
        const int titleWidth = page.columns.titles ? PrintPagination::extent(m_columns, titleLeft, titleRight) : 0;
        const int bodyHeight = PrintPagination::extent(m_rows, page.rows.first, page.rows.last);
        const int bodyWidth = PrintPagination::extent(m_columns, page.columns.first, page.columns.last);
        m_painter.save();
        m_painter.translate(origin);
        const double scale = m_pages.zoom() / 100.0;
        m_painter.scale(scale, scale);
        if (page.rows.titles && page.columns.titles)
            paintBlock(titleTop, titleLeft, QRect(0, 0, titleWidth, titleHeight));
        if (page.rows.titles)
            paintBlock(titleTop, page.columns.first, QRect(titleWidth, 0, bodyWidth, titleHeight));
        if (page.columns.titles)
            paintBlock(page.rows.first, titleLeft, QRect(0, titleHeight, titleWidth, bodyHeight));
        const QRect body(titleWidth, titleHeight, bodyWidth, bodyHeight);
        paintBlock(page.rows.first, page.columns.first, body);
        paintCharts(page, body);
        m_painter.restore();
    }

private:
    // The charts over the page's cells, anchored to the cells their points fall on.
    void paintCharts(const PrintPage& page, const QRect& body)
    {
        const QPointF sheetOrigin(body.left() - PrintPagination::extent(m_columns, 1, page.columns.first - 1),
            body.top() - PrintPagination::extent(m_rows, 1, page.rows.first - 1));
        for (const auto& chart : m_sheet.ChartObjects().items()) {
            const QRectF place(
                sheetOrigin + QPointF(m_columns.pixelAt(chart->Left()), m_rows.pixelAt(chart->Top())),
                sheetOrigin
                    + QPointF(m_columns.pixelAt(chart->Left() + chart->Width()),
                        m_rows.pixelAt(chart->Top() + chart->Height())));
            if (!place.intersects(body))
                continue;
            m_painter.save();
            m_painter.setClipRect(body);
            paintChart(m_painter, m_sheet, chart->Chart(), place);
            m_painter.restore();
        }
    }

    void paintBlock(int topRow, int leftColumn, const QRect& place)
    {
        if (place.isEmpty())
            return;
        const GridLayout layout = GridLayout::cellsOnly(m_sheet, m_metrics, place.size(), topRow, leftColumn);
        m_painter.save();
        m_painter.translate(place.topLeft());
        PaintedTexts texts;
        CellPainter(m_sheet, layout, false).paintPane(m_painter, false, texts);
        m_painter.restore();
    }

    const xl::Worksheet& m_sheet;
    QPainter& m_painter;
    const GridMetrics& m_metrics;
    const GridAxis& m_rows;
    const GridAxis& m_columns;
    const PrintPagination& m_pages;
};

// One header or footer line: three sections in the band between the side margins; `edge` is its top
// (header) or bottom (footer).
void paintHeaderLine(QPainter& painter, const Sections& sections, const PageFields& fields, const QFont& font,
    int left, int right, int edge, bool footer)
{
    static const Qt::Alignment Alignments[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        if (sections.texts[i].isEmpty())
            continue;
        const HeaderFooterText text = HeaderFooterText::of(sections.texts[i], fields, font);
        painter.setFont(text.font);
        const int height = painter.fontMetrics().height();
        int y = footer ? edge - height : edge;
        if (text.picture) {
            const QImage picture(sections.pictures[i]->Filename());
            if (!picture.isNull()) {
                const int maxHeight = pixels(36, painter.device()->logicalDpiY());
                const QImage shown = picture.height() > maxHeight ? picture.scaledToHeight(maxHeight) : picture;
                const int x = i == 0 ? left : i == 1 ? (left + right - shown.width()) / 2 : right - shown.width();
                const int top = footer ? edge - shown.height() : edge;
                painter.drawImage(QPoint(x, top), shown);
                y = footer ? top - height : top + shown.height();
            }
        }
        if (!text.text.isEmpty()) {
            painter.setPen(Qt::black);
            painter.drawText(QRect(left, y, right - left, height), int(Alignments[i] | Qt::AlignVCenter), text.text);
        }
    }
}

} // namespace

SheetPrintRenderer::SheetPrintRenderer(const xl::Worksheet& sheet)
    : m_sheet(sheet)
{
}

QPageSize SheetPrintRenderer::paperOf(int paperSize)
{
    switch (paperSize) {
    case xl::xlPaperLetter: return QPageSize(QPageSize::Letter);
    case 5: return QPageSize(QPageSize::Legal);
    case xl::xlPaperA3: return QPageSize(QPageSize::A3);
    case xl::xlPaperA5: return QPageSize(QPageSize::A5);
    case 13: return QPageSize(QPageSize::B5);
    default: return QPageSize(QPageSize::A4);
    }
}

QPageLayout SheetPrintRenderer::pageLayout() const
{
    const xl::PageSetup& setup = m_sheet.PageSetup();
    return QPageLayout(paperOf(setup.PaperSize()),
        setup.Orientation() == xl::xlLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

int SheetPrintRenderer::render(QPagedPaintDevice& device) const
{
    QPainter painter(&device);
    return render(device, painter);
}

int SheetPrintRenderer::render(QPagedPaintDevice& device, QPainter& painter) const
{
    const xl::PageSetup& setup = m_sheet.PageSetup();
    const int dpi = device.logicalDpiY();
    const QRect paper = device.pageLayout().fullRectPixels(dpi);
    const int left = pixels(setup.LeftMargin(), dpi);
    const int right = paper.width() - pixels(setup.RightMargin(), dpi);
    const int top = pixels(setup.TopMargin(), dpi);
    const int bottom = paper.height() - pixels(setup.BottomMargin(), dpi);
    const xl::FontFormat& standard = m_sheet.formats().at(0).font;
    const GridMetrics metrics = GridMetrics::forFont(standard, &device);
    const GridAxis rows(m_sheet, Axis::Rows, metrics);
    const GridAxis columns(m_sheet, Axis::Columns, metrics);
    const PrintPagination pages(m_sheet, rows, columns, QSize(right - left, bottom - top), metrics.dpi / 72.0);

    const auto workbook = m_sheet.Parent();
    const value::Date now = platform::clock().now();
    PageFields fields;
    fields.pages = int(pages.pages().size());
    fields.sheet = m_sheet.Name();
    fields.workbook = workbook->Name();
    fields.folder = workbook->Path();
    fields.date = now.toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    fields.time = now.toQDateTime().toString(QStringLiteral("hh:mm"));
    const Sections headers {{setup.LeftHeader(), setup.CenterHeader(), setup.RightHeader()},
        {&setup.LeftHeaderPicture(), &setup.CenterHeaderPicture(), &setup.RightHeaderPicture()}};
    const Sections footers {{setup.LeftFooter(), setup.CenterFooter(), setup.RightFooter()},
        {&setup.LeftFooterPicture(), &setup.CenterFooterPicture(), &setup.RightFooterPicture()}};
    QFont font = qtFont(standard);
    font.setPointSizeF(std::max(standard.size, 10.0));

    PagePainter cells(m_sheet, painter, metrics, rows, columns, pages);
    // A chart selected on the sheet prints alone, on one page, scaled into the printable area.
    const auto chart = m_sheet.ChartObjects().selected();
    const std::vector<PrintPage> chartPage {PrintPage {{}, {}, 1}};
    const std::vector<PrintPage>& printed = chart ? chartPage : pages.pages();
    fields.pages = int(printed.size());
    for (const PrintPage& page : printed) {
        if (page.number > 1)
            device.newPage();
        if (chart)
            paintChart(painter, m_sheet, chart->Chart(),
                fittedChartPlace(QSizeF(chart->Width(), chart->Height()), QRectF(left, top, right - left, bottom - top)));
        else
            cells.paintCells(page, QPoint(left, top));
        fields.page = page.number;
        paintHeaderLine(painter, headers, fields, font, left, right, pixels(setup.HeaderMargin(), dpi), false);
        paintHeaderLine(
            painter, footers, fields, font, left, right, paper.height() - pixels(setup.FooterMargin(), dpi), true);
    }
    return int(printed.size());
}

}  // namespace host
