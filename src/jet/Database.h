#pragma once
// Database: one open database file. Statements are written in the Access SQL dialect and translated
// before SQLite sees them (see sql/Translator.h for what the dialect covers).
//
// Every member raises value::Error: 3420 once the database is closed; SQL errors carry the engine's
// numbers (3061 unknown name, 3075 syntax, 3078 unknown table or query, 3079 ambiguous name, 3085
// unknown function, 3122 ungrouped column, ...) and a German text that quotes the offending part.
// Recordsets opened on a database fail with 3420 after it is closed. Optional Variant arguments
// that are Missing, Empty or Null count as left out.

#include "value/Error.h"
#include "value/Variant.h"

#include <QString>
#include <memory>

namespace jet {

namespace detail {
class Connection;
}
class QueryDef;
class QueryDefs;
class Recordset;

class Database {
public:
    explicit Database(std::shared_ptr<detail::Connection> connection);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The file name as it was given to OpenDatabase (readable after Close).
    const QString& Name() const;
    // False when opened read-only.
    bool Updatable() const;

    // Opens a recordset on a table name, a saved query name or a SELECT statement.
    // type: dbOpenTable (tables only), dbOpenDynaset, dbOpenSnapshot, dbOpenForwardOnly; left out:
    // dbOpenTable for a table name, dbOpenDynaset otherwise. options: dbForwardOnly makes a snapshot
    // forward-only; the others are accepted. A dynaset reads like a snapshot (this layer's recordsets
    // do not write). Errors: 3078 unknown name, 3219 dbOpenTable on a query, SQL errors as above.
    std::shared_ptr<Recordset> OpenRecordset(const QString& source,
        const value::Variant& type = value::Variant::missing(),
        const value::Variant& options = value::Variant::missing(),
        const value::Variant& lockEdit = value::Variant::missing());

    // Runs an action statement (INSERT, UPDATE, DELETE) or a saved action query by name.
    // options: dbSQLPassThrough runs the text as SQLite SQL unchanged (schema scripts); the others are
    // accepted and every failure raises (as with dbFailOnError). Errors: 3065 for a SELECT, 3027 on a
    // read-only database, SQL errors as above.
    void Execute(const QString& query, const value::Variant& options = value::Variant::missing());
    // Rows changed by the last Execute.
    int RecordsAffected() const;

    // The saved queries, also those created on a read-only database for this connection.
    jet::QueryDefs& QueryDefs();
    // With a name: saves the query (its Access text and the view translated from it) and returns it;
    // 3012 when a table or query of that name exists. On a read-only database the query lives on
    // this connection until deleted or closed. Without a name: a query that is not saved.
    // The text is translated at once, so SQL errors are raised here.
    std::shared_ptr<QueryDef> CreateQueryDef(const QString& name = QString(), const QString& sqlText = QString());

    // Closes the file; further use of the database or of its recordsets raises 3420. Closing twice
    // does nothing. Without Close the file closes when the database and everything opened on it
    // are released.
    void Close();

    std::shared_ptr<detail::Connection> connection() const;

private:
    std::shared_ptr<detail::Connection> m_connection;
    std::unique_ptr<jet::QueryDefs> m_queryDefs;
    int m_recordsAffected = 0;
};

} // namespace jet
