#pragma once
// How forms are shown: every form of the suite and of the add-in goes through the current FormUi,
// a Qt one in the GUI host and a scripted one in tests and headless runs.

#include <QString>
#include <functional>

namespace ui {

class DialogForm;

class FormUi {
public:
    virtual ~FormUi() = default;
    // Shows the form until the user confirms or cancels; false when cancelled. On true the form's
    // fields hold the answers.
    virtual bool runForm(DialogForm& form) = 0;
};

// The FormUi in use; never null (a built-in scripted one that cancels everything until a host or
// test sets another).
FormUi& formUi();
void setFormUi(FormUi* ui); // null restores the built-in one

// Shows a form through the current FormUi until its answers pass the check: a failing check shows
// its German reason in a message box titled with the form's caption, and the form is asked again.
// False when the user cancelled.
bool askForm(DialogForm& form, const std::function<QString(const DialogForm&)>& check = {});

} // namespace ui
