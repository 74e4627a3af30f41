#pragma once
// One named list of accounts the engine keeps for its reports (table AccountGroups with its members
// in AccountGroupMembers, by position).

#include "suite/engine/EngineAccount.h"

#include <QList>

namespace suite {

class AccountGroup : public value::Object {
public:
    AccountGroup(QString name, QList<std::shared_ptr<EngineAccount>> accounts)
        : m_name(std::move(name))
        , m_accounts(std::move(accounts))
    {
    }

    const QString& Name() const { return m_name; }
    int Count() const { return int(m_accounts.size()); }
    // The account at that position (1 to Count); error 9 outside.
    std::shared_ptr<EngineAccount> Item(int index) const;

private:
    QString m_name;
    QList<std::shared_ptr<EngineAccount>> m_accounts;
};

} // namespace suite
