/*
 * Runs the shared populate flow of the single-query time-and-fee lists. It opens the view's query,
 * makes the sheet on the first run and lets the subclass write and close its rows. It then selects
 * C1 and activates the sheet.
 */
#include "views/reporting/TRListView.h"

#include "jet/Recordset.h"
#include "platform/EventPump.h"
#include "value/ErrorTraps.h"
#include "views/reporting/TRRun.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

namespace views {

void TRListView::Populate()
{
    populateWith([this] { PopulateForward(); });
}

void TRListView::Refresh()
{
    refreshWith([this] { Populate(); });
}

void TRListView::DeleteRows()
{
    // With mlRows 4, this clears rows 5 to 8.
    deleteDataRows(FirstRow, FirstRow + mlRows - 1, QStringLiteral("C5"));
}

std::shared_ptr<xl::Worksheet> TRListView::makeSheet()
{
    return core::FrameSheetNew(Topic(), Frame());
}

void TRListView::PopulateForward()
{
    const std::shared_ptr<jet::Recordset> rs = TROpenQuery(
        listLabel(), [this] { return listQuery(); }, Sheet(), core::ViewMessage {emptyText(), Topic()});
    if (!rs)
        return;
    platform::eventPump().processEvents();
    m_frameWrite = frameWriteFor(core::FrameWrite::CaptionsKeepingColumns);
    if (!Sheet()) {
        setSheet(makeSheet());
        if (!Sheet()) {
            // The recordset is closed here because the try below only covers the writing.
            rs->Close();
            return;
        }
    }
    const auto sheet = Sheet();
    try {
        platform::eventPump().processEvents();
        writeRows(*rs);
        closeRows();
        sheet->Range(QStringLiteral("C1")).Select();
        Sheet_Activate();
        rs->Close();
        platform::eventPump().processEvents();
    } catch (...) {
        // The close runs with errors ignored, so a second failure cannot stop the writer failure
        // from being reported next.
        value::ErrorsIgnored([&] { rs->Close(); });
        core::TellWriterFailed(Frame().failure);
    }
}

} // namespace views
