#pragma once
// An ESR file read again after the time-and-fee file was brought up to the bank's own values (Sent*
// Null marks the records imported before, see ModuleSchema::checkFile), known by its own evidence: the
// import found records of it as exact repeats of upgraded records (EsrImport skips them). Its records
// not found, of the credit dates those found span, may be such records corrected since: each is marked
// held (BesrData.HeldFor) for the upgraded record of the same sign it matches on the most of system ID,
// ESR index, invoice number, payment and credit date, amount and account, the lowest ID of equals, among
// those that share its credit date, its payment date or its invoice and do not stand for a found
// record. A file none of whose records were found is new: nothing is marked.
//
// Files without upgraded records pay one look at an index per import.

#include "value/Currency.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace suite {

class SqliteDb;

class EsrKnownFile {
public:
    // What makes a stored record the same as a record of a file (dates as stored day counts).
    static QString identity(std::int64_t systemId, std::int64_t besrIndex, std::int64_t billingNr, double submitted,
        double credited, const value::Currency& amount, const QString& account);

    // For an import into the time-and-fee database, inside its transaction.
    explicit EsrKnownFile(SqliteDb& db);

    // A record of the file skipped as the repeat of an upgraded record of that identity.
    void found(const QString& identity, double credited);
    // A record of the file imported with that ID.
    void imported(std::int64_t id, double credited);
    // Marks the imported records held that the file's found records make suspect.
    void markHeld();

private:
    SqliteDb& m_db;
    bool m_upgraded = false; // the database holds upgraded records
    double m_firstCredit = 0; // the credit dates the found records span; none while m_foundCounts is empty
    double m_lastCredit = 0;
    QHash<QString, int> m_foundCounts; // of each identity
    std::vector<std::pair<std::int64_t, double>> m_imported; // ID and credit date
};

} // namespace suite
