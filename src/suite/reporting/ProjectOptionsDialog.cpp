/*
 * Show builds the form from the stored answers, so each showing starts from the last accepted one.
 * It copies the answers back only when the form is accepted.
 */
#include "suite/reporting/ProjectOptionsDialog.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"

namespace suite {

void ProjectOptionsDialog::Show()
{
    // Called only for its check: Error 91 when no time-and-fee database is open.
    requiredPath(m_path);
    DialogForm form(QStringLiteral("ProjectOptions"), QStringLiteral("Geschäfte auflisten"));
    form.add(QStringLiteral("SortName"), QStringLiteral("Nach Name sortieren"), FieldKind::Boolean, m_sortName);
    form.add(QStringLiteral("ClientMode"), QStringLiteral("Klienten"), FieldKind::Choice, m_clientMode).choices
        = {{0, QStringLiteral("Alle Geschäfte")}, {1, QStringLiteral("Nur mit Klient")},
            {-1, QStringLiteral("Nur ohne Klient")}};
    form.add(QStringLiteral("FibuMode"), QStringLiteral("Finance-Konto"), FieldKind::Choice, m_fibuMode).choices
        = {{0, QStringLiteral("Alle Geschäfte")}, {1, QStringLiteral("Nur mit Konto in Finance")},
            {-1, QStringLiteral("Nur ohne Konto in Finance")}};
    // A cancel returns here and leaves all three options at their previous values.
    m_canceled = true;
    if (!askForm(form))
        return;
    m_sortName = form.value(QStringLiteral("SortName")).boolValue();
    // The choice values are 1, -1 or 0, as listed in the choices above.
    m_clientMode = int(form.value(QStringLiteral("ClientMode")).integralValue());
    m_fibuMode = int(form.value(QStringLiteral("FibuMode")).integralValue());
    m_canceled = false;
}

} // namespace suite
