#pragma once
// The movements of a booking object (BookEntry.Movements), counted from 1.

#include "suite/engine/BookMovement.h"

#include <QList>
#include <memory>

namespace suite {

class BookMovements : public value::Object {
public:
    int Count() const { return int(m_items.size()); }
    // Error 9 outside 1 to Count.
    std::shared_ptr<BookMovement> Item(int index) const;
    void RemoveAt(int index);
    // Appends a movement: account, counter account (0 or Missing: several), text, amount, amount in
    // the account's foreign currency, tax code ID (Missing or 0: none). The two arguments after it and
    // the last one are accepted and have no meaning in this engine.
    std::shared_ptr<BookMovement> Add(int accountId, const value::Variant& balancingAccountId, const QString& text,
        value::Currency amount, value::Currency fcAmount, const value::Variant& taxId = value::Variant::missing(),
        const value::Variant& reserved1 = value::Variant::missing(),
        const value::Variant& reserved2 = value::Variant::missing(), int options = 0);

    std::vector<MovementData> data() const;
    void setData(const std::vector<MovementData>& movements);

private:
    QList<std::shared_ptr<BookMovement>> m_items;
};

} // namespace suite
