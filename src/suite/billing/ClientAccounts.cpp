#include "suite/billing/ClientAccounts.h"

#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"

#include <QStringList>

namespace suite {

namespace {

QString withoutLeadingZeros(const QString& code)
{
    qsizetype zeros = 0;
    while (zeros < code.size() && code[zeros] == QLatin1Char('0'))
        ++zeros;
    return code.mid(zeros);
}

} // namespace

ClientAccounts::ClientAccounts(const EngineAccounts& accounts)
    : m_accounts(accounts)
{
    for (const auto& account : accounts.all())
        if (!account->IsSum())
            m_withoutZeros.insert(withoutLeadingZeros(account->Code()), account);
}

ClientAccounts::Found ClientAccounts::operator()(const QString& code) const
{
    const auto exact = m_accounts.Item(code);
    if (exact && !exact->IsSum())
        return {exact->ID(), {}};
    const QList<std::shared_ptr<EngineAccount>> alike = m_withoutZeros.values(withoutLeadingZeros(code));
    if (alike.size() == 1)
        return {alike.first()->ID(), {}};
    const QString account = QStringLiteral("das Kundenkonto %1 der Rechnung").arg(code);
    if (alike.size() > 1) {
        QStringList codes;
        for (const auto& a : alike)
            codes << a->Code();
        codes.sort();
        return {0,
            QStringLiteral("%1 steht in der Finanzbuchhaltung für mehrere Konten (%2)")
                .arg(account, codes.join(QStringLiteral(", ")))};
    }
    if (exact)
        return {0, QStringLiteral("%1 ist in der Finanzbuchhaltung ein Sammelkonto").arg(account)};
    return {0, QStringLiteral("%1 fehlt in der Finanzbuchhaltung").arg(account)};
}

} // namespace suite
