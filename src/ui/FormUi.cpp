/*
 * Holds the host's FormUi, falling back to a scripted one, and repeats a form until its check
 * passes.
 */
#include "ui/FormUi.h"

#include "ui/DialogForm.h"
#include "ui/MessageBox.h"
#include "ui/ScriptedFormUi.h"

namespace ui {

namespace {

FormUi* g_current = nullptr;

} // namespace

FormUi& formUi()
{
    static ScriptedFormUi builtIn;
    return g_current ? *g_current : builtIn;
}

void setFormUi(FormUi* ui)
{
    g_current = ui;
}

bool askForm(DialogForm& form, const std::function<QString(const DialogForm&)>& check)
{
    // A cancel at any round answers false; without a check the first confirmation passes.
    while (formUi().runForm(form)) {
        const QString problem = check ? check(form) : QString();
        if (problem.isEmpty())
            return true;
        MsgBox(problem, style::Exclamation, form.caption());
    }
    return false;
}

} // namespace ui
