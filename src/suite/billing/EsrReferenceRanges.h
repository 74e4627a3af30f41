#pragma once
// What the slip's reference number can carry (its layout: EsrRecordFile): the system ID in two
// digits, the ESR index in seven, the client account in eight (zero-padded) and the invoice number in
// nine, from 1. The editors refuse a part outside its range with these texts, naming the field and
// what it may hold; the merge data and the test run name every invoice whose parts do not fit.

#include "suite/billing/BillingReferences.h"

#include <QString>

namespace suite {

class EsrReferenceRanges {
public:
    static constexpr qint64 MaxSystemId = 99;
    static constexpr qint64 MaxBesrIndex = 9'999'999;
    static constexpr int AccountDigits = 8;
    static constexpr qint64 MaxAccount = 99'999'999;
    static constexpr qint64 MaxBillingNr = 999'999'999;

    // A part's refusal, naming the field and what it may hold ("die Rechnungsnummer muss eine Zahl von
    // 1 bis 999'999'999 sein, nicht 0"); "" when the reference carries it. A number as a form holds it
    // (beyond a Long's range too).
    static QString systemIdProblem(double systemId);
    static QString besrIndexProblem(double besrIndex);
    static QString billingNrProblem(double billingNr);
    // An account is digits only, at most eight once trimmed, and not zeros alone (the reference would
    // carry no account); none ("") fits: the reference then carries zeros.
    static QString accountProblem(const QString& account);
    // The first part of an invoice that its reference cannot carry, "keine ESR-Einstellung" for an
    // invoice without a set; "" when its reference can be formed (an account of zeros alone is formed,
    // as none).
    static QString invoiceProblem(
        bool hasSet, qint64 systemId, qint64 besrIndex, const QString& account, qint64 billingNr);

    // The invoices of the run (of every run for 0) whose reference cannot be formed, in the order of
    // the merge data, one line each: "Rechnung 7 (11007 - 1.1000000000, Lauf 4): die Rechnungsnummer ...".
    static BillingReferences::Listed invoicesWithoutReference(SqliteDb& db, long runId);
};

} // namespace suite
