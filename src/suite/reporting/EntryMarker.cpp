/*
 * Reads an entry's archive flag when constructed, over a read-only connection, and writes it back
 * by ID on Store.
 */
#include "suite/reporting/EntryMarker.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"

namespace suite {

namespace {

value::Error noEntry(long id)
{
    return value::Error(value::err::NoCurrentRecord, QStringLiteral("Kein Eintrag mit der Nummer %1").arg(id));
}

} // namespace

EntryMarker::EntryMarker(DatabasePath path, long entryId)
    : m_path(std::move(path))
    , m_entryId(entryId)
{
    SqliteDb db(requiredPath(m_path), SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(QStringLiteral("SELECT Archive FROM Entry WHERE ID = ?1"));
    s.bind(1, std::int64_t(entryId));
    if (!s.step())
        throw noEntry(entryId);
    // Read once; later changes in the database are not seen by this marker.
    m_archive = stored::boolAt(s, 0);
}

void EntryMarker::Store()
{
    SqliteDb db(requiredPath(m_path));
    SqliteStatement update = db.prepare(QStringLiteral("UPDATE Entry SET Archive = ?1 WHERE ID = ?2"));
    update.bind(1, stored::fromBool(m_archive));
    update.bind(2, std::int64_t(m_entryId));
    update.run();
    // changes() counts the rows the UPDATE just changed on this connection; anything but 1 means
    // no row has this ID.
    if (db.scalarInt(QStringLiteral("SELECT changes()")) != 1)
        throw noEntry(m_entryId);
}

} // namespace suite
