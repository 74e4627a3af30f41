#pragma once
// A transaction that nests: the outermost guard begins and commits the transaction, inner guards
// are savepoints. A guard that is not committed rolls its work back when it ends; the destructor
// never throws. An outermost guard whose commit failed (a file locked by a reader) ends the whole
// transaction, so that the connection keeps no lock.

#include <QString>

namespace suite {

class SqliteDb;

class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDb& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // Makes the work of this guard permanent (for an inner guard: part of the outer transaction).
    void commit();

private:
    SqliteDb& m_db;
    QString m_savepoint;
    bool m_outermost = false; // began the connection's transaction
    bool m_done = false;
};

} // namespace suite
