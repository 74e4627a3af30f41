/*
 * Splits a schema file's text at the stored-queries marker line. What comes before it is the table
 * SQL, and what follows is read line by line into named queries, which saveQueries creates one by
 * one through the database layer. A text without the marker is all tables and has no queries.
 */
#include "suite/schema/SchemaText.h"

#include "jet/Database.h"
#include "jet/QueryDef.h"

#include <QStringList>

namespace suite {

namespace {

// A line of its own; the files' heads mention it too.
const QString StoredQueriesMarker = QStringLiteral("\n-- stored queries\n");
const QString QueryMarker = QStringLiteral("-- query ");

} // namespace

QString SchemaText::tablesSql(const QString& text)
{
    const qsizetype at = text.indexOf(StoredQueriesMarker);
    return at < 0 ? text : text.left(at);
}

QList<SchemaText::StoredQuery> SchemaText::storedQueries(const QString& text)
{
    const qsizetype at = text.indexOf(StoredQueriesMarker);
    QList<StoredQuery> queries;
    if (at < 0)
        return queries;
    const QStringList lines = text.mid(at + StoredQueriesMarker.size()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QueryMarker)) {
            queries.append({line.mid(QueryMarker.size()).trimmed(), QString()});
        } else if (!queries.isEmpty() && !line.trimmed().isEmpty() && !line.startsWith(QStringLiteral("--"))) {
            QString& sql = queries.last().sql;
            if (!sql.isEmpty())
                sql += QLatin1Char(' ');
            sql += line.trimmed();
        }
    }
    return queries;
}

void SchemaText::saveQueries(const QString& text, jet::Database& db)
{
    for (const StoredQuery& query : storedQueries(text))
        db.CreateQueryDef(query.name, query.sql);
}

} // namespace suite
