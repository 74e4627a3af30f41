#pragma once
// Another database file attached to a connection under a schema name for as long as the guard lives,
// so that one transaction spans both files (SQLite commits them together).

#include <QString>

namespace suite {

class SqliteDb;

class SqliteAttachment {
public:
    // The schema name is the code's own (a word), never outside input; the file is bound. A file that
    // jet::WriteProtection keeps from being written is attached for reading only.
    SqliteAttachment(SqliteDb& db, const QString& file, const QString& schema);
    ~SqliteAttachment();
    SqliteAttachment(const SqliteAttachment&) = delete;
    SqliteAttachment& operator=(const SqliteAttachment&) = delete;

private:
    SqliteDb& m_db;
    QString m_schema;
};

} // namespace suite
