#pragma once
// The booking of the ESR payments read into BesrData (the time-and-fee database) into the open
// Finance year.
//
// A record matches the invoices of its invoice number in every settings set of its system ID and ESR
// index (BesrItem.BesrSetID, BillingNr) by EsrInvoiceRule: a reference that carries a client account
// pays only the one invoice billed to that account, a reference without one the only invoice, or of
// several (a number repeated by an earlier version or by hand) the only one without an account;
// otherwise the record stays open naming them. Never one of several by its order; everything that
// asks for the invoice of a record asks by the same rule.
//
// A payment debits the bank account of the invoice's set and credits the invoice's client account
// (BesrItem.AccountClient), found in Finance by its code, else leading zeros aside as the rule compares
// them. An invoice without a client account credits the set's substitute account (AccountNoClient);
// so does one whose account Finance lacks (or holds several times leading zeros aside, or as a sum
// account), which the report notes. The booking is dated on the credit date; the invoice gets the
// paid amount added and the latest payment date. A reversal (a negative amount: the bank took the
// payment back) books the accounts of the booking of the payment it takes back the other way round
// (ReversedPayment: the client side debited, the bank credited, whatever the invoice and its set say
// now); where it finds no such booking it books the accounts of today, which the report notes. It
// takes its amount off the invoice's paid amount; an invoice paid nothing after it is open again
// (payment date and amount Null). A run books its payments before its reversals, and a reversal larger
// than what stands paid on its invoice stays open (a later run books it once its payment is booked):
// the invoice ends the same whatever order the records came in. Each booked record keeps the codes of
// the accounts its booking debited and credited, a reversal the payment it took back (BookedDebit,
// BookedCredit, ReversalOf), written with the mark of the booking.
//
// A run of every open record holds a record that may be one of those imported before the file was
// brought up to the bank's own values, corrected since (EsrHold: credited on or before their last day,
// or up to the day of the upgrade equal to one of them in all fields but one): it stays open, named
// with the one of them it resembles most, or with that day; booked on its own it books.
//
// All bookings of one run are one Finance transaction together with the marks of the booked records;
// inside it each record books on its own. A record without a matching invoice, dated outside the
// year, a reversal larger than its invoice's paid amount, or a held record stays open
// (BookingRunReport::leftOpen); one the books refuse (a missing or collective account, a date in a
// definitive journal's period, an amount of fractions of a Rappen or zero, a file locked or
// write-protected) is a failure (BookingRunReport::failed); the others are booked. A locked or
// write-protected file would refuse every further record alike: the run stops booking at the first
// such refusal. It still tells what it leaves open or fails by the same checks, and counts the records
// that would have been booked (BookingRunReport::notTried). A run whose sum leaves the currency type is
// refused whole (Error 6), as is a closed year (Error 5).

#include "suite/engine/BookingRunReport.h"

#include <QString>

namespace suite {

class FinanceEngine;

class EsrBookingRun {
public:
    EsrBookingRun(FinanceEngine& engine, QString reportingPath)
        : m_engine(engine)
        , m_reportingPath(std::move(reportingPath))
    {
    }

    // Books the open record of that ID, or every open record but the held ones for 0. A record of that
    // ID that is booked already or gone is told so.
    BookingRunReport book(long id);
    // Why a run of every open record would hold the open record of that ID (EsrHold), as the run tells
    // it; "" when it would not.
    QString holdReason(long id);

    // What a booking of the run writes for a payment (or a reversal) of an invoice: its reference, and
    // the text of its movements.
    static QString reference(int billingNr);
    static QString text(bool reversal, int billingNr, const QString& nameClient);

private:
    FinanceEngine& m_engine;
    QString m_reportingPath;
};

} // namespace suite
