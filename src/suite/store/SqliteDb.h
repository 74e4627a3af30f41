#pragma once
// The suite's own connection to a database file: the engine and the editors read and write their
// files through it, beside the database layer's connection that the add-in reads.

#include "suite/store/SqliteStatement.h"

#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;

namespace suite {

class SqliteDb {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    // Opens the file. A file that jet::WriteProtection keeps from being written opens for reading only, in
    // every mode: its writes fail with error 3027 naming the file and the cause (see raise). A write to
    // it that was cut off (a kill, a crash, a power loss) is rolled back first, in every mode (see
    // recoverInterruptedWrite). Errors (value::Error): 3024 the file does not exist, 58 it exists when
    // asked to create it, 3343 it is no database, 3051 it cannot be opened, 3027 a cut-off write lies
    // in a file that it cannot roll back (jet::WriteProtection keeps it or its folder from being written).
    explicit SqliteDb(const QString& path, Mode mode = Mode::ReadWrite);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    const QString& path() const { return m_path; }

    // Runs statements separated by ";" that return no rows.
    void exec(const QString& sql);
    SqliteStatement prepare(const QString& sql);
    std::int64_t lastInsertId() const;
    // The first column of the first row of a query with up to one parameter; Null gives 0.
    std::int64_t scalarInt(const QString& sql);
    double scalarReal(const QString& sql);
    bool hasTable(const QString& name);

    sqlite3* handle() const { return m_db; }

    // The files of the connection that another connection keeps locked, each probed by a connection
    // of its own that asks for the write lock (withReaders: the exclusive lock, which a reader also
    // keeps from it) without waiting; a file this connection is writing holds its own lock and is
    // not probed. All files of the connection when no probe tells.
    static QStringList lockedFiles(sqlite3* db, bool withReaders);
    // Error 3218 naming the locked files (lockedFiles).
    [[noreturn]] static void raiseLocked(sqlite3* db, const QString& message, bool withReaders);
    // Raises the error of the last call as value::Error: 3218 locked (naming the file), 3343 no database, 3049 damaged,
    // 3022 a key or uniqueness violation, 3027 a file that cannot be written (WriteProtection's message
    // naming the file and the cause), otherwise 3000; the description is German and names what failed.
    [[noreturn]] static void raise(sqlite3* db, int code, const QString& what);

private:
    // A write cut off before its commit leaves its journal beside the file, and a reading connection
    // cannot open the file until one that may write rolls the journal back. Done here, once, by a
    // connection that may write: the file is then as it was before that write. A journal of a write
    // still under way is left to its writer. Error 3027 naming the file and the cause when
    // jet::WriteProtection keeps the file or its folder from being written (the file and its journal stay
    // as they are), the errors of raise when the rollback fails.
    static void recoverInterruptedWrite(const QString& path);

    QString m_path;
    sqlite3* m_db = nullptr;
};

} // namespace suite
