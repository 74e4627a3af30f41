#pragma once
// FinanceEngine.Accounts: the accounts of the open year.

#include "suite/engine/EngineAccount.h"

#include <QList>

namespace suite {

class EngineAccounts : public value::Object {
public:
    explicit EngineAccounts(std::shared_ptr<FinanceYear> year);

    int Count() const;
    // By ID (a number: Byte, Integer, Long, Double or Currency holding a whole number) or by code (a
    // text; "ID" followed by digits also finds by ID when no account has that code) or by an account
    // object (the account of that ID). Null (Nothing) when no account matches; error 13 for a key of
    // another kind (Empty, Null, Missing, a date, another object); 91 when the year is closed.
    std::shared_ptr<EngineAccount> Item(const value::Variant& key) const;
    bool Exists(const value::Variant& key) const { return Item(key) != nullptr; }
    // Every account in code order.
    QList<std::shared_ptr<EngineAccount>> all() const;

private:
    std::shared_ptr<FinanceYear> m_year;
};

} // namespace suite
