/*
 * Prints the pages a request selects, copies and collation included, one page at a time onto a
 * paged device. It counts the selected pages once, emits pages in the order collation requires,
 * and calls the progress callback on a throttled schedule.
 */
#include "host/SheetPrintRenderer.h"

#include "host/SheetPages.h"

#include <QElapsedTimer>
#include <QPagedPaintDevice>

#include <algorithm>

namespace host {

SheetPrintRenderer::SheetPrintRenderer(const SheetPages& pages, PrintRequest request)
    : m_pages(pages)
    , m_request(std::move(request))
{
    // Zero or negative copies print once.
    m_request.copies = std::max(1, m_request.copies);
    for (int index = 0; index < m_pages.count(); ++index)
        m_chosen += chosen(index) ? 1 : 0;
}

bool SheetPrintRenderer::chosen(int index) const
{
    // Indexes count from 0 and page numbers from 1; an empty range selects every page.
    return m_request.pages.isEmpty() || m_request.pages.contains(index + 1);
}

int SheetPrintRenderer::total() const
{
    return m_chosen * m_request.copies;
}

bool SheetPrintRenderer::render(QPagedPaintDevice& device, QPainter& painter, const Progress& progress) const
{
    const int all = total();
    int done = 0;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    const auto printPage = [&](int index) {
        // A new page is only started between pages, since the device begins with one open.
        if (done > 0 && !device.newPage())
            return false;
        m_pages.paint(painter, index);
        ++done;
        // Calls are throttled to one per interval, but the last page is always reported.
        if (progress && (sinceProgress.elapsed() >= ProgressInterval || done == all)) {
            sinceProgress.restart();
            return progress(done, all);
        }
        return true;
    };
    // Collated: the chosen pages once per copy; else each chosen page `copies` times in a row.
    const int rounds = m_request.collate ? m_request.copies : 1;
    const int repeats = m_request.collate ? 1 : m_request.copies;
    if (progress && !progress(0, all))
        return false;
    for (int round = 0; round < rounds; ++round)
        for (int index = 0; index < m_pages.count(); ++index)
            if (chosen(index))
                for (int repeat = 0; repeat < repeats; ++repeat)
                    if (!printPage(index))
                        return false;
    return true;
}

}  // namespace host
