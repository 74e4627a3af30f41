/*
 * Shows the form in a modal QtFormDialog; true only when it closes by OK.
 */
#include "ui/QtFormUi.h"

#include "ui/QtFormDialog.h"

namespace ui {

bool QtFormUi::runForm(DialogForm& form)
{
    QtFormDialog dialog(form, m_parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
