/*
 * Holds the period check shared by several dialogs and the notice shown when a choice has no
 * entries.
 */
#include "suite/dialogs/AskForm.h"

#include "ui/MessageBox.h"

namespace suite {

QString periodProblem(const DialogForm& form, const QString& fromField, const QString& toField, bool openEnds)
{
    const value::Variant& from = form.value(fromField);
    const value::Variant& to = form.value(toField);
    const bool bothGiven = from.hasValue() && to.hasValue();
    // Without openEnds, an empty field fails. Either way, two given dates fail when the end is
    // earlier, e.g. from 10.03 to 01.03.
    if ((!openEnds && !bothGiven) || (bothGiven && to.dateValue() < from.dateValue()))
        return QStringLiteral("Geben Sie einen Zeitraum an, dessen Ende nicht vor dem Anfang liegt.");
    return QString();
}

void tellNothingToChoose(const QString& title)
{
    ui::MsgBox(QStringLiteral("Keine Einträge zur Auswahl vorhanden."), ui::style::Information, title);
}

} // namespace suite
