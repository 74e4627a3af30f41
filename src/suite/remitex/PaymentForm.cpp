/*
 * Checks a payment form's date and amount and reports only the first failure; also reads a form
 * field as trimmed text.
 */
#include "suite/remitex/PaymentForm.h"

#include "suite/engine/AmountRules.h"
#include "value/Conversions.h"

namespace suite {

QString paymentFormProblem(const DialogForm& form)
{
    const value::Variant& amount = form.value(QStringLiteral("Amount"));
    if (!form.value(QStringLiteral("BookDate")).hasValue())
        return QStringLiteral("Geben Sie das Datum ein.");
    // A missing amount gets the positive-amount message. When both fields are missing, the date's
    // message wins because the date is checked first.
    if (!amount.hasValue())
        return QStringLiteral("Der Betrag muss positiv sein.");
    return amountProblem(QStringLiteral("Betrag"), amount.currencyValue(), true);
}

QString formText(const value::Variant& v)
{
    return v.hasValue() ? value::CStr(v).trimmed() : QString();
}

} // namespace suite
