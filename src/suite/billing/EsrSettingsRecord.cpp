/*
 * Reads one BesrSet row's archive flag on construction and writes it back in Save; each opens its
 * own connection, so the object keeps only the path, ID and flag, never an open database.
 */
#include "suite/billing/EsrSettingsRecord.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"

namespace suite {

EsrSettingsRecord::EsrSettingsRecord(QString database, long id)
    : m_database(std::move(database))
    , m_id(id)
{
    SqliteDb db(m_database, SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(QStringLiteral("SELECT BesrSetArchive FROM BesrSet WHERE ID = ?1"));
    s.bind(1, std::int64_t(id));
    // An unknown ID throws here, so no record is ever built for it.
    if (!s.step())
        throw value::Error(
            value::err::NoCurrentRecord, QStringLiteral("Keine ESR-Einstellung mit der Nummer %1").arg(id));
    m_archive = stored::boolAt(s, 0);
}

void EsrSettingsRecord::Save()
{
    SqliteDb db(m_database);
    SqliteTransaction transaction(db);
    SqliteStatement s = db.prepare(QStringLiteral("UPDATE BesrSet SET BesrSetArchive = ?2 WHERE ID = ?1"));
    s.bind(1, std::int64_t(m_id));
    s.bind(2, stored::fromBool(m_archive));
    s.run();
    transaction.commit();
}

} // namespace suite
