#include "suite/billing/EsrHold.h"

#include "suite/billing/EsrInvoiceRule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Format.h"

namespace suite {

namespace {

// How many of the seven fields the upgraded record u shares with what the bank sent for the open d.
QString matched(const QString& u)
{
    return QStringLiteral("(%1.SystemID IS d.SentSystemID) + (%1.BesrIndex IS d.SentBesrIndex) + (%1.BillingNr IS "
                          "d.SentBillingNr) + (%1.PaymentDate IS d.SentPaymentDate) + (%1.BookDate IS "
                          "d.SentBookDate) + (%1.Amount IS d.SentAmount) + (COALESCE(%1.AccountClient, '') IS "
                          "COALESCE(d.SentAccountClient, ''))")
        .arg(u);
}

// The upgraded records u of the same sign that share a key (its columns of u as %1) with the open record
// d of the bank's values, by the index of that key.
QString sharing(const QString& u, const QString& key)
{
    return QStringLiteral(" LEFT JOIN rp.BesrData %1 ON %1.SentAmount IS NULL AND d.SentAmount IS NOT NULL AND %2 AND "
                          "(%1.Amount < 0) = (d.SentAmount < 0)")
        .arg(u, key.arg(u));
}

// All seven fields shared: an exact repeat, which the import skips as such.
constexpr std::int64_t AllFields = 7;

} // namespace

EsrHold::EsrHold(SqliteDb& db, bool wanted)
    : m_db(db)
{
    if (!wanted)
        return;
    // Ordered by the payment date, the first upgraded record is the first entry of their index.
    SqliteStatement upgraded = db.prepare(
        QStringLiteral("SELECT 1 FROM rp.BesrData WHERE SentAmount IS NULL ORDER BY PaymentDate LIMIT 1"));
    m_active = upgraded.step();
}

QString EsrHold::columns() const
{
    if (!m_active)
        return QString();
    // Counted only for a candidate found: most open records have none.
    return QStringLiteral(", byInvoice.ID, CASE WHEN byInvoice.ID IS NOT NULL THEN %1 END, byPayment.ID, CASE WHEN "
                          "byPayment.ID IS NOT NULL THEN %2 END, byFile.ID, CASE WHEN byFile.ID IS NOT NULL THEN %3 "
                          "END")
        .arg(matched(QStringLiteral("byInvoice")), matched(QStringLiteral("byPayment")),
            matched(QStringLiteral("byFile")));
}

QString EsrHold::joins() const
{
    if (!m_active)
        return QString();
    return sharing(QStringLiteral("byInvoice"),
               QStringLiteral("%1.SystemID = d.SentSystemID AND %1.BesrIndex = d.SentBesrIndex AND %1.BillingNr = "
                              "d.SentBillingNr"))
        + sharing(QStringLiteral("byPayment"),
            QStringLiteral("%1.Amount = d.SentAmount AND %1.PaymentDate = d.SentPaymentDate AND %1.BookDate = "
                           "d.SentBookDate"))
        + QStringLiteral(" LEFT JOIN rp.BesrData byFile ON byFile.ID = d.HeldFor AND byFile.SentAmount IS NULL");
}

void EsrHold::consider(const SqliteStatement& row, int first, Resembled& best)
{
    for (int column = first; column < first + Columns; column += 2) {
        if (row.isNull(column))
            continue;
        const std::int64_t candidate = row.int64(column);
        const std::int64_t matched = row.int64(column + 1);
        if (matched < AllFields
            && (matched > best.matched || (matched == best.matched && (best.id == 0 || candidate < best.id))))
            best = {candidate, matched};
    }
}

QString EsrHold::reason(std::int64_t upgradedId) const
{
    SqliteStatement s = m_db.prepare(
        QStringLiteral("SELECT u.BookingState, u.Amount, COALESCE(u.PaymentDate, u.BookDate), i.ID, i.BillingNr, "
                       "COALESCE(i.NameClient, '') FROM rp.BesrData u LEFT JOIN rp.BesrItem i ON i.ID = %1 WHERE u.ID "
                       "= ?1")
            .arg(EsrInvoiceRule(QStringLiteral("rp."), QStringLiteral("u")).invoiceOf()));
    s.bind(1, upgradedId);
    s.step();
    // The invoice it pays by the rule of every run.
    QString invoice = s.isNull(3) ? QStringLiteral("keine passende Rechnung")
                                  : QStringLiteral("Rechnung %1, ID %2").arg(s.int64(4)).arg(s.int64(3));
    if (!s.isNull(3) && !s.text(5).isEmpty())
        invoice += QStringLiteral(", ") + s.text(5);
    return QStringLiteral("gleicht der %1 Zahlung %2 (%5) über %3%4, die vor der Umstellung der Datei eingelesen wurde "
                          "und seither geändert worden sein kann; einzeln buchen oder löschen")
        .arg(s.int64(0) != 0 ? QStringLiteral("verbuchten") : QStringLiteral("offenen"))
        .arg(upgradedId)
        .arg(value::Format(stored::currencyAt(s, 1), QStringLiteral("#,##0.00")),
            s.isNull(2)
                ? QString()
                : QStringLiteral(" vom ") + stored::dateAt(s, 2).toQDate().toString(QStringLiteral("dd.MM.yyyy")),
            invoice);
}

} // namespace suite
