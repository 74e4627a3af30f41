#pragma once
// A booking with its movements as plain data: what the booking store reads and writes.

#include "value/Currency.h"
#include "value/Date.h"

#include <QString>
#include <optional>
#include <vector>

namespace suite {

struct MovementData {
    int accountId = 0;
    int balancingId = 0; // 0: none (several counter accounts)
    value::Currency amount;
    value::Currency fcAmount;
    QString text;
    int taxId = 0; // 0: none
};

struct BookingData {
    int id = 0; // 0: not stored yet
    value::Date date;
    std::optional<int> documentId;
    int journalId = 0;
    QString reference;
    std::optional<value::Date> valuta;
    int kind = 0;
    QString tag;
    QString tags;
    std::optional<int> definitive; // set once posted; read only
    std::vector<MovementData> movements;

    value::Currency total() const
    {
        value::Currency sum;
        for (const MovementData& m : movements)
            sum += m.amount;
        return sum;
    }
};

} // namespace suite
