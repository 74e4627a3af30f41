/*
 * Answers the suite's file, booking and table requests with modal Qt windows parented to the given
 * widget; the edit calls return true only when the window closed with OK.
 */
#include "suite/qt/QtSuiteUi.h"

#include "platform/SwissFileDialog.h"
#include "suite/dialogs/FileRequest.h"
#include "suite/qt/QtBookingDialog.h"
#include "suite/qt/QtTableDialog.h"

namespace suite {

QString QtSuiteUi::askFile(const FileRequest& request)
{
    return platform::askFileName(m_parent, request.caption, request.folder, request.filter, request.create);
}

bool QtSuiteUi::editBooking(BookingDraft& draft)
{
    QtBookingDialog dialog(draft, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtSuiteUi::editTable(TableDraft& draft)
{
    QtTableDialog dialog(draft, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace suite
