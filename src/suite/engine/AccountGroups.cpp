// AccountGroup and AccountGroupList.

#include "suite/engine/AccountGroupList.h"

#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"

namespace suite {

// Positions count from 1. An index of 0 or above Count throws a subscript error; otherwise the
// entry at index-1 is returned.
std::shared_ptr<EngineAccount> AccountGroup::Item(int index) const
{
    if (index < 1 || index > m_accounts.size())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_accounts[index - 1];
}

std::shared_ptr<AccountGroup> AccountGroupList::Item(const QString& name) const
{
    m_year->requireOpen();
    // COLLATE NOCASE makes the name match in any letter case. If several rows match, the first row
    // the query yields is used.
    auto group = m_year->db().prepare(QStringLiteral("SELECT ID, Name FROM AccountGroups WHERE Name = ? COLLATE NOCASE"));
    group.bind(1, name);
    if (!group.step())
        throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Kontogruppe nicht gefunden: ") + name);
    const int id = stored::longAt(group, 0);
    // The group keeps the name as stored, which may differ in letter case from the name asked for.
    const QString stored = group.text(1);
    auto members = m_year->db().prepare(
        QStringLiteral("SELECT AccountID FROM AccountGroupMembers WHERE GroupID = ? ORDER BY Position, ID"));
    members.bind(1, id);
    QList<std::shared_ptr<EngineAccount>> accounts;
    // Members whose account ID the year does not know are skipped, so Count can be less than the
    // group's number of member rows.
    while (members.step())
        if (const AccountRecord* a = m_year->account(stored::longAt(members, 0)))
            accounts.append(std::make_shared<EngineAccount>(m_year, *a));
    return std::make_shared<AccountGroup>(stored, accounts);
}

} // namespace suite
