#pragma once
// The print job: the pages a print asks for (a page range, copies, collated or not) painted from
// SheetPages onto a paged device (a PDF writer or a printer) one at a time, so that memory does not
// grow with the page count. Between pages, at most every ProgressInterval ms, it asks its progress
// callback, which may let the host process events, show "Seite n von N" and stop the job.
//
//   SheetPages pages(*sheet, SheetPages::layoutOf(*sheet), pdf);
//   QPainter painter(&pdf);
//   SheetPrintRenderer(pages).render(pdf, painter);

#include <QPageRanges>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace host {

class SheetPages;

struct PrintRequest {
    QPageRanges pages;  // page numbers from 1; empty: every page
    int copies = 1;
    bool collate = true;  // each copy whole, else each page `copies` times
};

class SheetPrintRenderer {
public:
    static constexpr qint64 ProgressInterval = 100;
    // The pages printed so far and in all; false stops the job.
    using Progress = std::function<bool(int done, int total)>;

    explicit SheetPrintRenderer(const SheetPages& pages, PrintRequest request = {});

    // The pages the job prints, copies included.
    int total() const;
    // Paints them with `painter`, begun on `device`, whose page layout is the pages' layout. False
    // when the progress stopped the job or the device refused a new page.
    bool render(QPagedPaintDevice& device, QPainter& painter, const Progress& progress = {}) const;

private:
    bool chosen(int index) const;

    const SheetPages& m_pages;
    PrintRequest m_request;
    int m_chosen = 0;
};

}  // namespace host
