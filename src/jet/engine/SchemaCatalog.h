#pragma once
// The translator's view of a connection's schema: tables with their declared column types, saved
// queries with the columns their translation gives, and tables of attached files. Cached until the
// schema changes.

#include "jet/sql/Catalog.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

namespace jet::detail {

class Connection;

class SchemaCatalog : public sql::Catalog {
public:
    explicit SchemaCatalog(Connection& connection)
        : m_connection(connection)
    {
    }

    const sql::SourceInfo* find(const QString& database, const QString& name) override;
    // Forgets everything; the next lookup reads the schema again.
    void clear();
    // Clears when another connection changed the file's schema.
    void refreshIfChanged();
    // The saved queries of jet_queries, by lower-case name.
    const QHash<QString, std::pair<QString, QString>>& savedQueries();

private:
    std::unique_ptr<sql::SourceInfo> table(const QString& schema, const QString& name);
    std::unique_ptr<sql::SourceInfo> query(const QString& name, const QString& accessSql);

    Connection& m_connection;
    QHash<QString, std::shared_ptr<sql::SourceInfo>> m_cache;
    QSet<QString> m_missing;
    QSet<QString> m_translating;
    std::optional<QHash<QString, std::pair<QString, QString>>> m_saved;
    qint64 m_schemaVersion = -1;
};

} // namespace jet::detail
