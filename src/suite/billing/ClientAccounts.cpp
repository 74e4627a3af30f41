/*
 * Finds the Finance account that an invoice's client-account code names. Exact codes are tried
 * first, then a lookup keyed by EsrInvoiceRule::slipAccount over every account that is not a sum
 * account. operator() then refuses a found account that is a sum, a collective or the set's bank
 * account, and reports this through why, missing and unfit.
 */
#include "suite/billing/ClientAccounts.h"

#include "suite/billing/EsrInvoiceRule.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"

#include <QStringList>

namespace suite {

ClientAccounts::ClientAccounts(const EngineAccounts& accounts)
    : m_accounts(accounts)
{
    // A group of the chart is found by its own code only.
    for (const auto& account : accounts.all())
        if (!account->IsSum())
            m_withoutZeros.insert(EsrInvoiceRule::slipAccount(account->Code()), account);
}

std::shared_ptr<EngineAccount> ClientAccounts::find(const QString& code, QString& why) const
{
    // An exact match wins even for a sum account, which operator() then refuses as a group
    // account.
    if (auto exact = m_accounts.Item(code))
        return exact;
    const QList<std::shared_ptr<EngineAccount>> alike = m_withoutZeros.values(EsrInvoiceRule::slipAccount(code));
    // Two or more accounts sharing the key decide nothing. Their codes are listed in sorted order.
    if (alike.size() == 1)
        return alike.first();
    if (alike.isEmpty()) {
        why = QStringLiteral("fehlt in der Finanzbuchhaltung");
        return nullptr;
    }
    QStringList codes;
    for (const auto& a : alike)
        codes << a->Code();
    codes.sort();
    why = QStringLiteral("steht in der Finanzbuchhaltung für mehrere Konten (%1)")
              .arg(codes.join(QStringLiteral(", ")));
    return nullptr;
}

ClientAccounts::Found ClientAccounts::operator()(const QString& code, const QString& bankCode) const
{
    const QString digits = code.trimmed();
    Found found;
    if (const auto account = find(digits, found.why)) {
        // Named by its own code where it differs from the invoice's.
        const bool same = account->Code() == digits;
        const auto kind = [&](const QString& name) {
            return QStringLiteral("ist in der Finanzbuchhaltung ")
                + (same ? QStringLiteral("ein ") + name : QStringLiteral("das %1 %2").arg(name, account->Code()));
        };
        // A blank bankCode skips the bank comparison. The accounts are compared by ID, not by
        // code.
        const auto bank = bankCode.trimmed().isEmpty() ? nullptr : m_accounts.Item(bankCode.trimmed());
        if (account->IsSum())
            found.why = kind(QStringLiteral("Gruppenkonto"));
        else if (account->IsCollective())
            found.why = kind(QStringLiteral("Sammelkonto"));
        else if (bank && bank->ID() == account->ID())
            found.why = same ? QStringLiteral("ist das Bankkonto der ESR-Einstellung")
                             : QStringLiteral("ist das Bankkonto %1 der ESR-Einstellung").arg(account->Code());
        else {
            found.id = account->ID();
            return found;
        }
        found.unfit = true;
    }
    // Every path that credits nothing ends here. The untrimmed code is used, while unfit is only
    // set when an account was found.
    found.missing = QStringLiteral("das Kundenkonto %1 der Rechnung %2").arg(code, found.why);
    return found;
}

} // namespace suite
