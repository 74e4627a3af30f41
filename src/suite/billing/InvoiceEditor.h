#pragma once
// BillingModule.Invoices: the editor of the invoices of billing runs (table BesrItem) and the test
// run. Every window goes through the current SuiteUi; each change is one transaction.

#include "suite/billing/BillingTable.h"

namespace suite {

class InvoiceEditor : public value::Object {
public:
    explicit InvoiceEditor(BillingPath path);

    // A new invoice of the run (0: the form asks it); id receives its ID, 0 when cancelled. Answers
    // without a run, a client account or an invoice number are refused naming what is missing (the
    // form is asked again), here and in Edit; nothing is stored before they pass.
    void New(long runId, long& id);
    // Edits an invoice (form kind "BillingInvoice"); payments True opens it for its payment, with the
    // caption "Zahlung erfassen".
    void Edit(long id, bool payments, long& out);
    void Delete(long id);
    // Chooses an invoice of the run (0: of all runs) and edits it.
    void EditChoose(long runId, long& id);
    // The test run: checks every invoice that its amount is the sum of the balance carried from its client
    // account, its fees, expenses and VAT, tells the outcome, listing the invoices that differ.
    void TestRun();

private:
    BillingTable table(const QString& caption) const;

    BillingPath m_path;
};

} // namespace suite
