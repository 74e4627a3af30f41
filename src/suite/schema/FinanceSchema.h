#pragma once
// The Finance year database's schema (schema/finance.sql, built into the library): its tables and
// the stored queries, which are saved through the database layer so that the add-in reads them in
// the Access dialect.

#include "suite/schema/SchemaText.h"

#include <QList>
#include <QString>

namespace jet {
class Database;
}

namespace suite {

class SqliteDb;

class FinanceSchema {
public:
    static constexpr int Version = 1;
    static constexpr const char* FileExtension = ".tdb5f";

    using StoredQuery = SchemaText::StoredQuery;

    // The whole schema file.
    static QString text();
    // The table part: SQLite statements.
    static QString tablesSql();
    // The stored queries in file order, each as one Access statement.
    static QList<StoredQuery> storedQueries();

    // Creates the tables in an empty database.
    static void createTables(SqliteDb& db);
    // Saves the stored queries; raises the database layer's errors.
    static void saveQueries(jet::Database& db);
    // True when the file's tables are those of a Finance year (Setup, Accounts, BookEntries, Movements).
    static bool isFinanceDatabase(SqliteDb& db);
};

} // namespace suite
