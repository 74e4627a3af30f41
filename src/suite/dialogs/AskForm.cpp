#include "suite/dialogs/AskForm.h"

namespace suite {

QString periodProblem(const DialogForm& form, const QString& fromField, const QString& toField)
{
    const value::Variant& from = form.value(fromField);
    const value::Variant& to = form.value(toField);
    if (!from.hasValue() || !to.hasValue() || to.dateValue() < from.dateValue())
        return QStringLiteral("Geben Sie einen Zeitraum an, dessen Ende nicht vor dem Anfang liegt.");
    return QString();
}

} // namespace suite
