/*
 * Lists the year's collective accounts by filtering what EngineAccounts yields through
 * IsCollective. A fresh EngineAccounts is built over the shared year on each call, so Count builds
 * the whole list every time.
 */
#include "suite/engine/MasterAccountList.h"

#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceYear.h"

namespace suite {

MasterAccountList::MasterAccountList(std::shared_ptr<FinanceYear> year)
    : m_year(std::move(year))
{
}

int MasterAccountList::Count() const
{
    return int(all().size());
}

std::shared_ptr<EngineAccount> MasterAccountList::Item(const value::Variant& key) const
{
    // A key that finds an account that is not collective gives null, just as an unknown key does.
    auto account = EngineAccounts(m_year).Item(key);
    return account && account->IsCollective() ? account : nullptr;
}

QList<std::shared_ptr<EngineAccount>> MasterAccountList::all() const
{
    QList<std::shared_ptr<EngineAccount>> masters;
    for (const auto& account : EngineAccounts(m_year).all())
        if (account->IsCollective())
            masters.append(account);
    return masters;
}

} // namespace suite
