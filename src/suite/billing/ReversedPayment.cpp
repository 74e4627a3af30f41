#include "suite/billing/ReversedPayment.h"

#include "suite/billing/EsrBookingRun.h"
#include "suite/billing/EsrInvoiceRule.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"

namespace suite {

ReversedPayment::ReversedPayment(SqliteDb& db)
    // The booked payments of the invoice ?1 that no booked reversal took back, one of the reversal's amount
    // ?2 (negated) first, then by ID; with each its credit date and how many equal payments of the invoice
    // (day and amount) booked before the accounts were kept precede it.
    : m_payment(db.prepare(QStringLiteral(
        "SELECT d.ID, COALESCE(d.BookedDebit, ''), COALESCE(d.BookedCredit, ''), COALESCE(d.BookDate, d.PaymentDate), "
        "d.Amount, inv.BillingNr, COALESCE(inv.NameClient, ''), (SELECT COUNT(*) FROM rp.BesrData e WHERE "
        "e.SystemID = d.SystemID AND e.BesrIndex = d.BesrIndex AND e.BillingNr = d.BillingNr AND e.BookingState <> 0 "
        "AND e.Amount > 0 AND e.ID < d.ID AND e.BookedDebit IS NULL AND e.Amount = d.Amount AND COALESCE(e.BookDate, "
        "e.PaymentDate) = COALESCE(d.BookDate, d.PaymentDate) AND %2 = ?1) FROM rp.BesrItem inv JOIN rp.BesrSet x ON "
        "x.ID = inv.BesrSetID JOIN rp.BesrData d ON d.SystemID = x.SystemID AND d.BesrIndex = x.BesrIndex AND "
        "d.BillingNr = inv.BillingNr WHERE inv.ID = ?1 AND d.BookingState <> 0 AND d.Amount > 0 AND %1 = ?1 AND NOT "
        "EXISTS (SELECT 1 FROM rp.BesrData r WHERE r.SystemID = d.SystemID AND r.BesrIndex = d.BesrIndex AND "
        "r.BillingNr = d.BillingNr AND r.BookingState <> 0 AND r.ReversalOf = d.ID) ORDER BY abs(d.Amount + ?2) >= "
        "0.00005, d.ID LIMIT 1")
                               .arg(EsrInvoiceRule(QStringLiteral("rp.")).invoiceOf(),
                                   EsrInvoiceRule(QStringLiteral("rp."), QStringLiteral("e")).invoiceOf())))
    // The payment's booking in the open year, after ?5 equal ones: reference ?2 on the date ?1, its two
    // movements of the text ?3, the amount ?4 debited on one account and credited on the other.
    , m_booking(db.prepare(QStringLiteral(
          "SELECT debit.Code, credit.Code FROM BookEntries b JOIN Movements md ON md.EntryID = b.ID JOIN Accounts "
          "debit ON debit.ID = md.AccountID JOIN Movements mc ON mc.EntryID = b.ID JOIN Accounts credit ON credit.ID "
          "= mc.AccountID WHERE b.Date = ?1 AND b.Reference = ?2 AND md.Text = ?3 AND mc.Text = ?3 AND "
          "abs(md.Amount - ?4) < 0.00005 AND abs(mc.Amount + ?4) < 0.00005 AND (SELECT COUNT(*) FROM Movements m "
          "WHERE m.EntryID = b.ID) = 2 ORDER BY b.ID LIMIT 1 OFFSET ?5")))
{
}

ReversedPayment::Found ReversedPayment::operator()(long invoiceId, value::Currency amount)
{
    Found found;
    m_payment.reset();
    m_payment.bind(1, std::int64_t(invoiceId));
    m_payment.bind(2, stored::fromCurrency(amount));
    if (!m_payment.step()) {
        found.missing = QStringLiteral("die Rechnung hat keine verbuchte Zahlung, die noch nicht zurückgebucht ist");
        return found;
    }
    found.paymentId = long(m_payment.int64(0));
    found.debited = m_payment.text(1);
    found.credited = m_payment.text(2);
    if (found.debited.isEmpty() || found.credited.isEmpty()) {
        found.debited.clear();
        found.credited.clear();
        const int billingNr = int(m_payment.int64(5));
        m_booking.reset();
        m_booking.bind(1, m_payment.real(3));
        m_booking.bind(2, EsrBookingRun::reference(billingNr));
        m_booking.bind(3, EsrBookingRun::text(false, billingNr, m_payment.text(6)));
        m_booking.bind(4, m_payment.real(4));
        m_booking.bind(5, m_payment.int64(7));
        if (m_booking.step()) {
            found.debited = m_booking.text(0);
            found.credited = m_booking.text(1);
        }
        m_booking.reset();
    }
    m_payment.reset();
    if (found.debited.isEmpty())
        found.missing = QStringLiteral("die Buchung der Zahlung %1 ist in der Finanzbuchhaltung nicht zu finden")
                            .arg(found.paymentId);
    return found;
}

} // namespace suite
