#include "suite/dialogs/AskForm.h"

#include "suite/dialogs/SuiteUi.h"
#include "ui/MessageBox.h"

namespace suite {

bool askForm(DialogForm& form, const std::function<QString(const DialogForm&)>& check)
{
    while (suiteUi().runForm(form)) {
        const QString problem = check ? check(form) : QString();
        if (problem.isEmpty())
            return true;
        ui::MsgBox(problem, ui::style::Exclamation, form.caption());
    }
    return false;
}

}  // namespace suite
