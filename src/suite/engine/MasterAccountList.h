#pragma once
// FinanceEngine.AccountMasters: the collective accounts of the open year (accounts whose client
// accounts hang below them by MasterID).

#include "suite/engine/EngineAccount.h"

#include <QList>

namespace suite {

class MasterAccountList : public value::Object {
public:
    explicit MasterAccountList(std::shared_ptr<FinanceYear> year);

    int Count() const;
    // By "ID" followed by the account's ID, the ID as a number, or the code text, as EngineAccounts.Item
    // finds them. Null (Nothing) when the key names no collective account; error 13 for a key of another
    // kind; 91 when the year is closed.
    std::shared_ptr<EngineAccount> Item(const value::Variant& key) const;
    // Every collective account in code order.
    QList<std::shared_ptr<EngineAccount>> all() const;

private:
    std::shared_ptr<FinanceYear> m_year;
};

} // namespace suite
