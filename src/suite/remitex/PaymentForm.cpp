#include "suite/remitex/PaymentForm.h"

#include "value/Conversions.h"

namespace suite {

QString paymentFormProblem(const DialogForm& form)
{
    const value::Variant& amount = form.value(QStringLiteral("Amount"));
    if (!form.value(QStringLiteral("BookDate")).hasValue())
        return QStringLiteral("Geben Sie das Datum ein.");
    if (!amount.hasValue() || amount.currencyValue() <= value::Currency())
        return QStringLiteral("Der Betrag muss positiv sein.");
    return QString();
}

QString formText(const value::Variant& v)
{
    return v.hasValue() ? value::CStr(v).trimmed() : QString();
}

} // namespace suite
