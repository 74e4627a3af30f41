#include "suite/dialogs/AskForm.h"

#include "suite/dialogs/SuiteUi.h"
#include "ui/MessageBox.h"

namespace suite {

bool askForm(DialogForm& form, const std::function<QString(const DialogForm&)>& check)
{
    while (suiteUi().runForm(form)) {
        const QString problem = check ? check(form) : QString();
        if (problem.isEmpty())
            return true;
        ui::MsgBox(problem, ui::style::Exclamation, form.caption());
    }
    return false;
}

QString periodProblem(const DialogForm& form, const QString& fromField, const QString& toField, bool openEnds)
{
    const value::Variant& from = form.value(fromField);
    const value::Variant& to = form.value(toField);
    const bool bothGiven = from.hasValue() && to.hasValue();
    if ((!openEnds && !bothGiven) || (bothGiven && to.dateValue() < from.dateValue()))
        return QStringLiteral("Geben Sie einen Zeitraum an, dessen Ende nicht vor dem Anfang liegt.");
    return QString();
}

} // namespace suite
