#include "suite/store/SqliteAttachment.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteStatement.h"

namespace suite {

SqliteAttachment::SqliteAttachment(SqliteDb& db, const QString& file, const QString& schema)
    : m_db(db)
    , m_schema(schema)
{
    m_db.prepare(QStringLiteral("ATTACH DATABASE ?1 AS ") + m_schema).bind(1, file).run();
}

SqliteAttachment::~SqliteAttachment()
{
    try {
        m_db.exec(QStringLiteral("DETACH DATABASE ") + m_schema);
    } catch (...) {
        // A destructor must not throw; the attachment ends with the connection anyway.
    }
}

} // namespace suite
