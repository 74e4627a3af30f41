/*
 * Turns a sheet's page setup into a QPageLayout and paints single printed pages from it. The
 * constructor converts the margins to the room rectangle at the device's resolution, builds the
 * row and column axes and the pagination, and fixes the header and footer fields once. paint then
 * draws either the selected chart alone or the page's cell blocks and charts, scaled by the
 * pagination's zoom. After that it draws the header and footer lines unscaled in the margins. The
 * pixels helper converts every margin, and the Papers table serves both paperOf and paperCodeOf.
 */
#include "host/SheetPages.h"

#include "host/CellPainter.h"
#include "host/ChartPainter.h"
#include "host/GridLayout.h"
#include "platform/Clock.h"
#include "xl/ChartObject.h"
#include "xl/ChartObjects.h"
#include "xl/PageSetup.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace host {

namespace {

// Points are 1/72 inch, rounded to the nearest pixel; for example, 72 pt at 96 dpi gives 96 px and
// 36 pt gives 48 px.
int pixels(double points, int dpi)
{
    return int(std::lround(points * dpi / 72.0));
}

// The left, center and right sections of one line, in that order, matching the alignments in
// paintHeaderLine.
struct Sections {
    QString texts[3];
    const xl::PageSetup::Graphic* pictures[3];
};

// One header or footer line: three sections in the band between the side margins; `edge` is its top
// (header) or bottom (footer).
void paintHeaderLine(QPainter& painter, const Sections& sections, const PageFields& fields, const QFont& font,
    int left, int right, int edge, bool footer)
{
    static const Qt::Alignment Alignments[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        // An empty section draws neither text nor picture, even if a picture is set for it.
        if (sections.texts[i].isEmpty())
            continue;
        const HeaderFooterText text = HeaderFooterText::of(sections.texts[i], fields, font);
        painter.setFont(text.font);
        const int height = painter.fontMetrics().height();
        // A footer grows upward from its edge, so its text's top is one line height above the
        // bottom edge.
        int y = footer ? edge - height : edge;
        if (text.picture) {
            const QImage picture(sections.pictures[i]->Filename());
            if (!picture.isNull()) {
                // Pictures are capped at 36 pt high, keeping their aspect ratio; at 96 dpi a 100
                // px tall image is scaled to 48 px.
                const int maxHeight = pixels(36, painter.device()->logicalDpiY());
                const QImage shown = picture.height() > maxHeight ? picture.scaledToHeight(maxHeight) : picture;
                // With left 96, right 698 and a picture 100 px wide, the center section's x is (96
                // + 698 - 100) / 2 = 347.
                const int x = i == 0 ? left : i == 1 ? (left + right - shown.width()) / 2 : right - shown.width();
                const int top = footer ? edge - shown.height() : edge;
                painter.drawImage(QPoint(x, top), shown);
                // The text then sits below the picture in a header and above it in a footer.
                y = footer ? top - height : top + shown.height();
            }
        }
        if (!text.text.isEmpty()) {
            painter.setPen(Qt::black);
            painter.drawText(QRect(left, y, right - left, height), int(Alignments[i] | Qt::AlignVCenter), text.text);
        }
    }
}

struct Paper {
    int code;
    QPageSize::PageSizeId id;
};

// Read in both directions; the first match wins, and a code or page size missing here falls back
// in paperOf and paperCodeOf.
constexpr Paper Papers[] = {{xl::xlPaperA4, QPageSize::A4}, {xl::xlPaperLetter, QPageSize::Letter},
    {5, QPageSize::Legal}, {xl::xlPaperA3, QPageSize::A3}, {xl::xlPaperA5, QPageSize::A5}, {13, QPageSize::B5}};

}  // namespace

// m_rows and m_columns take m_metrics, so the members' declaration order, with m_metrics first,
// must be kept.
SheetPages::SheetPages(const xl::Worksheet& sheet, const QPageLayout& layout, const QPaintDevice& device)
    : m_sheet(sheet)
    , m_layout(layout)
    , m_dpi(device.logicalDpiY())
    , m_metrics(GridMetrics::forFont(sheet.formats().at(0).font, &device))
    , m_rows(sheet, Axis::Rows, m_metrics)
    , m_columns(sheet, Axis::Columns, m_metrics)
{
    m_paper = m_layout.fullRectPixels(m_dpi);
    const QMarginsF margins = m_layout.margins(QPageLayout::Point);
    const int left = pixels(margins.left(), m_dpi);
    const int top = pixels(margins.top(), m_dpi);
    // The room is the paper minus all four margins; for example, 72 pt margins at 96 dpi take 96
    // px from each side.
    m_room = QRect(left, top, m_paper.width() - pixels(margins.right(), m_dpi) - left,
        m_paper.height() - pixels(margins.bottom(), m_dpi) - top);
    // The pagination gets the room's size and a factor of the metrics' dpi divided by 72.
    m_pagination = std::make_unique<PrintPagination>(
        sheet, m_rows, m_columns, m_room.size(), m_metrics.dpi / 72.0);

    m_selectedChart = sheet.ChartObjects().selected();

    const auto workbook = sheet.Parent();
    const value::Date now = platform::clock().now();
    // count() depends on m_selectedChart, so the selected chart must be read before this line.
    m_fields.pages = count();
    m_fields.sheet = sheet.Name();
    m_fields.workbook = workbook->Name();
    m_fields.folder = workbook->Path();
    // Date and time are taken once, so every page of one layout shows the same moment.
    m_fields.date = now.toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    m_fields.time = now.toQDateTime().toString(QStringLiteral("hh:mm"));
    const xl::FontFormat& standard = sheet.formats().at(0).font;
    m_headerFont = qtFont(standard);
    // The header font is at least 10 pt: an 8 pt standard font gives 10, an 11 pt one stays 11.
    m_headerFont.setPointSizeF(std::max(standard.size, 10.0));
}

SheetPages::~SheetPages() = default;

QPageLayout SheetPages::layoutOf(const xl::Worksheet& sheet)
{
    const xl::PageSetup& setup = sheet.PageSetup();
    QPageLayout layout(paperOf(setup.PaperSize()),
        setup.Orientation() == xl::xlLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
        QPageLayout::Point);
    // The mode is set before the margins, because only full-page mode lets QPageLayout accept any
    // margin without clamping it to the device's minimum.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(
        QMarginsF(setup.LeftMargin(), setup.TopMargin(), setup.RightMargin(), setup.BottomMargin()));
    return layout;
}

QPageSize SheetPages::paperOf(int paperSize)
{
    for (const Paper& paper : Papers)
        if (paper.code == paperSize)
            return QPageSize(paper.id);
    // Unknown codes print on A4.
    return QPageSize(QPageSize::A4);
}

int SheetPages::paperCodeOf(const QPageSize& paper)
{
    for (const Paper& known : Papers)
        if (known.id == paper.id())
            return known.code;
    return 0;
}

void SheetPages::paint(QPainter& painter, int index) const
{
    const xl::PageSetup& setup = m_sheet.PageSetup();
    // The fields are copied so that the const object's m_fields stays the same for every page;
    // only the page number differs.
    PageFields fields = m_fields;
    if (m_selectedChart) {
        // The selected chart ignores `index` and always prints as page 1.
        paintChart(painter, m_sheet, m_selectedChart->Chart(),
            fittedChartPlace(QSizeF(m_selectedChart->Width(), m_selectedChart->Height()), QRectF(m_room)));
        fields.page = 1;
    } else {
        const PrintPage& page = m_pagination->pages()[std::size_t(index)];
        paintCells(painter, page, m_room.topLeft());
        fields.page = page.number;
    }
    const Sections headers {{setup.LeftHeader(), setup.CenterHeader(), setup.RightHeader()},
        {&setup.LeftHeaderPicture(), &setup.CenterHeaderPicture(), &setup.RightHeaderPicture()}};
    const Sections footers {{setup.LeftFooter(), setup.CenterFooter(), setup.RightFooter()},
        {&setup.LeftFooterPicture(), &setup.CenterFooterPicture(), &setup.RightFooterPicture()}};
    // QRect::right() is the last pixel inside the rectangle, so adding 1 makes right minus left
    // equal the room's width.
    paintHeaderLine(painter, headers, fields, m_headerFont, m_room.left(), m_room.right() + 1,
        pixels(setup.HeaderMargin(), m_dpi), false);
    paintHeaderLine(painter, footers, fields, m_headerFont, m_room.left(), m_room.right() + 1,
        m_paper.height() - pixels(setup.FooterMargin(), m_dpi), true);
}

// The cells of the page, the scaled page's top left at `origin`.
void SheetPages::paintCells(QPainter& painter, const PrintPage& page, QPoint origin) const
{
    const auto [titleTop, titleBottom] = m_pagination->titleRows();
    const auto [titleLeft, titleRight] = m_pagination->titleColumns();
    // A title band has zero size on pages whose flags leave it out, which shifts the body to the
    // top left.
    const int titleHeight = page.rows.titles ? PrintPagination::extent(m_rows, titleTop, titleBottom) : 0;
    const int titleWidth = page.columns.titles ? PrintPagination::extent(m_columns, titleLeft, titleRight) : 0;
    const int bodyHeight = PrintPagination::extent(m_rows, page.rows.first, page.rows.last);
    const int bodyWidth = PrintPagination::extent(m_columns, page.columns.first, page.columns.last);
    // The translate and scale are undone at the end, so the header and footer are painted unscaled
    // in paper pixels.
    painter.save();
    painter.translate(origin);
    // The zoom is a percentage; at 80 every block below is drawn at 0.8 of its grid size.
    const double scale = m_pagination->zoom() / 100.0;
    painter.scale(scale, scale);
    // The corner block, where title rows cross title columns, is only drawn when both kinds of
    // titles repeat on this page.
    if (page.rows.titles && page.columns.titles)
        paintBlock(painter, titleTop, titleLeft, QRect(0, 0, titleWidth, titleHeight));
    if (page.rows.titles)
        paintBlock(painter, titleTop, page.columns.first, QRect(titleWidth, 0, bodyWidth, titleHeight));
    if (page.columns.titles)
        paintBlock(painter, page.rows.first, titleLeft, QRect(0, titleHeight, titleWidth, bodyHeight));
    const QRect body(titleWidth, titleHeight, bodyWidth, bodyHeight);
    paintBlock(painter, page.rows.first, page.columns.first, body);
    paintCharts(painter, page, body);
    painter.restore();
}

// The charts over the page's cells, anchored to the cells their points fall on.
void SheetPages::paintCharts(QPainter& painter, const PrintPage& page, const QRect& body) const
{
    if (m_sheet.ChartObjects().Count() == 0)
        return;
    // This is where cell (1,1) would lie if the sheet continued up and left of the body; for
    // example, if the page starts at column 5 and columns 1 to 4 take 256 px with body.left 40, x
    // is -216.
    const QPointF sheetOrigin(body.left() - PrintPagination::extent(m_columns, 1, page.columns.first - 1),
        body.top() - PrintPagination::extent(m_rows, 1, page.rows.first - 1));
    for (const auto& chart : m_sheet.ChartObjects().items()) {
        const QRectF place(sheetOrigin + QPointF(m_columns.pixelAt(chart->Left()), m_rows.pixelAt(chart->Top())),
            sheetOrigin
                + QPointF(m_columns.pixelAt(chart->Left() + chart->Width()),
                    m_rows.pixelAt(chart->Top() + chart->Height())));
        // Charts wholly outside this page's body are skipped; clipping stops the others from
        // spilling over the titles and margins.
        if (!place.intersects(body))
            continue;
        painter.save();
        painter.setClipRect(body);
        paintChart(painter, m_sheet, chart->Chart(), place);
        painter.restore();
    }
}

void SheetPages::paintBlock(QPainter& painter, int topRow, int leftColumn, const QRect& place) const
{
    // An empty place, such as a zero-width title band, paints nothing.
    if (place.isEmpty())
        return;
    // The layout starts at the block's first row and column and is only as large as the block; the
    // translate moves its origin to the block's corner.
    const GridLayout layout = GridLayout::cellsOnly(m_sheet, m_metrics, place.size(), topRow, leftColumn);
    painter.save();
    painter.translate(place.topLeft());
    PaintedTexts texts;
    CellPainter(m_sheet, layout, false).paintPane(painter, false, texts);
    painter.restore();
}

}  // namespace host
