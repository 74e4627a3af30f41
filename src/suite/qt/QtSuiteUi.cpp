#include "suite/qt/QtSuiteUi.h"

#include "suite/dialogs/FileRequest.h"
#include "suite/qt/QtBookingDialog.h"
#include "suite/qt/QtTableDialog.h"

#include <QFileDialog>

namespace suite {

QString QtSuiteUi::askFile(const FileRequest& request)
{
    return request.create ? QFileDialog::getSaveFileName(m_parent, request.caption, request.folder, request.filter)
                          : QFileDialog::getOpenFileName(m_parent, request.caption, request.folder, request.filter);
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
