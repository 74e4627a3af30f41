#pragma once
// One prepared statement of a SqliteDb. Parameters count from 1, result columns from 0.
// Errors raise value::Error (see SqliteDb::raise); a bind raises one too (3000, jet::checkSqliteBind) for
// a parameter the statement lacks, a text longer than the connection allows, or for a statement
// stepped since its last reset, whose old values would run again.

#include <QString>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

namespace suite {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bindNull(int index);
    SqliteStatement& bind(int index, std::int64_t number);
    SqliteStatement& bind(int index, int number) { return bind(index, std::int64_t(number)); }
    SqliteStatement& bind(int index, double number);
    SqliteStatement& bind(int index, const QString& text);
    // A text that is empty binds as Null.
    SqliteStatement& bindTextOrNull(int index, const QString& text);
    // An ID of 0 binds as Null.
    SqliteStatement& bindIdOrNull(int index, std::int64_t id) { return id ? bind(index, id) : bindNull(index); }

    // Next row: true while there is one. A statement that changes data returns false at once.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Ready for new parameters and a new run.
    void reset();

    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    QString text(int column) const;

private:
    // Raises SQLite's refusal of a bind (jet::checkSqliteBind).
    SqliteStatement& bound(int rc);

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace suite
