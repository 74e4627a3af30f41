/*
 * Asks for the accounts, the report fields and two total options. m_accountIds is cleared before
 * asking, so a cancel hands over "" while the other values keep what they held before.
 */
#include "suite/dialogs/SumDialog.h"

#include "suite/dialogs/AccountCodeList.h"
#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/NumberList.h"
#include "suite/engine/FinanceEngine.h"

namespace suite {

void SumDialog::Show()
{
    DialogForm form(QStringLiteral("SumDialog"), QStringLiteral("Kontensummen"));
    form.add(QStringLiteral("Accounts"), QStringLiteral("Konten (Nummern)"), FieldKind::Text, QString());
    addReportFields(form, *m_engine, m_journalsToExclude, m_dateFrom, m_dateTo);
    form.add(QStringLiteral("SumBalanced"), QStringLiteral("Summen saldiert"), FieldKind::Boolean, m_sumBalanced != 0);
    form.add(QStringLiteral("TrafficOnly"), QStringLiteral("Nur Verkehr"), FieldKind::Boolean, m_trafficOnly != 0);
    m_accountIds.clear();
    std::optional<QString> ids;
    const bool confirmed = askForm(form, [&](const DialogForm& f) {
        // Accounts are checked first; ids is filled by that check and read after confirmation.
        const QString problem = accountsFieldProblem(f, QStringLiteral("Accounts"), *m_engine, QLatin1Char(';'), ids);
        return problem.isEmpty() ? reportFieldsProblem(f) : problem;
    });
    if (!confirmed)
        return;
    m_accountIds = *ids;
    readReportFields(form, m_journalsToExclude, m_dateFrom, m_dateTo);
    // Checked boxes are stored as 1 and unchecked ones as 0.
    m_sumBalanced = form.value(QStringLiteral("SumBalanced")).boolValue() ? 1 : 0;
    m_trafficOnly = form.value(QStringLiteral("TrafficOnly")).boolValue() ? 1 : 0;
}

} // namespace suite
