#pragma once
// The engine's functions, aggregates and text collation as SQLite functions (jet_like, jet_cat,
// jet_left, ... jet_sumcur, jet_first, and the collation JETTEXT), registered on each connection.
// A function that fails reports "jet:<number>:<text>"; Connection turns that back into value::Error.

#include "value/Date.h"

#include <functional>
#include <sqlite3.h>

namespace jet::detail {

// `now` must outlive the connection; it answers Date() and Now().
void registerSqlFunctions(sqlite3* db, const std::function<value::Date()>* now);

} // namespace jet::detail
