#pragma once
// Values between SQLite and Variants, following the storage conventions of FieldTypes.h.

#include "value/Variant.h"

#include <cstdint>
#include <sqlite3.h>

namespace jet::detail {

// A stored amount as Currency: exact and fast for the values this layer stores (at most four
// decimals), rounded as Currency::fromDouble rounds otherwise.
value::Currency currencyOfStored(double stored);
// The fast part of that: the stored amount in ten-thousandths where it lies on their grid.
bool unitsOfStored(double stored, std::int64_t& units);

// A value read as its field type (0: by what is stored): result columns and function arguments.
value::Variant readValue(sqlite3_value* v, int fieldType = 0);
inline value::Variant readColumn(sqlite3_stmt* stmt, int column, int fieldType)
{
    return readValue(sqlite3_column_value(stmt, column), fieldType);
}
// Parameters and results: Booleans as -1/0, dates as day counts, Currency as a number, Empty and
// Null as NULL. A bind SQLite refuses raises error 3000 naming the statement (checkSqliteBind).
void bindValue(sqlite3_stmt* stmt, int index, const value::Variant& v);
void resultValue(sqlite3_context* ctx, const value::Variant& v);

} // namespace jet::detail
