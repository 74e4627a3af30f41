#pragma once
// Prints a worksheet onto a paged device (a PDF writer or a printer): the page layout its page setup
// asks for (paper, orientation; the device prints from the paper's corner), the pages of
// PrintPagination with the print titles repeated, the cells as the grid paints them but without
// grid lines, the sheet's charts over them, and the header and footer in the margins.
//
//   QPdfWriter pdf(file);
//   pdf.setResolution(96);
//   SheetPrintRenderer renderer(*sheet);
//   pdf.setPageLayout(renderer.pageLayout());
//   renderer.render(pdf);

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace xl {
class Worksheet;
}

namespace host {

class SheetPrintRenderer {
public:
    explicit SheetPrintRenderer(const xl::Worksheet& sheet);

    // Paper and orientation of the sheet's page setup, without margins (they are painted).
    QPageLayout pageLayout() const;
    // Paints every page on the device, whose page layout is pageLayout(); returns the page count.
    int render(QPagedPaintDevice& device) const;
    // The same with a painter already begun on the device.
    int render(QPagedPaintDevice& device, QPainter& painter) const;

    // The paper of a page-setup code (xlPaperA4, ...); A4 for codes without a Qt page size.
    static QPageSize paperOf(int paperSize);

private:
    const xl::Worksheet& m_sheet;
};

}  // namespace host
