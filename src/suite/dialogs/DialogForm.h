#pragma once
// The suite's dialogs are forms of the ui layer: a dialog class fills a form, asks it through
// askForm, and reads the answers back.

#include "ui/DialogForm.h"

namespace suite {

using ui::blankValue;
using ui::DialogForm;
using ui::FieldKind;
using ui::FormField;

} // namespace suite
