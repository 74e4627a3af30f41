#pragma once
// SQLite's failures in German, for messages a user reads: what failed and what the user can do; and
// the names of its files.

#include "value/Error.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

// The German text of a result code's kind (its primary code): "der Datenträger ist voll. Schaffen
// Sie Platz ..."; the German meaning of the connection's own message for kinds without one.
QString sqliteFailureText(sqlite3* db, int code);
// SQLite's own message (English) in German, with the message kept as the detail: "die Tabelle
// Konten gibt es nicht (SQLite: no such table: Konten)". A message without a known meaning says
// that the database refused the statement.
QString sqliteMessageText(const QString& message);
// A file name as an SQLite URI (for a connection opened with SQLITE_OPEN_URI): every file name means
// itself, whatever characters it holds. `mode` ("ro", "rw", "rwc") is added when given.
QByteArray sqliteFileUri(const QString& path, const char* mode = nullptr);
// The main database file of the connection ("" for one in memory).
QString sqliteFileName(sqlite3* db);

// The folder in which SQLite keeps its temporary files (large sorts, temporary tables), found as
// SQLite finds it: SQLITE_TMPDIR, TMPDIR, /var/tmp, /usr/tmp, /tmp, the first writable folder.
QString sqliteTempFolder();
// Error 3000 of a statement the database refused: the German meaning of SQLite's message and the
// statement's first 200 characters, "Datenbankfehler: ...; Anweisung: SELECT ...".
value::Error sqliteStatementError(const QString& message, const QString& sql);
// Raises SQLite's refusal of a bind (a result other than SQLITE_OK) as sqliteStatementError: a
// parameter the statement lacks, a value longer than the connection allows (SQLITE_LIMIT_LENGTH), a
// statement stepped since its last reset, which would otherwise run with its old values or none.
void checkSqliteBind(sqlite3_stmt* stmt, int rc);

// Error DiskOrNetworkError: that folder is full (a statement that writes no database failed with SQLITE_FULL).
value::Error tempFolderFull();

} // namespace jet
