#include "suite/store/SqliteTransaction.h"

#include "suite/store/SqliteDb.h"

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
    m_db.exec(QStringLiteral("RELEASE ") + m_savepoint);
    m_done = true;
}

} // namespace suite
