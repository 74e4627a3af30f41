/*
 * Answers lookups on the ESR billing tables for invoices, sets, runs and payment records, and
 * builds the German description lines that list them. Most methods prepare one SQLite statement,
 * bind the id as ?1 and read the first row, falling back to 0, "" or nullopt when no row comes.
 * Every decision about which invoice a payment record pays comes from the SQL expression of an
 * EsrInvoiceRule; bookedRecordsMovedBy compares two rules to find records that an edit would move.
 * The record and invoice lists count every row but describe only the first ListedLines, and
 * Listed::text adds a line for the remainder.
 */
#include "suite/billing/BillingReferences.h"

#include "suite/billing/EsrInvoiceRule.h"
#include "suite/billing/EsrReferenceRanges.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "ui/CountText.h"
#include "value/DayText.h"
#include "value/Format.h"

namespace suite {

namespace {

QString money(const value::Currency& amount)
{
    return value::Format(amount, QStringLiteral("#,##0.00"));
}

QString day(const SqliteStatement& s, int column)
{
    return value::dayText(stored::dateAt(s, column));
}

// True when the query returns at least one row for the bound id.
bool exists(SqliteDb& db, const QString& sql, long id)
{
    SqliteStatement s = db.prepare(sql);
    s.bind(1, std::int64_t(id));
    return s.step();
}

// Which invoice a payment record d pays: the booking run's own rule.
const EsrInvoiceRule Rule;

// The payment records d that match the condition: ID, amount, date, booking state.
const QString RecordColumns
    = QStringLiteral("SELECT d.ID, d.Amount, COALESCE(d.PaymentDate, d.BookDate), d.BookingState FROM ");
// Records is RecordColumns over BesrData alone; callers append joins and a WHERE clause that uses
// ?1.
const QString Records = RecordColumns + QStringLiteral("BesrData d ");

// The invoices i with the payment records d of their key and number, found by index (BesrDataInvoice);
// of those, a record stands on the invoice where the condition OnInvoice holds.
const QString InvoiceRecords
    = QStringLiteral("BesrItem i JOIN BesrSet s ON s.ID = i.BesrSetID JOIN BesrData d ON d.SystemID = s.SystemID AND "
                     "d.BesrIndex = s.BesrIndex AND d.BillingNr = i.BillingNr ");
// The SQL condition that the invoice chosen by the rule for record d is invoice i.
const QString OnInvoice = Rule.invoiceOf() + QStringLiteral(" = i.ID");

} // namespace

// With count 7 and 5 lines listed, the five lines are followed by a line "und " plus the CountText
// for the 2 others.
QString BillingReferences::Listed::text(const QString& one, const QString& many) const
{
    QString lines = first.join(QLatin1Char('\n'));
    if (count > first.size())
        lines += QStringLiteral("\nund ")
            + ui::CountText(count - first.size(), QStringLiteral("weitere ") + one, QStringLiteral("weitere ") + many);
    return lines;
}

bool BillingReferences::runExists(long runId)
{
    return exists(m_db, QStringLiteral("SELECT 1 FROM BesrRun WHERE ID = ?1"), runId);
}

bool BillingReferences::setExists(long setId)
{
    return exists(m_db, QStringLiteral("SELECT 1 FROM BesrSet WHERE ID = ?1"), setId);
}

// Gives, for example, "Rechnung 42 (1020 - 3.15, Lauf 7)". The account and its " - " are left out
// when empty, a missing set shows as "" before the dot, and a missing invoice gives just "Rechnung
// 42".
QString BillingReferences::invoice(long invoiceId)
{
    SqliteStatement s = m_db.prepare(QStringLiteral(
        "SELECT COALESCE(AccountClient, ''), COALESCE(BesrSetID, ''), BillingNr, COALESCE(NameClient, ''), BesrRunID "
        "FROM BesrItem WHERE ID = ?1"));
    s.bind(1, std::int64_t(invoiceId));
    if (!s.step())
        return QStringLiteral("Rechnung %1").arg(invoiceId);
    QStringList parts;
    parts << (s.text(0).isEmpty() ? QString() : s.text(0) + QStringLiteral(" - ")) + s.text(1) + QLatin1Char('.')
            + s.text(2);
    if (!s.text(3).isEmpty())
        parts << s.text(3);
    parts << QStringLiteral("Lauf %1").arg(s.int64(4));
    return QStringLiteral("Rechnung %1 (%2)").arg(invoiceId).arg(parts.join(QStringLiteral(", ")));
}

QString BillingReferences::set(long setId)
{
    SqliteStatement s = m_db.prepare(QStringLiteral("SELECT COALESCE(BesrSetName, '') FROM BesrSet WHERE ID = ?1"));
    s.bind(1, std::int64_t(setId));
    const QString name = s.step() ? s.text(0) : QString();
    return name.isEmpty() ? QStringLiteral("ESR-Einstellung %1").arg(setId)
                          : QStringLiteral("ESR-Einstellung %1 (%2)").arg(setId).arg(name);
}

std::optional<BillingReferences::InvoiceKey> BillingReferences::keyOfInvoice(long invoiceId)
{
    SqliteStatement s
        = m_db.prepare(QStringLiteral("SELECT COALESCE(BesrSetID, 0), BillingNr FROM BesrItem WHERE ID = ?1"));
    s.bind(1, std::int64_t(invoiceId));
    // A missing set is reported as set id 0.
    return s.step() ? std::optional<InvoiceKey>({long(s.int64(0)), long(s.int64(1))}) : std::nullopt;
}

QString BillingReferences::accountOfInvoice(long invoiceId)
{
    SqliteStatement s = m_db.prepare(QStringLiteral("SELECT COALESCE(AccountClient, '') FROM BesrItem WHERE ID = ?1"));
    s.bind(1, std::int64_t(invoiceId));
    return s.step() ? s.text(0) : QString();
}

// Searches the sets that share SystemID and BesrIndex with setId for another invoice with the same
// number. "BesrSetID <> ?1" sorts false first, so a match in setId itself wins; ties go to the
// lowest ID.
std::optional<BillingReferences::Holder> BillingReferences::invoiceHolding(long setId, long billingNr, long exceptId)
{
    SqliteStatement s = m_db.prepare(QStringLiteral(
        "SELECT i.ID, i.BesrSetID FROM BesrItem i JOIN BesrSet s ON s.ID = i.BesrSetID JOIN BesrSet k ON k.ID = ?1 AND "
        "k.SystemID = s.SystemID AND k.BesrIndex = s.BesrIndex WHERE i.BillingNr = ?2 AND i.ID <> ?3 "
        "ORDER BY i.BesrSetID <> ?1, i.ID LIMIT 1"));
    s.bind(1, std::int64_t(setId));
    s.bind(2, std::int64_t(billingNr));
    s.bind(3, std::int64_t(exceptId));
    return s.step() ? std::optional<Holder>({long(s.int64(0)), long(s.int64(1))}) : std::nullopt;
}

// Set ids above 0 count invoice and record numbers under the set's key. Other ids count invoices
// without a set, and "?1 = 0" makes a negative id count nothing.
long BillingReferences::nextFreeNumber(long setId)
{
    // The numbers taken, those a reference carries; one above the highest, else the lowest free.
    const QString taken = setId > 0
        ? QStringLiteral("SELECT i.BillingNr AS n FROM BesrItem i JOIN BesrSet s ON s.ID = i.BesrSetID JOIN BesrSet k "
                         "ON k.ID = ?1 AND k.SystemID = s.SystemID AND k.BesrIndex = s.BesrIndex UNION ALL SELECT "
                         "d.BillingNr FROM BesrData d JOIN BesrSet k ON k.ID = ?1 AND k.SystemID = d.SystemID AND "
                         "k.BesrIndex = d.BesrIndex")
        : QStringLiteral("SELECT BillingNr AS n FROM BesrItem WHERE BesrSetID IS NULL AND ?1 = 0");
    // Only numbers 1..Max count, and the CTE is materialized once for both lookups. Taken {1,2,5}
    // gives 6. If Max is 5, MAX+1 is not allowed, so the lowest free of 1, 2, 3 gives 3. With none
    // taken, HAVING drops the NULL maximum and 1 is the result; when every number is taken the
    // result is 0.
    SqliteStatement s = m_db.prepare(
        QStringLiteral("WITH taken(n) AS MATERIALIZED (SELECT n FROM (%1) WHERE n BETWEEN 1 AND ?2) "
                       "SELECT COALESCE((SELECT MAX(n) + 1 FROM taken HAVING MAX(n) < ?2), (SELECT MIN(f) FROM "
                       "(SELECT 1 AS f UNION ALL SELECT n + 1 FROM taken WHERE n < ?2) WHERE f NOT IN (SELECT n FROM taken)), 0)")
            .arg(taken));
    s.bind(1, std::int64_t(setId));
    s.bind(2, std::int64_t(EsrReferenceRanges::MaxBillingNr));
    s.step();
    return long(s.int64(0));
}

// Uses the set of the run's newest invoice whose set is not archived, else the lowest non-archived
// set, else 0.
long BillingReferences::presetSet(long runId)
{
    SqliteStatement s = m_db.prepare(QStringLiteral(
        "SELECT COALESCE((SELECT i.BesrSetID FROM BesrItem i JOIN BesrSet s ON s.ID = i.BesrSetID WHERE i.BesrRunID = "
        "?1 AND s.BesrSetArchive = 0 ORDER BY i.ID DESC LIMIT 1), (SELECT ID FROM BesrSet WHERE BesrSetArchive = 0 "
        "ORDER BY ID LIMIT 1), 0)"));
    s.bind(1, std::int64_t(runId));
    s.step();
    return long(s.int64(0));
}

long BillingReferences::presetRun()
{
    return long(m_db.scalarInt(
        QStringLiteral("SELECT COALESCE((SELECT ID FROM BesrRun WHERE Archive = 0 ORDER BY ID DESC LIMIT 1), 0)")));
}

qint64 BillingReferences::setCount()
{
    return m_db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BesrSet"));
}

// Another set with the same SystemID and BesrIndex, lowest ID first; 0 when there is none.
long BillingReferences::setWithKey(long systemId, long besrIndex, long exceptId)
{
    SqliteStatement s = m_db.prepare(QStringLiteral(
        "SELECT ID FROM BesrSet WHERE SystemID = ?1 AND BesrIndex = ?2 AND ID <> ?3 ORDER BY ID LIMIT 1"));
    s.bind(1, std::int64_t(systemId));
    s.bind(2, std::int64_t(besrIndex));
    s.bind(3, std::int64_t(exceptId));
    return s.step() ? long(s.int64(0)) : 0;
}

BillingReferences::Listed BillingReferences::records(const QString& where, long id)
{
    SqliteStatement s = m_db.prepare(Records + where + QStringLiteral(" ORDER BY d.ID"));
    s.bind(1, std::int64_t(id));
    return records(s);
}

BillingReferences::Listed BillingReferences::records(SqliteStatement& s, Booked* booked)
{
    Listed listed;
    while (s.step()) {
        // Only booked rows, those with BookingState not 0, add to the tally, and they are counted
        // over all rows, not just the listed ones.
        if (booked && s.int64(3) != 0) {
            ++booked->count;
            booked->amount += stored::currencyAt(s, 1);
        }
        // Every row is counted, but only the first ListedLines rows become lines such as
        // "ESR-Zahlung 12 über 1,234.50 vom <day>, verbucht". The date uses PaymentDate, else
        // BookDate, and is left out when both are NULL.
        if (++listed.count <= ListedLines)
            listed.first << QStringLiteral("ESR-Zahlung %1 über %2%3, %4")
                                .arg(s.int64(0))
                                .arg(money(stored::currencyAt(s, 1)),
                                    s.isNull(2) ? QString() : QStringLiteral(" vom ") + day(s, 2),
                                    s.int64(3) != 0 ? QStringLiteral("verbucht") : QStringLiteral("offen"));
    }
    return listed;
}

BillingReferences::Listed BillingReferences::bookedRecordsMovedBy(
    long invoiceId, const InvoiceKey& key, const QString& account)
{
    // The invoices as the edit leaves them, and the rule over them; of the numbers before and after
    // alone, which are all the rule asks for the records below.
    const EsrInvoiceRule edited(QString(), QStringLiteral("d"),
        QStringLiteral("(SELECT ID, BesrSetID, BillingNr, AccountClient FROM BesrItem WHERE ID <> ?1 AND BillingNr IN "
                       "((SELECT BillingNr FROM BesrItem WHERE ID = ?1), ?3) UNION ALL SELECT ?1, NULLIF(?2, 0), ?3, "
                       "?4)"));
    // Only records of the invoice's key and number, before or after, can stand elsewhere: looked up by
    // index, the rule asked of those alone.
    SqliteStatement s = m_db.prepare(RecordColumns
        + QStringLiteral("(SELECT s.SystemID AS SystemID, s.BesrIndex AS BesrIndex, i.BillingNr AS BillingNr FROM "
                         "BesrItem i JOIN BesrSet s ON s.ID = i.BesrSetID WHERE i.ID = ?1 UNION SELECT SystemID, "
                         "BesrIndex, ?3 FROM BesrSet WHERE ID = ?2) k JOIN BesrData d ON d.SystemID = k.SystemID AND "
                         "d.BesrIndex = k.BesrIndex AND d.BillingNr = k.BillingNr WHERE d.BookingState <> 0 AND %1 IS "
                         "NOT %2 ORDER BY d.ID")
              .arg(Rule.invoiceOf(), edited.invoiceOf()));
    s.bind(1, std::int64_t(invoiceId));
    s.bind(2, std::int64_t(key.setId));
    s.bind(3, std::int64_t(key.billingNr));
    s.bind(4, account);
    return records(s);
}

BillingReferences::Listed BillingReferences::recordsOfInvoice(long invoiceId, Booked* booked)
{
    // Records of the invoice's key and number that the rule assigns to this invoice.
    SqliteStatement s = m_db.prepare(
        RecordColumns + InvoiceRecords + QStringLiteral("WHERE i.ID = ?1 AND ") + OnInvoice + QStringLiteral(" ORDER BY d.ID"));
    s.bind(1, std::int64_t(invoiceId));
    return records(s, booked);
}

BillingReferences::Listed BillingReferences::recordsOfSet(long setId)
{
    // When the set alone has its key, all records of that key belong to it. When sets share a key,
    // only records whose rule-chosen invoice is an invoice of this set with the record's number
    // are listed.
    return records(
        QStringLiteral("JOIN BesrSet s ON d.SystemID = s.SystemID AND d.BesrIndex = s.BesrIndex WHERE s.ID = "
                       "?1 AND (NOT EXISTS (SELECT 1 FROM BesrSet o WHERE o.ID <> s.ID AND o.SystemID = "
                       "s.SystemID AND o.BesrIndex = s.BesrIndex) OR EXISTS (SELECT 1 FROM BesrItem x WHERE "
                       "x.BesrSetID = s.ID AND x.BillingNr = d.BillingNr AND x.ID = %1))")
            .arg(Rule.invoiceOf()),
        setId);
}

QStringList BillingReferences::paymentsOfInvoice(long invoiceId)
{
    Booked booked;
    const Listed records = recordsOfInvoice(invoiceId, &booked);
    QStringList payments;
    SqliteStatement s = m_db.prepare(QStringLiteral("SELECT PaymentAmount, PaymentDate FROM BesrItem WHERE ID = ?1"));
    s.bind(1, std::int64_t(invoiceId));
    // Applies only when the invoice carries a payment amount or date. Without booked records it
    // reads "bezahlt 300.00 am <day>". With booked records of 250.00 against an amount of 300.00,
    // the remainder reads "von Hand bezahlt 50.00"; a remainder of zero or less adds no line.
    if (s.step() && !(s.isNull(0) && s.isNull(1))) {
        // The booked records make up the paid amount; what stands beyond them was paid by hand.
        const value::Currency byHand = stored::currencyAt(s, 0) - booked.amount;
        if (booked.count == 0)
            payments << QStringLiteral("bezahlt%1%2")
                            .arg(s.isNull(0) ? QString() : QLatin1Char(' ') + money(stored::currencyAt(s, 0)),
                                s.isNull(1) ? QString() : QStringLiteral(" am ") + day(s, 1));
        else if (byHand > value::Currency())
            payments << QStringLiteral("von Hand bezahlt %1").arg(money(byHand));
    }
    if (records.count > 0)
        payments << records.text(QStringLiteral("ESR-Zahlung"), QStringLiteral("ESR-Zahlungen"));
    return payments;
}

BillingReferences::Listed BillingReferences::invoices(const QString& sql, long id, bool withPayments)
{
    SqliteStatement s = m_db.prepare(sql);
    s.bind(1, std::int64_t(id));
    QList<long> ids;
    Listed listed;
    // All rows are counted, but only the ids to describe are kept.
    while (s.step())
        if (++listed.count <= ListedLines)
            ids << long(s.int64(0));
    // The statement is reset before invoice() and paymentsOfInvoice() run their own statements.
    s.reset();
    for (const long invoiceId : ids)
        listed.first << (withPayments ? invoice(invoiceId) + QStringLiteral(": ")
                    + paymentsOfInvoice(invoiceId)
                          .join(QStringLiteral("; "))
                          .replace(QLatin1Char('\n'), QStringLiteral("; "))
                                      : invoice(invoiceId));
    return listed;
}

BillingReferences::Listed BillingReferences::paidInvoicesOfRun(long runId)
{
    // One pass over the run's invoices and the records of their keys and numbers.
    return invoices(QStringLiteral("SELECT i.ID FROM BesrItem i WHERE i.BesrRunID = ?1 AND (i.PaymentAmount IS NOT "
                                   "NULL OR i.PaymentDate IS NOT NULL) UNION SELECT i.ID FROM %1WHERE i.BesrRunID = "
                                   "?1 AND %2 ORDER BY 1")
                        .arg(InvoiceRecords, OnInvoice),
        runId, true);
}

qint64 BillingReferences::invoiceCountOfRun(long runId)
{
    SqliteStatement s = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM BesrItem WHERE BesrRunID = ?1"));
    s.bind(1, std::int64_t(runId));
    s.step();
    return s.int64(0);
}

BillingReferences::Listed BillingReferences::invoicesOfSet(long setId)
{
    return invoices(QStringLiteral("SELECT ID FROM BesrItem WHERE BesrSetID = ?1 ORDER BY ID"), setId, false);
}

} // namespace suite
