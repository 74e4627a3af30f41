#include "suite/billing/BillingReferences.h"

#include "suite/billing/EsrInvoiceRule.h"
#include "suite/billing/EsrReferenceRanges.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "ui/CountText.h"
#include "value/Format.h"

namespace suite {

namespace {

QString money(const value::Currency& amount)
{
    return value::Format(amount, QStringLiteral("#,##0.00"));
}

QString day(const SqliteStatement& s, int column)
{
    return stored::dateAt(s, column).toQDate().toString(QStringLiteral("dd.MM.yyyy"));
}

bool exists(SqliteDb& db, const QString& sql, long id)
{
    SqliteStatement s = db.prepare(sql);
    s.bind(1, std::int64_t(id));
    return s.step();
}

// Which invoice a payment record d pays: the booking run's own rule.
const EsrInvoiceRule Rule;

// The payment records d that match the condition: ID, amount, date, booking state.
const QString Records
    = QStringLiteral("SELECT d.ID, d.Amount, COALESCE(d.PaymentDate, d.BookDate), d.BookingState FROM BesrData d ");

} // namespace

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
    return s.step() ? std::optional<InvoiceKey>({long(s.int64(0)), long(s.int64(1))}) : std::nullopt;
}

QString BillingReferences::accountOfInvoice(long invoiceId)
{
    SqliteStatement s = m_db.prepare(QStringLiteral("SELECT COALESCE(AccountClient, '') FROM BesrItem WHERE ID = ?1"));
    s.bind(1, std::int64_t(invoiceId));
    return s.step() ? s.text(0) : QString();
}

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

long BillingReferences::nextFreeNumber(long setId)
{
    SqliteStatement s = m_db.prepare(setId > 0
            ? QStringLiteral(
                "SELECT COALESCE(MAX(n), 0) + 1 FROM (SELECT i.BillingNr AS n FROM BesrItem i JOIN BesrSet s ON s.ID = "
                "i.BesrSetID JOIN BesrSet k ON k.ID = ?1 AND k.SystemID = s.SystemID AND k.BesrIndex = s.BesrIndex "
                "UNION ALL SELECT d.BillingNr FROM BesrData d JOIN BesrSet k ON k.ID = ?1 AND k.SystemID = d.SystemID "
                "AND k.BesrIndex = d.BesrIndex) WHERE n <= ?2")
            : QStringLiteral("SELECT COALESCE(MAX(BillingNr), 0) + 1 FROM BesrItem WHERE BesrSetID IS NULL AND ?1 = 0 "
                             "AND BillingNr <= ?2"));
    s.bind(1, std::int64_t(setId));
    s.bind(2, std::int64_t(EsrReferenceRanges::MaxBillingNr));
    s.step();
    const qint64 next = s.int64(0);
    return next <= EsrReferenceRanges::MaxBillingNr ? long(next) : 0;
}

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

BillingReferences::Listed BillingReferences::records(SqliteStatement& s)
{
    Listed listed;
    while (s.step())
        if (++listed.count <= ListedLines)
            listed.first << QStringLiteral("ESR-Zahlung %1 über %2%3, %4")
                                .arg(s.int64(0))
                                .arg(money(stored::currencyAt(s, 1)),
                                    s.isNull(2) ? QString() : QStringLiteral(" vom ") + day(s, 2),
                                    s.int64(3) != 0 ? QStringLiteral("verbucht") : QStringLiteral("offen"));
    return listed;
}

BillingReferences::Listed BillingReferences::bookedRecordsMovedBy(
    long invoiceId, const InvoiceKey& key, const QString& account)
{
    // The invoices as the edit leaves them, and the rule over them.
    const EsrInvoiceRule edited(QString(), QStringLiteral("d"),
        QStringLiteral("(SELECT ID, BesrSetID, BillingNr, AccountClient FROM BesrItem WHERE ID <> ?1 UNION ALL "
                       "SELECT ?1, NULLIF(?2, 0), ?3, ?4)"));
    // Only records of the invoice's number and key, before or after, can stand elsewhere.
    SqliteStatement s = m_db.prepare(Records
        + QStringLiteral("WHERE d.BookingState <> 0 AND d.BillingNr IN ((SELECT BillingNr FROM BesrItem WHERE ID = ?1), "
                         "?3) AND EXISTS (SELECT 1 FROM BesrSet k WHERE k.ID IN ((SELECT BesrSetID FROM BesrItem "
                         "WHERE ID = ?1), ?2) AND k.SystemID = d.SystemID AND k.BesrIndex = d.BesrIndex) AND %1 IS "
                         "NOT %2 ORDER BY d.ID")
              .arg(Rule.invoiceOf(), edited.invoiceOf()));
    s.bind(1, std::int64_t(invoiceId));
    s.bind(2, std::int64_t(key.setId));
    s.bind(3, std::int64_t(key.billingNr));
    s.bind(4, account);
    return records(s);
}

BillingReferences::Listed BillingReferences::recordsOfInvoice(long invoiceId)
{
    return records(QStringLiteral("WHERE ") + Rule.paysInvoice(QStringLiteral("?1")), invoiceId);
}

BillingReferences::Listed BillingReferences::recordsOfSet(long setId)
{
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
    QStringList payments;
    SqliteStatement s = m_db.prepare(QStringLiteral("SELECT PaymentAmount, PaymentDate FROM BesrItem WHERE ID = ?1"));
    s.bind(1, std::int64_t(invoiceId));
    if (s.step() && !(s.isNull(0) && s.isNull(1)))
        payments << QStringLiteral("bezahlt%1%2")
                        .arg(s.isNull(0) ? QString() : QLatin1Char(' ') + money(stored::currencyAt(s, 0)),
                            s.isNull(1) ? QString() : QStringLiteral(" am ") + day(s, 1));
    const Listed records = recordsOfInvoice(invoiceId);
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
    while (s.step())
        if (++listed.count <= ListedLines)
            ids << long(s.int64(0));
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
    return invoices(QStringLiteral("SELECT i.ID FROM BesrItem i WHERE i.BesrRunID = ?1 AND (i.PaymentAmount IS NOT "
                                   "NULL OR i.PaymentDate IS NOT NULL OR EXISTS (SELECT 1 FROM BesrData d WHERE %1)) "
                                   "ORDER BY i.ID")
                        .arg(Rule.paysInvoice(QStringLiteral("i.ID"))),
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
