/*
 * Gathers, during one import, the file records skipped as repeats of upgraded records (found) and
 * the records written (imported), and afterwards marks suspect imported records held. found() and
 * imported() are called per record in file order, then markHeld() once, inside the import's
 * transaction. Records are compared through the strings identity() builds.
 */
#include "suite/billing/EsrKnownFile.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"

namespace suite {

namespace {

// The upgraded records of the same sign that share the credit date, the payment date or the invoice of
// the record ?1 (each by its index), with their identity's columns and the fields they share with it,
// by ID.
const QString Candidates = QStringLiteral(
    "SELECT u.ID, u.SystemID, u.BesrIndex, u.BillingNr, u.PaymentDate, u.BookDate, u.Amount, "
    "COALESCE(u.AccountClient, ''), (u.SystemID IS r.SystemID) + (u.BesrIndex IS r.BesrIndex) + (u.BillingNr IS "
    "r.BillingNr) + (u.PaymentDate IS r.PaymentDate) + (u.BookDate IS r.BookDate) + (u.Amount IS r.Amount) + "
    "(COALESCE(u.AccountClient, '') IS COALESCE(r.AccountClient, '')) FROM BesrData r JOIN BesrData u ON u.ID IN "
    "(SELECT ID FROM BesrData WHERE SentAmount IS NULL AND BookDate = r.BookDate UNION SELECT ID FROM BesrData "
    "WHERE SentAmount IS NULL AND PaymentDate = r.PaymentDate UNION SELECT ID FROM BesrData WHERE SentAmount IS "
    "NULL AND SystemID = r.SystemID AND BesrIndex = r.BesrIndex AND BillingNr = r.BillingNr) AND (u.Amount < 0) = "
    "(r.Amount < 0) WHERE r.ID = ?1 ORDER BY u.ID");

} // namespace

QString EsrKnownFile::identity(std::int64_t systemId, std::int64_t besrIndex, std::int64_t billingNr, double submitted,
    double credited, const value::Currency& amount, const QString& account)
{
    // Dates are written with 17 significant digits so that a stored double prints the same on both
    // sides; a day count of 8500 gives "8500".
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(systemId)
        .arg(besrIndex)
        .arg(billingNr)
        .arg(submitted, 0, 'g', 17)
        .arg(credited, 0, 'g', 17)
        .arg(amount.toInvariantString(), account);
}

EsrKnownFile::EsrKnownFile(SqliteDb& db)
    : m_db(db)
{
    // Checked once per import; without upgraded records imported() keeps nothing, so markHeld()
    // has nothing to mark.
    m_upgraded = db.scalarInt(QStringLiteral("SELECT EXISTS (SELECT 1 FROM BesrData WHERE SentAmount IS NULL)"));
}

void EsrKnownFile::found(const QString& identity, double credited)
{
    // The first call sets both ends, since the hash is still empty; credits 8500, 8490, 8510 give
    // the span 8490 to 8510.
    if (m_foundCounts.isEmpty() || credited < m_firstCredit)
        m_firstCredit = credited;
    if (m_foundCounts.isEmpty() || credited > m_lastCredit)
        m_lastCredit = credited;
    ++m_foundCounts[identity];
}

void EsrKnownFile::imported(std::int64_t id, double credited)
{
    if (m_upgraded)
        m_imported.emplace_back(id, credited);
}

void EsrKnownFile::markHeld()
{
    if (m_foundCounts.isEmpty())
        return;
    SqliteStatement candidates = m_db.prepare(Candidates);
    SqliteStatement mark = m_db.prepare(QStringLiteral("UPDATE BesrData SET HeldFor = ?2 WHERE ID = ?1"));
    for (const auto& [id, credited] : m_imported) {
        // Records credited outside the span of the found ones are taken as new and left unmarked.
        if (credited < m_firstCredit || credited > m_lastCredit)
            continue;
        candidates.reset();
        candidates.bind(1, id);
        // Of equal records the earliest stand for the found ones.
        QHash<QString, int> passed;
        std::int64_t best = 0;
        std::int64_t bestFields = -1;
        while (candidates.step()) {
            const QString key = identity(candidates.int64(1), candidates.int64(2), candidates.int64(3),
                candidates.isNull(4) ? 0 : candidates.real(4), candidates.isNull(5) ? 0 : candidates.real(5),
                stored::currencyAt(candidates, 6), candidates.text(7));
            // Candidates come by ID, so the first N of an identity found N times are passed over
            // as those the repeats stand for; found twice, the two lowest IDs are skipped.
            if (passed[key]++ < m_foundCounts.value(key))
                continue;
            // Only a strictly greater count replaces the choice, so of equal counts the lowest ID
            // stays.
            if (const std::int64_t fields = candidates.int64(8); fields > bestFields) {
                best = candidates.int64(0);
                bestFields = fields;
            }
        }
        // No candidate left: the record stays unheld.
        if (best == 0)
            continue;
        mark.reset();
        // HeldFor takes the ID of the upgraded record this import may be a corrected repeat of.
        mark.bind(1, id).bind(2, best).run();
    }
}

} // namespace suite
