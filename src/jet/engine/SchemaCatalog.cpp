#include "jet/engine/SchemaCatalog.h"

#include "jet/FieldTypes.h"
#include "jet/engine/Connection.h"
#include "jet/engine/Values.h"
#include "jet/sql/SqlError.h"

namespace jet::detail {

namespace {

QString columnText(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
}

} // namespace

void SchemaCatalog::clear()
{
    m_cache.clear();
    m_missing.clear();
    m_saved.reset();
}

void SchemaCatalog::refreshIfChanged()
{
    auto stmt = m_connection.prepare(QStringLiteral("PRAGMA main.schema_version"));
    // A missing row reads as -1, the start value, so it clears only if a real version was seen
    // before.
    const qint64 version = stmt->step() ? sqlite3_column_int64(stmt->handle(), 0) : -1;
    if (version != m_schemaVersion) {
        clear();
        m_schemaVersion = version;
    }
}

const QHash<QString, std::pair<QString, QString>>& SchemaCatalog::savedQueries()
{
    // Read once and kept until clear(). A file without a jet_queries table caches an empty hash,
    // so the existence check is not repeated.
    if (!m_saved) {
        QHash<QString, std::pair<QString, QString>> saved;
        auto exists = m_connection.prepare(
            QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'jet_queries'"));
        if (exists->step()) {
            auto stmt = m_connection.prepare(QStringLiteral("SELECT name, sql FROM main.jet_queries"));
            while (stmt->step()) {
                const QString name = columnText(stmt->handle(), 0);
                // Keys are lower case for lookups that ignore case. The value keeps the name as
                // stored together with its SQL.
                saved.insert(name.toLower(), {name, columnText(stmt->handle(), 1)});
            }
        }
        m_saved = std::move(saved);
    }
    return *m_saved;
}

std::unique_ptr<sql::SourceInfo> SchemaCatalog::table(const QString& schema, const QString& name)
{
    // Temporary objects are listed in sqlite_temp_master, and other schemas are reached through
    // their quoted name.
    const QString master = schema == QLatin1String("temp") ? QStringLiteral("sqlite_temp_master")
                                                           : sql::quoteName(schema) + QStringLiteral(".sqlite_master");
    // Names compare without case. jet_queries and SQLite's own sqlite_ objects stay hidden, and
    // the underscore is escaped so that LIKE does not treat it as a wildcard.
    auto lookup = m_connection.prepare(QStringLiteral("SELECT name FROM ") + master
        + QStringLiteral(" WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE "
                         "AND name <> 'jet_queries' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    bindValue(lookup->handle(), 1, name);
    if (!lookup->step())
        return nullptr;
    auto info = std::make_unique<sql::SourceInfo>();
    info->name = columnText(lookup->handle(), 0);
    // main and temp leave the schema empty in the result, while an attached schema keeps its name.
    info->schema = schema == QLatin1String("main") || schema == QLatin1String("temp") ? QString() : schema;
    auto columns = m_connection.prepare(QStringLiteral("PRAGMA ") + sql::quoteName(schema)
        + QStringLiteral(".table_info(") + sql::quoteName(info->name) + QStringLiteral(")"));
    // table_info gives one row per column, with the name in column 1 and the declared type in
    // column 2.
    while (columns->step()) {
        sql::ColumnInfo c;
        c.name = columnText(columns->handle(), 1);
        c.type = fieldTypeOfDeclaredType(columnText(columns->handle(), 2));
        info->columns.push_back(c);
    }
    return info;
}

std::unique_ptr<sql::SourceInfo> SchemaCatalog::query(const QString& name, const QString& accessSql)
{
    const QString key = name.toLower();
    // A query met again while it is still being translated would recurse without end, so it throws
    // InvalidOperation instead.
    if (m_translating.contains(key))
        throw sql::sqlError(value::err::InvalidOperation,
            QStringLiteral("Die Abfrage ") + sql::quoteFragment(name) + QStringLiteral(" verweist auf sich selbst."));
    m_translating.insert(key);
    // Done removes the key when query() returns or throws, so a failed translation does not block
    // later lookups of that query.
    struct Done {
        QSet<QString>& set;
        QString key;
        ~Done() { set.remove(key); }
    } done {m_translating, key};
    const sql::Translation t = sql::translate(accessSql, *this);
    // Only a Select yields columns, so any other statement is reported as not found.
    if (t.kind != sql::Translation::Kind::Select)
        return nullptr;
    auto info = std::make_unique<sql::SourceInfo>();
    info->name = name;
    info->isQuery = true;
    for (const sql::ResultColumn& c : t.columns)
        info->columns.push_back(sql::ColumnInfo {c.name, c.type, c.origins, c.originColumn});
    return info;
}

const sql::SourceInfo* SchemaCatalog::find(const QString& database, const QString& name)
{
    QString schema;
    // Only a named database is attached. Lookups in the current file keep an empty schema, giving
    // keys such as "|orders".
    if (!database.isEmpty())
        schema = m_connection.attach(database);
    const QString key = schema + QStringLiteral("|") + name.toLower();
    if (auto it = m_cache.find(key); it != m_cache.end())
        return it.value().get();
    if (m_missing.contains(key))
        return nullptr;

    std::unique_ptr<sql::SourceInfo> info;
    if (!schema.isEmpty()) {
        info = table(schema, name);
    } else if (auto temp = m_connection.m_tempQueries.find(name.toLower()); temp != m_connection.m_tempQueries.end()) {
        info = query(temp->name, temp->sql);
    } else if (auto saved = savedQueries().find(name.toLower()); saved != savedQueries().end()) {
        info = query(saved->first, saved->second);
    } else {
        info = table(QStringLiteral("main"), name);
        if (!info)
            info = table(QStringLiteral("temp"), name);
    }
    if (!info) {
        m_missing.insert(key);
        return nullptr;
    }
    // The cache owns the description, and the pointer returned stays usable while the entry
    // remains cached.
    auto shared = std::shared_ptr<sql::SourceInfo>(std::move(info));
    m_cache.insert(key, shared);
    return shared.get();
}

} // namespace jet::detail
