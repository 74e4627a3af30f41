#pragma once
// What makes two imported payments the same (ImportJournal's duplicates): the sender and the
// end-to-end reference, or without one the sender, the receiver, the day and the amount.

#include "value/Currency.h"

#include <QString>
#include <cstdint>

namespace suite {

inline QString paymentIdentity(
    const QString& sender, const QString& receiver, const QString& reference, double day, const value::Currency& amount)
{
    if (!reference.isEmpty())
        return sender + QLatin1Char('|') + reference;
    return sender + QLatin1Char('|') + receiver + QLatin1Char('|') + QString::number(std::int64_t(day))
        + QLatin1Char('|') + amount.toInvariantString();
}

} // namespace suite
