#pragma once
// The payment an ESR reversal takes back, and the accounts its booking used: a reversal books those
// the other way round, whatever its invoice and settings set say today.
//
// The payment taken back is a booked payment record (Amount above zero) of the reversal's invoice, by
// EsrInvoiceRule, that no booked reversal has taken back yet (BesrData.ReversalOf): of those the
// earliest (lowest ID) of the reversal's amount, else the earliest of all. A reversal booked before
// the column (ReversalOf Null) has taken back none as far as this rule sees.
//
// Its booking is what the record keeps (BookedDebit, BookedCredit). A payment booked before those
// columns (both Null) is looked up in the open Finance year as the booking run wrote it: reference,
// movement text (with the invoice's client name as it stands), its credit date and the two movements
// of its amount, the bank debited. Of several such bookings (equal payments of one invoice, day and
// amount) the n-th of those payments by ID takes the n-th booking, so that no two reversals take one.
//
// A reversal whose payment has no booking to be found (none in the year, or marked booked without one)
// or that finds no payment is told why (Found::missing); the run then books it on today's accounts.
//
// Built once for a run: its statements are prepared once, and each lookup goes by the indexes of an
// invoice's records and of the year's booking dates.

#include "suite/store/SqliteStatement.h"
#include "value/Currency.h"

#include <QString>

namespace suite {

class SqliteDb;

class ReversedPayment {
public:
    // Over the open year's connection `db`, the time-and-fee database attached to it as "rp".
    explicit ReversedPayment(SqliteDb& db);

    struct Found {
        long paymentId = 0; // the payment record taken back; 0: none
        QString debited; // the codes of the accounts its booking debited (the bank) and credited;
        QString credited; // both empty when its booking is not found
        QString missing; // why not: "die Buchung der Zahlung 7 ist in der Finanzbuchhaltung nicht zu finden"
    };

    // For a reversal of `amount` (below zero) on the invoice `invoiceId` (BesrItem.ID). Sees what the
    // run booked before it, the reversals' ReversalOf among it.
    Found operator()(long invoiceId, value::Currency amount);

private:
    SqliteStatement m_payment;
    SqliteStatement m_booking;
};

} // namespace suite
