#include "suite/schema/FinanceSchema.h"

#include "jet/Database.h"
#include "jet/QueryDef.h"
#include "suite/store/SqliteDb.h"

namespace suite {

namespace {

// A line of its own; the file's head mentions it too.
const QString StoredQueriesMarker = QStringLiteral("\n-- stored queries\n");
const QString QueryMarker = QStringLiteral("-- query ");

} // namespace

QString FinanceSchema::tablesSql()
{
    const QString all = text();
    const qsizetype at = all.indexOf(StoredQueriesMarker);
    return at < 0 ? all : all.left(at);
}

QList<FinanceSchema::StoredQuery> FinanceSchema::storedQueries()
{
    const QString all = text();
    const qsizetype at = all.indexOf(StoredQueriesMarker);
    QList<StoredQuery> queries;
    if (at < 0)
        return queries;
    const QStringList lines = all.mid(at + StoredQueriesMarker.size()).split(QLatin1Char('\n'));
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

void FinanceSchema::createTables(SqliteDb& db)
{
    db.exec(tablesSql());
}

void FinanceSchema::saveQueries(jet::Database& db)
{
    for (const StoredQuery& query : storedQueries())
        db.CreateQueryDef(query.name, query.sql);
}

bool FinanceSchema::isFinanceDatabase(SqliteDb& db)
{
    for (const char* table : {"Setup", "BusinessYears", "Accounts", "BookEntries", "Movements"})
        if (!db.hasTable(QString::fromLatin1(table)))
            return false;
    return true;
}

} // namespace suite
