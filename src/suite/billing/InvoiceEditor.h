#pragma once
// BillingModule.Invoices: the editor of the invoices of billing runs (table BesrItem) and the test
// run. Every window goes through the current SuiteUi; each change is one transaction.

#include "suite/billing/BillingTable.h"

namespace suite {

class InvoiceEditor : public value::Object {
public:
    // engine gives the open Finance year that the client account is checked in (see New).
    explicit InvoiceEditor(BillingPath path, BillingEngine engine = {});

    // A new invoice of the run (0: the newest run not archived, BillingReferences::presetRun); id
    // receives its ID, 0 when cancelled. The form starts with the run's set (presetSet) and the next
    // number free in that set (nextFreeNumber), told when the set has none left; until the user enters
    // them, the set follows the run chosen and the number the set. Without a set that is not archived
    // no form opens: that there is none to bill with is told. The client account is stored without the
    // spaces around it, as the slip carries it. Refused, naming what is wrong (the form is asked again;
    // nothing is stored before the answers pass), here and in every edit: a missing run, on a new
    // invoice a missing set or client account, on an invoice that has a client account a cleared one
    // (one that never had an account may keep none); a new or changed number or client account that the
    // slip's reference cannot carry (EsrReferenceRanges), a set cleared; a run or a set that does not
    // exist; a number another invoice of the set's key holds (a payment would find that one); a
    // changed client account, set or number of an invoice that holds a payment (entered by hand, or an
    // ESR record standing on it by EsrInvoiceRule), and an edit that would take a booked ESR record from
    // the invoice it stands on. A new or changed client account, or a changed set, is refused when the
    // account, found in the open Finance year as the booking finds it (ClientAccounts), would not
    // credit the client: a sum account, a collective account or the bank account of the invoice's set,
    // named as such; an account that Finance lacks is allowed (the booking notes it). Without an open
    // year that check is skipped.
    void New(long runId, long& id);
    // Edits an invoice (form kind "BillingInvoice"); payments True opens it for its payment, with the
    // caption "Zahlung erfassen".
    void Edit(long id, bool payments, long& out);
    // Deletes the invoice; one with a payment or with payment records standing on it is refused,
    // naming them.
    void Delete(long id);
    // Chooses an invoice of the run (0: of all runs) and edits it.
    void EditChoose(long runId, long& id);
    // The test run: checks every invoice that its amount is the sum of the balance carried from its client
    // account, its fees, expenses and VAT, and that its slip can carry a reference; tells the outcome,
    // listing the invoices that differ and those without a reference.
    void TestRun();

private:
    BillingTable table(const QString& caption) const;

    BillingPath m_path;
    BillingEngine m_engine;
};

} // namespace suite
