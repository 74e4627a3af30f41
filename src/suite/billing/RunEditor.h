#pragma once
// BillingModule.Runs: the editor of billing runs (table BesrRun) and the steps of a run. Every
// window goes through the current SuiteUi; each change is one transaction.

#include "suite/billing/BillingTable.h"

namespace suite {

class RunEditor : public value::Object {
public:
    explicit RunEditor(BillingPath path);

    // A new run (form kind "BillingRun"); id receives its ID, 0 when cancelled.
    void New(long& id);
    void Edit(long id, long& out);
    // Deletes the run with its invoices, unless CanDelete refuses it.
    void Delete(long id);
    // False, after telling why, for a run holding an invoice with a payment or with payment records
    // (their entries would pay nothing); the invoices are named.
    bool CanDelete(long id);
    // The invoices deleted with the run.
    qint64 InvoiceCount(long id);
    // Chooses a run (kind "BillingRunChoose") and edits it; id receives the run, 0 when cancelled.
    void EditChoose(long& id);

    // Executes the run (0: chosen first): asks the billing date, the payment period and the
    // time-and-fee report to write after it (kind "BillingRunExecute"), and dates the run's invoices
    // that have no billing date yet. ReportItems and ReportArgument then tell the report.
    void Execute(long runId);
    // The Word step: writes the run's merge data beside the database (MergeDataFile) and tells where.
    void WordExecute(long runId);
    // The merge step: asks the run (0 for all) and the file (kind "BillingRunMerger") and writes the
    // merge data there.
    void MergerExecute();

    // The items of the time-and-fee report of the last Execute ("" for none).
    const QString& ReportItems() const { return m_reportItems; }
    // What the report gets with them: the run's ID.
    const value::Variant& ReportArgument() const { return m_reportArgument; }

private:
    long chosen(long runId);

    BillingTable m_table;
    QString m_reportItems;
    value::Variant m_reportArgument;
};

} // namespace suite
