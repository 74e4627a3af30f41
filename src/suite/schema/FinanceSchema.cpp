/*
 * Table SQL, stored queries and query saving are all taken from the built-in schema text through
 * SchemaText. A Finance year file is recognised by its core tables alone.
 */
#include "suite/schema/FinanceSchema.h"

#include "suite/store/SqliteDb.h"

namespace suite {

QString FinanceSchema::tablesSql()
{
    return SchemaText::tablesSql(text());
}

QList<FinanceSchema::StoredQuery> FinanceSchema::storedQueries()
{
    return SchemaText::storedQueries(text());
}

void FinanceSchema::createTables(SqliteDb& db)
{
    db.exec(tablesSql());
}

void FinanceSchema::saveQueries(jet::Database& db)
{
    SchemaText::saveQueries(text(), db);
}

bool FinanceSchema::isFinanceDatabase(SqliteDb& db)
{
    // Stops at the first missing table of the five; extra tables in the file do not matter.
    for (const char* table : {"Setup", "BusinessYears", "Accounts", "BookEntries", "Movements"})
        if (!db.hasTable(QString::fromLatin1(table)))
            return false;
    return true;
}

} // namespace suite
