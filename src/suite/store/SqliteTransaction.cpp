#include "suite/store/SqliteTransaction.h"

#include "suite/store/SqliteDb.h"
#include "value/Error.h"

#include <sqlite3.h>

#include <atomic>

namespace suite {

namespace {

QString nextSavepointName()
{
    static std::atomic<unsigned> counter {0};
    return QStringLiteral("suite_sp%1").arg(++counter);
}

} // namespace

SqliteTransaction::SqliteTransaction(SqliteDb& db)
    : m_db(db)
    , m_savepoint(nextSavepointName())
    , m_outermost(sqlite3_get_autocommit(db.handle()) != 0)
{
    m_db.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
}

SqliteTransaction::~SqliteTransaction()
{
    if (m_done)
        return;
    try {
        if (m_outermost) {
            m_db.exec(QStringLiteral("ROLLBACK"));
            return;
        }
        m_db.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    } catch (...) {
        // The connection is gone or broken; SQLite rolls an open transaction back when it closes.
    }
}

void SqliteTransaction::commit()
{
    try {
        m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    } catch (const value::Error& e) {
        if (e.number() != value::err::RecordLocked || !m_outermost)
            throw;
        // A reader of one of the files keeps the commit from it. Rolled back, this connection holds
        // no lock, so the probes find the file another one keeps locked.
        m_done = true;
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
            throw e;
        }
        SqliteDb::raiseLocked(m_db.handle(), QStringLiteral("database is locked"), true);
    }
    m_done = true;
}

} // namespace suite
