#pragma once
// How the Finance files store values (the database layer's conventions): Booleans as -1 and 0,
// dates as day counts, Currency as a number that reads back exactly at four decimals.

#include "suite/store/SqliteStatement.h"
#include "value/Currency.h"
#include "value/Date.h"

namespace suite::stored {

inline int fromBool(bool b)
{
    return b ? -1 : 0;
}
inline double fromCurrency(value::Currency c)
{
    return c.toDouble();
}
inline double fromDate(value::Date d)
{
    return d.serial();
}

inline bool boolAt(const SqliteStatement& s, int column)
{
    return !s.isNull(column) && s.int64(column) != 0;
}
inline value::Currency currencyAt(const SqliteStatement& s, int column)
{
    return s.isNull(column) ? value::Currency() : value::Currency::fromDouble(s.real(column));
}
inline value::Date dateAt(const SqliteStatement& s, int column)
{
    return value::Date(s.real(column));
}
inline std::int32_t longAt(const SqliteStatement& s, int column)
{
    return std::int32_t(s.int64(column));
}

} // namespace suite::stored
