/*
 * Builds one form holding the accounts field, the shared report fields and five option checkboxes.
 * It validates the accounts before the report fields, and copies the answers into the public
 * members and m_accountIds only when the user confirms.
 */
#include "suite/dialogs/ResultDialog.h"

#include "suite/dialogs/AccountCodeList.h"
#include "suite/dialogs/AskForm.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"

namespace suite {

namespace {

const char* const FlagNames[] = {"Opening", "WithPrevious", "WithPercent", "SumBalanced", "TrafficOnly"};
const char* const FlagLabels[] = {"Eröffnungsbilanz", "Mit Vorjahr", "Mit Prozenten", "Summen saldiert", "Nur Verkehr"};

} // namespace

void ResultDialog::Show()
{
    DialogForm form(QStringLiteral("ResultDialog"), QStringLiteral("Bilanz und Erfolgsrechnung"));
    // The roots of the balance sheet and the income statement, unless the user chooses others.
    QString roots;
    // Only roots that exist are added, so the prefilled field may hold two codes joined by ";",
    // one code or nothing.
    for (int id : {1, 2})
        if (const auto account = m_engine->Accounts()->Item(id))
            roots += (roots.isEmpty() ? QString() : QStringLiteral(";")) + account->Code();
    form.add(QStringLiteral("Accounts"), QStringLiteral("Konten (Nummern)"), FieldKind::Text, roots);
    addReportFields(form, *m_engine, JournalsToExclude, DateFrom, DateTo);
    // The pointers let one loop show the public flags and another write them back; their order
    // must match FlagNames and FlagLabels.
    qint16* flags[] = {&Opening, &WithPrevious, &WithPercent, &SumBalanced, &TrafficOnly};
    for (int i = 0; i < 5; ++i)
        form.add(
            QString::fromLatin1(FlagNames[i]), QString::fromUtf8(FlagLabels[i]), FieldKind::Boolean, *flags[i] != 0);
    m_canceled = true;
    std::optional<QString> ids;
    const bool confirmed = askForm(form, [&](const DialogForm& f) {
        // The account check fills ids, which is read once the form is confirmed.
        const QString problem = accountsFieldProblem(f, QStringLiteral("Accounts"), *m_engine, QLatin1Char(';'), ids);
        return problem.isEmpty() ? reportFieldsProblem(f) : problem;
    });
    if (!confirmed)
        return;
    m_accountIds = *ids;
    readReportFields(form, JournalsToExclude, DateFrom, DateTo);
    for (int i = 0; i < 5; ++i)
        *flags[i] = form.value(QString::fromLatin1(FlagNames[i])).boolValue() ? -1 : 0;
    m_canceled = false;
}

} // namespace suite
