#pragma once
// FinanceEngine.AccountGroups: the named account lists of the open year ("tfeGroup1": the funds that
// cover the client money).

#include "suite/engine/AccountGroup.h"

namespace suite {

class FinanceYear;

class AccountGroupList : public value::Object {
public:
    explicit AccountGroupList(std::shared_ptr<FinanceYear> year)
        : m_year(std::move(year))
    {
    }

    // The group of that name (letter case ignored) with its accounts that exist in the year; error 5
    // when there is no such group, 91 when the year is closed.
    std::shared_ptr<AccountGroup> Item(const QString& name) const;

private:
    std::shared_ptr<FinanceYear> m_year;
};

} // namespace suite
