#pragma once
// SQLite's failures in German, for messages a user reads: what failed and what the user can do.

#include <QString>

struct sqlite3;

namespace jet {

// The German text of a result code's kind (its primary code): "der Datenträger ist voll. Schaffen
// Sie Platz ..."; SQLite's own message of the connection (English) for kinds without one.
QString sqliteFailureText(sqlite3* db, int code);
// The main database file of the connection ("" for one in memory).
QString sqliteFileName(sqlite3* db);

} // namespace jet
