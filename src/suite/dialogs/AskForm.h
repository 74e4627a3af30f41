#pragma once
// The suite's dialogs ask through ui::askForm; the checks they share live here.

#include "suite/dialogs/DialogForm.h"
#include "ui/FormUi.h"

namespace suite {

using ui::askForm;

// The check of a period given by two date fields: both given (either may be left open when openEnds),
// the end not before the beginning.
QString periodProblem(const DialogForm& form, const QString& fromField, const QString& toField, bool openEnds = false);

// A choice of records over an empty table says so ("Keine Einträge zur Auswahl vorhanden.", the
// choice's title) instead of showing nothing.
void tellNothingToChoose(const QString& title);

} // namespace suite
