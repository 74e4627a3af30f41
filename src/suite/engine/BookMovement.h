#pragma once
// One movement (line) of a booking object.

#include "suite/engine/BookingData.h"
#include "value/Variant.h"

namespace suite {

class BookMovement : public value::Object {
public:
    explicit BookMovement(MovementData data)
        : m_data(std::move(data))
    {
    }

    int AccountID() const { return m_data.accountId; }
    // 0 when the movement has several counter accounts.
    int BalancingAccountID() const { return m_data.balancingId; }
    const QString& Text() const { return m_data.text; }
    value::Currency Amount() const { return m_data.amount; }
    value::Currency FCAmount() const { return m_data.fcAmount; }
    int TaxID() const { return m_data.taxId; }

    const MovementData& data() const { return m_data; }

private:
    MovementData m_data;
};

} // namespace suite
