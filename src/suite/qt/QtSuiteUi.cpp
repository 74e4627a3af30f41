#include "suite/qt/QtSuiteUi.h"

#include "suite/dialogs/DialogForm.h"
#include "suite/dialogs/FileRequest.h"
#include "suite/qt/QtBookingDialog.h"
#include "suite/qt/QtFormWidget.h"
#include "suite/qt/QtTableDialog.h"
#include "ui/MessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QVBoxLayout>

namespace suite {

bool QtSuiteUi::runForm(DialogForm& form)
{
    QDialog dialog(m_parent);
    dialog.setWindowTitle(form.caption());
    auto* fields = new QtFormWidget(form, &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const QString problem = fields->applyTo(form);
        if (problem.isEmpty())
            dialog.accept();
        else
            ui::MsgBox(problem, ui::style::Exclamation, form.caption());
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fields);
    layout->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted;
}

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
