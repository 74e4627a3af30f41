#pragma once
// The engine's text functions as SQLite functions: jet_like, jet_cat, jet_left, jet_right, jet_mid,
// jet_len, jet_instr, jet_ucase, jet_lcase, jet_trim. Positions count UTF-16 units; text stored as
// well-formed UTF-8 is cut in place, anything else goes through QString.

#include <sqlite3.h>

namespace jet::detail {

void registerTextFunctions(sqlite3* db);

} // namespace jet::detail
