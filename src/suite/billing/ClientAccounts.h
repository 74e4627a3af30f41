#pragma once
// The Finance account that an ESR payment of an invoice credits: the invoice's client account, found
// by its code, else as the one account whose code equals it leading zeros aside, as the invoice rule
// compares them (the reference carries the account zero-padded). A sum account is never credited.
// Built once for a booking run.

#include <QMultiHash>
#include <QString>
#include <memory>

namespace suite {

class EngineAccount;
class EngineAccounts;

class ClientAccounts {
public:
    explicit ClientAccounts(const EngineAccounts& accounts);

    struct Found {
        int id = 0;
        QString missing; // why no account is found for a code: "das Kundenkonto ... der Rechnung fehlt ..."
    };

    Found operator()(const QString& code) const;

private:
    const EngineAccounts& m_accounts;
    QMultiHash<QString, std::shared_ptr<EngineAccount>> m_withoutZeros;
};

} // namespace suite
