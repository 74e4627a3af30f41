/*
 * Wraps one prepared SQLite statement. The constructor prepares it, and each bind goes through
 * bound so that a refused bind raises at once. step advances through the rows and turns a failure
 * into value::Error through SqliteDb::raise. The column readers read the row that step last
 * reached.
 */
#include "suite/store/SqliteStatement.h"

#include "jet/SqliteText.h"
#include "suite/store/SqliteDb.h"

#include <sqlite3.h>

namespace suite {

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
    : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    // The byte length is passed, and with no tail pointer any SQL after the first statement is
    // ignored.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        SqliteDb::raise(db, rc, sql);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
{
    // The moved-from object keeps no handle, so its destructor finalizes nothing.
    other.m_stmt = nullptr;
}

SqliteStatement& SqliteStatement::bound(int rc)
{
    jet::checkSqliteBind(m_stmt, rc);
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    return bound(sqlite3_bind_null(m_stmt, index));
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t number)
{
    return bound(sqlite3_bind_int64(m_stmt, index, number));
}

SqliteStatement& SqliteStatement::bind(int index, double number)
{
    return bound(sqlite3_bind_double(m_stmt, index, number));
}

SqliteStatement& SqliteStatement::bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is freed when this method
    // returns.
    return bound(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

SqliteStatement& SqliteStatement::bindTextOrNull(int index, const QString& text)
{
    return text.isEmpty() ? bindNull(index) : bind(index, text);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    const bool readOnly = sqlite3_stmt_readonly(m_stmt);
    // The statement is reset before raising, so it can be stepped again once the error is caught.
    sqlite3_reset(m_stmt);
    // A statement that writes no database is full only where SQLite keeps its temporary files.
    if ((rc & 0xff) == SQLITE_FULL && readOnly)
        throw jet::tempFolderFull();
    // raise never returns, so control cannot fall off the end here.
    SqliteDb::raise(m_db, rc, sql);
}

void SqliteStatement::run()
{
    // Rows are stepped through and discarded, then the bindings are cleared for the next run.
    while (step()) { }
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqliteStatement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A Null column gives a null pointer and so an empty QString. The byte count is read after
    // sqlite3_column_text, so it counts the UTF-8 form.
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}

} // namespace suite
