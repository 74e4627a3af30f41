#include "suite/billing/EsrHold.h"

#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Format.h"

namespace suite {

namespace {

// How many of the seven fields the upgraded record u shares with what the bank sent for the open p.
const QString Matched = QStringLiteral(
    "(u.SystemID IS p.SentSystemID) + (u.BesrIndex IS p.SentBesrIndex) + (u.BillingNr IS p.SentBillingNr) + "
    "(u.PaymentDate IS p.SentPaymentDate) + (u.BookDate IS p.SentBookDate) + (u.Amount IS p.SentAmount) + "
    "(COALESCE(u.AccountClient, '') IS COALESCE(p.SentAccountClient, ''))");

// The upgraded records of the same sign that share a key with the open record ?1, each by its index.
QString sharingKey(const QString& key)
{
    return QStringLiteral("SELECT u.ID AS ID, %1 AS Matched FROM rp.BesrData p JOIN rp.BesrData u ON u.SentAmount IS "
                          "NULL AND %2 AND (u.Amount < 0) = (p.SentAmount < 0) WHERE p.ID = ?1 AND p.SentAmount IS "
                          "NOT NULL")
        .arg(Matched, key);
}

// The one the open record resembles most, an exact repeat left out.
const QString Resembled = QStringLiteral("SELECT ID FROM (%1 UNION ALL %2) WHERE Matched < 7 ORDER BY Matched DESC, "
                                         "ID LIMIT 1")
                              .arg(sharingKey(QStringLiteral("u.SystemID = p.SentSystemID AND u.BesrIndex = "
                                                             "p.SentBesrIndex AND u.BillingNr = p.SentBillingNr")),
                                  sharingKey(QStringLiteral("u.Amount = p.SentAmount AND u.PaymentDate = "
                                                            "p.SentPaymentDate AND u.BookDate = p.SentBookDate")));

} // namespace

std::optional<EsrHold> EsrHold::of(SqliteDb& db)
{
    // Ordered by the amount, the first upgraded record is the first entry of their index.
    SqliteStatement upgraded = db.prepare(
        QStringLiteral("SELECT 1 FROM rp.BesrData WHERE SentAmount IS NULL ORDER BY Amount LIMIT 1"));
    if (!upgraded.step())
        return std::nullopt;
    return EsrHold(db);
}

EsrHold::EsrHold(SqliteDb& db)
    : m_db(&db)
    , m_resembled(db.prepare(Resembled))
{
}

QString EsrHold::reason(long id)
{
    m_resembled.reset();
    m_resembled.bind(1, std::int64_t(id));
    if (!m_resembled.step())
        return QString();
    const std::int64_t upgradedId = m_resembled.int64(0);
    SqliteStatement s = m_db->prepare(
        QStringLiteral("SELECT BookingState, Amount, COALESCE(PaymentDate, BookDate) FROM rp.BesrData WHERE ID = ?1"));
    s.bind(1, upgradedId);
    s.step();
    return QStringLiteral("gleicht der %1 Zahlung %2 über %3%4, die vor der Umstellung der Datei eingelesen wurde "
                          "und seither geändert worden sein kann; einzeln buchen oder löschen")
        .arg(s.int64(0) != 0 ? QStringLiteral("verbuchten") : QStringLiteral("offenen"))
        .arg(upgradedId)
        .arg(value::Format(stored::currencyAt(s, 1), QStringLiteral("#,##0.00")),
            s.isNull(2)
                ? QString()
                : QStringLiteral(" vom ") + stored::dateAt(s, 2).toQDate().toString(QStringLiteral("dd.MM.yyyy")));
}

} // namespace suite
