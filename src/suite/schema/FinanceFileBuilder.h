#pragma once
// Writes the master data every Finance year file starts with, and creates the file of a new client:
// the schema, the client, one business year, the standard chart of accounts of a small Swiss firm
// without balances, quarters as periods, the Swiss VAT codes with their history and the lines of the
// VAT return, and the stored queries.

#include "suite/demo/DemoChart.h"

#include <QString>

namespace suite {

class SqliteDb;

class FinanceFileBuilder {
public:
    // The four quarters of the year.
    static void writePeriods(SqliteDb& db, int year);
    // The VAT codes: owed at the normal and the reduced rate, input tax on material and on investments.
    static void writeTaxes(SqliteDb& db, int owedVatAccountId, int inputVatAccountId);
    // The lines of the Swiss VAT return (effective method) over those codes.
    static void writeVatLines(SqliteDb& db);
    // The accounts as given, their opening balances also as the saved version.
    static void writeAccounts(SqliteDb& db, const QList<AccountRecord>& accounts);
    // A new file (error 58 when it exists) for the client's first business year, the calendar year
    // given; the user becomes the file's first user. The file is removed again after a failure.
    static void createNew(const QString& path, const QString& clientName, int year, const QString& userName);
};

} // namespace suite
