#pragma once
// FinanceEngine.Currencies: the code list of the open year (its tax codes), read when asked for.

#include "suite/engine/CurrencyInfo.h"

#include <QList>
#include <memory>

namespace suite {

class FinanceYear;

class CurrencyList : public value::Object {
public:
    explicit CurrencyList(const FinanceYear& year);

    int Count() const { return int(m_items.size()); }
    // By key: "ID" followed by the entry's ID, the ID as a number, or the code text.
    // Error 5 when there is no such entry; 13 for a key of another kind.
    std::shared_ptr<CurrencyInfo> Item(const value::Variant& key) const;
    // The entry with that ID, or null.
    std::shared_ptr<CurrencyInfo> find(int id) const;
    // The entry with that code (letter case ignored), or null.
    std::shared_ptr<CurrencyInfo> findCode(const QString& code) const;

private:
    QList<std::shared_ptr<CurrencyInfo>> m_items;
};

} // namespace suite
