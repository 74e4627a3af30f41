#pragma once
// Shows a form through the current SuiteUi until its answers pass the check: a failing check shows
// its German reason in a message box titled with the form's caption, and the form is asked again.

#include "suite/dialogs/DialogForm.h"

#include <functional>

namespace suite {

// False when the user cancelled.
bool askForm(DialogForm& form, const std::function<QString(const DialogForm&)>& check = {});

// The check of a period given by two date fields: both given (either may be left open when openEnds),
// the end not before the beginning.
QString periodProblem(const DialogForm& form, const QString& fromField, const QString& toField, bool openEnds = false);

} // namespace suite
