#pragma once
// The suite's dialogs ask through ui::askForm; the checks they share live here.

#include "suite/dialogs/DialogForm.h"
#include "ui/FormUi.h"

namespace suite {

using ui::askForm;

// The check of a period given by two date fields: both given, the end not before the beginning.
QString periodProblem(const DialogForm& form, const QString& fromField, const QString& toField);

} // namespace suite
