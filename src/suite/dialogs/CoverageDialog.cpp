/*
 * Presets the coverage form from the chart and the previous answers. Its check turns the
 * collective-account codes into IDs joined by ",". Only a confirmed form stores the answers and
 * clears Canceled.
 */
#include "suite/dialogs/CoverageDialog.h"

#include "suite/dialogs/AccountCodeList.h"
#include "suite/dialogs/AskForm.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "value/Conversions.h"

namespace suite {

void CoverageDialog::Show()
{
    DialogForm form(QStringLiteral("CoverageDialog"), QStringLiteral("Notariatsbilanz und Deckungsnachweis"));
    QString collective;
    // The preset lists the codes of the collective accounts of type 1, joined by ";". It is
    // rebuilt on every Show, so the last typed list is not kept.
    for (const auto& account : m_engine->Accounts()->all())
        if (account->IsCollective() && account->AccountType() == 1)
            collective += (collective.isEmpty() ? QString() : QStringLiteral(";")) + account->Code();
    form.add(QStringLiteral("DetailAccounts"), QStringLiteral("Klientensammelkonten (Nummern)"), FieldKind::Text,
        collective);
    form.add(QStringLiteral("DateEnd"), QStringLiteral("Per"), FieldKind::Date,
        value::IsDate(m_dateEnd) ? m_dateEnd : value::Variant(m_engine->YearEnd()));
    form.add(QStringLiteral("WithCoverage"), QStringLiteral("Deckungsnachweis"), FieldKind::Boolean, m_withCoverage);
    form.add(QStringLiteral("WithBalance"), QStringLiteral("Notariatsbilanz"), FieldKind::Boolean, m_withBalance);
    form.add(QStringLiteral("Opening"), QStringLiteral("Per Eröffnungsbilanz"), FieldKind::Boolean, m_opening);
    m_canceled = true;
    std::optional<QString> ids;
    const bool confirmed = askForm(form, [&](const DialogForm& f) {
        // The check fills ids, and the form closes only when it has a value.
        return accountsFieldProblem(f, QStringLiteral("DetailAccounts"), *m_engine, QLatin1Char(','), ids);
    });
    if (!confirmed)
        return;
    // Safe to dereference: the check accepted only when ids held a value.
    m_detailAccounts = *ids;
    m_dateEnd = form.value(QStringLiteral("DateEnd"));
    m_withCoverage = form.value(QStringLiteral("WithCoverage")).boolValue();
    m_withBalance = form.value(QStringLiteral("WithBalance")).boolValue();
    m_opening = form.value(QStringLiteral("Opening")).boolValue();
    m_canceled = false;
}

} // namespace suite
