#pragma once
// What the payment editors of the import journal and the payment data share: the check of a payment's
// date and amount, and a form field read as trimmed text.

#include "suite/dialogs/DialogForm.h"

#include <QString>

namespace suite {

// "BookDate" must be set and "Amount" above 0 in whole Rappen; the message, or "" when both are right.
QString paymentFormProblem(const DialogForm& form);
// The value as trimmed text; "" for Null or Empty.
QString formText(const value::Variant& v);

} // namespace suite
