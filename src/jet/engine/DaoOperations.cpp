/*
 * Opens recordsets and runs action statements on a Connection. openRecordset turns a lone table or
 * query name into SELECT * FROM [name] and translates the statement. It then steps it to its first
 * row through firstRow and hands the statement to a RecordsetCore, which either streams it or
 * holds its rows. executeStatement refuses read-only connections and sends pass-through text
 * straight to SQLite. Otherwise it swaps a saved query's name for its text, translates, steps once
 * and returns the connection's change count.
 */
#include "jet/engine/DaoOperations.h"

#include "jet/Constants.h"
#include "jet/Recordset.h"
#include "jet/engine/RecordsetCore.h"
#include "jet/sql/SqlError.h"
#include "value/Conversions.h"

namespace jet::detail {

namespace {

// Missing, Empty and Null all give `fallback`; anything else goes through CLng and may raise the
// value layer's errors.
int optional(const value::Variant& v, int fallback)
{
    return v.isMissing() || v.isEmpty() || v.isNull() ? fallback : value::CLng(v);
}

// A lone name, with or without brackets; empty when the text is a statement.
QString loneName(const QString& source)
{
    const QString t = source.trimmed();
    // Exactly one bracket pair, e.g. "[Order Details]", yields "Order Details" despite the space;
    // "[a]+[b]" has two pairs and falls through.
    if (t.startsWith(u'[') && t.endsWith(u']') && t.count(u'[') == 1 && t.count(u']') == 1)
        return t.mid(1, t.size() - 2);
    // A space, parenthesis, newline or tab marks a statement, so "SELECT * FROM T" gives empty
    // while a bare "SELECT" still passes as a name.
    if (t.contains(u' ') || t.contains(u'(') || t.contains(u'\n') || t.contains(u'\t'))
        return QString();
    return t;
}

value::Error invalidOperation()
{
    return value::Error(value::err::InvalidOperation);
}

// A select's statement, stepped to its first row (`rowReady` tells whether there is one). TOP n with
// an order tries the bounded form first; its rows answer unless the count it yields exceeds n.
std::unique_ptr<Statement> firstRow(Connection& connection, const sql::Translation& t, bool& rowReady)
{
    if (!t.boundedSql.isEmpty()) {
        auto bounded = connection.prepare(t.boundedSql, t.databases);
        rowReady = bounded->step();
        // The bounded statement carries one extra value after the translated columns, at index
        // columns.size(). With top 5, a value of 5 keeps the bounded rows and 6 falls back to the
        // full sql.
        if (!rowReady || sqlite3_column_int64(bounded->handle(), int(t.columns.size())) <= t.top)
            return bounded;
        // Ending it before the second prepare also lets go of its attached files.
        bounded->finalize();
    }
    auto stmt = connection.prepare(t.sql, t.databases);
    rowReady = stmt->step();
    return stmt;
}

} // namespace

std::shared_ptr<Recordset> openRecordset(const std::shared_ptr<Connection>& connection, const QString& source,
    const value::Variant& typeArg, const value::Variant& optionsArg)
{
    connection->checkOpen();
    int type = optional(typeArg, 0);
    const int options = optional(optionsArg, 0);
    if (type != 0 && type != dbOpenTable && type != dbOpenDynaset && type != dbOpenSnapshot
        && type != dbOpenForwardOnly)
        throw value::Error(value::err::InvalidProcedureCall);

    QString statement = source;
    QString table;
    const QString name = loneName(source);
    if (!name.isEmpty()) {
        // Only names the connection knows become SELECT * FROM [name]. A table's name is kept too,
        // so type 0 picks dbOpenTable and a query stays dynaset.
        if (const sql::SourceInfo* info = connection->source(name)) {
            statement = QStringLiteral("SELECT * FROM [") + name + QStringLiteral("]");
            if (!info->isQuery)
                table = name;
        } else if (connection->savedQuery(name)) {
            throw invalidOperation(); // a saved action query has no rows
        } else if (!name.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
            // Unknown names beginning with SELECT fall through to translation as statements; any
            // other unknown name raises InputTableNotFound quoting it.
            throw value::Error(value::err::InputTableNotFound,
                QStringLiteral("Die Eingabetabelle oder -abfrage ") + sql::quoteFragment(name)
                    + QStringLiteral(" wurde nicht gefunden."));
        }
    }
    if (type == 0)
        type = table.isEmpty() ? dbOpenDynaset : dbOpenTable;
    // A table-type recordset needs a real table, never a query or statement.
    if (type == dbOpenTable && table.isEmpty())
        throw invalidOperation();

    const sql::Translation t = connection->translate(statement);
    if (t.kind != sql::Translation::Kind::Select)
        throw invalidOperation();
    bool rowReady = false;
    auto stmt = firstRow(*connection, t, rowReady);
    const bool forwardOnly = type == dbOpenForwardOnly || (options & dbForwardOnly);
    // dbOpenTable is never forward-only, even with the dbForwardOnly option.
    auto core = std::make_unique<RecordsetCore>(connection, type, forwardOnly && type != dbOpenTable, t.columns);
    core->tableName = table;
    // A streaming core takes the statement. Otherwise hold reads from it, and the unique_ptr ends
    // it when the function returns.
    if (core->forwardOnly) {
        core->stream(std::move(stmt), rowReady);
    } else {
        core->hold(*stmt, rowReady);
        if (type == dbOpenTable)
            core->reached = core->rowCount; // a table counts all its rows at once
    }
    return std::make_shared<Recordset>(std::move(core));
}

int executeStatement(Connection& connection, const QString& query, const value::Variant& optionsArg)
{
    connection.checkOpen();
    const int options = optional(optionsArg, 0);
    // Checked before pass-through, so raw SQLite text cannot bypass read-only either.
    if (connection.readOnly())
        throw connection.readOnlyError();
    if (options & dbSQLPassThrough) {
        connection.execute(query);
        return connection.changes();
    }
    QString text = query;
    const QString name = loneName(query);
    // A lone name that is not a saved query is translated as written.
    if (!name.isEmpty()) {
        if (const auto saved = connection.savedQuery(name))
            text = saved->sql;
    }
    const sql::Translation t = connection.translate(text);
    if (t.kind == sql::Translation::Kind::Select)
        throw value::Error(value::err::CannotExecuteSelect);
    auto stmt = connection.prepare(t.sql, t.databases);
    // One step performs the action; a failing step raises the engine's error.
    stmt->step();
    stmt->finalize();
    return connection.changes();
}

} // namespace jet::detail
