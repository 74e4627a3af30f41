#include "suite/billing/EsrHold.h"

#include "suite/billing/EsrInvoiceRule.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/DayText.h"
#include "value/Format.h"

namespace suite {

EsrHold::EsrHold(SqliteDb& db, bool wanted)
{
    if (!wanted)
        return;
    m_until = ModuleSchema::upgradedUntil(db, QStringLiteral("rp."));
    if (!m_until)
        return;
    // Of the bank's values and credited on or before the day, as the bank sent it.
    m_held = QStringLiteral("(d.SentAmount IS NOT NULL AND COALESCE(d.SentBookDate, d.SentPaymentDate) < %1)")
                 .arg(*m_until + 1, 0, 'g', 17);
    m_boundary = QStringLiteral("gutgeschrieben bis zum %1, dem letzten Tag der vor der Umstellung der Datei "
                                "eingelesenen Zahlungen: sie kann eine von ihnen sein, seither geändert; einzeln buchen, "
                                "wenn sie neu ist, sonst löschen")
                     .arg(value::dayText(value::Date(*m_until)));
    m_resembled.emplace(db.prepare(
        QStringLiteral("SELECT u.BookingState, u.Amount, COALESCE(u.PaymentDate, u.BookDate), i.ID, i.BillingNr, "
                       "COALESCE(i.NameClient, '') FROM rp.BesrData u LEFT JOIN rp.BesrItem i ON i.ID = %1 WHERE u.ID "
                       "= ?1")
            .arg(EsrInvoiceRule(QStringLiteral("rp."), QStringLiteral("u")).invoiceOf())));
}

QString EsrHold::columns() const
{
    if (!active())
        return QString();
    // The candidate's fields shared with what the bank sent for the open record.
    return QStringLiteral(", %1, u.ID, CASE WHEN u.ID IS NOT NULL THEN (u.SystemID IS d.SentSystemID) + (u.BesrIndex "
                          "IS d.SentBesrIndex) + (u.BillingNr IS d.SentBillingNr) + (u.PaymentDate IS "
                          "d.SentPaymentDate) + (u.BookDate IS d.SentBookDate) + (u.Amount IS d.SentAmount) + "
                          "(COALESCE(u.AccountClient, '') IS COALESCE(d.SentAccountClient, '')) END")
        .arg(m_held);
}

QString EsrHold::joins() const
{
    if (!active())
        return QString();
    // Only for a held record, each way by its index of the upgraded records (one lookup per way).
    return QStringLiteral(" LEFT JOIN rp.BesrData u ON %1 AND (u.Amount < 0) = (d.SentAmount < 0) AND ((u.SentAmount "
                          "IS NULL AND u.SystemID = d.SentSystemID AND u.BesrIndex = d.SentBesrIndex AND u.BillingNr = "
                          "d.SentBillingNr) OR (u.SentAmount IS NULL AND u.PaymentDate = d.SentPaymentDate AND "
                          "u.BookDate = d.SentBookDate AND u.Amount = d.SentAmount))")
        .arg(m_held);
}

void EsrHold::consider(const SqliteStatement& row, int first, Holding& holding) const
{
    holding.held = row.int64(first) != 0;
    if (row.isNull(first + 1))
        return;
    const std::int64_t candidate = row.int64(first + 1);
    const std::int64_t matched = row.int64(first + 2);
    const bool taken = m_taken.contains(candidate);
    if (holding.resembled == 0 || matched > holding.matched
        || (matched == holding.matched && (holding.taken > taken || (holding.taken == taken && candidate < holding.resembled))))
        holding = {true, candidate, matched, taken};
}

void EsrHold::settle(const Holding& holding)
{
    if (holding.resembled != 0)
        m_taken.insert(holding.resembled);
}

QString EsrHold::reason(const Holding& holding)
{
    if (holding.resembled == 0)
        return m_boundary;
    SqliteStatement& s = *m_resembled;
    s.reset();
    s.bind(1, holding.resembled);
    s.step();
    const bool booked = s.int64(0) != 0;
    const QString amount = value::Format(stored::currencyAt(s, 1), QStringLiteral("#,##0.00"));
    const QString date = s.isNull(2) ? QString() : QStringLiteral(" vom ") + value::dayText(stored::dateAt(s, 2));
    // The invoice it pays by the rule of every run.
    QString invoice = s.isNull(3) ? QStringLiteral("keine passende Rechnung")
                                  : QStringLiteral("Rechnung %1, ID %2").arg(s.int64(4)).arg(s.int64(3));
    if (!s.isNull(3) && !s.text(5).isEmpty())
        invoice += QStringLiteral(", ") + s.text(5);
    s.reset();
    return QStringLiteral("gleicht der %1 Zahlung %2 (%5) über %3%4, die vor der Umstellung der Datei eingelesen wurde "
                          "und seither geändert worden sein kann; einzeln buchen oder löschen")
        .arg(booked ? QStringLiteral("verbuchten") : QStringLiteral("offenen"))
        .arg(holding.resembled)
        .arg(amount, date, invoice);
}

} // namespace suite
