#include "suite/store/SqliteAttachment.h"

#include "jet/SqliteText.h"
#include "jet/WriteProtection.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteStatement.h"

namespace suite {

SqliteAttachment::SqliteAttachment(SqliteDb& db, const QString& file, const QString& schema)
    : m_db(db)
    , m_schema(schema)
{
    // A file the rule keeps from being written is attached for reading only: a write to it is refused.
    const char* mode = jet::WriteProtection(file).applies() ? "ro" : nullptr;
    m_db.prepare(QStringLiteral("ATTACH DATABASE ?1 AS ") + m_schema)
        .bind(1, QString::fromLatin1(jet::sqliteFileUri(file, mode)))
        .run();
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
