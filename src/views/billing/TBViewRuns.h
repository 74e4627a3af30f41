#pragma once
// TBViewRuns: the billing runs and their invoices, one of four lists (ReportType): 0 the runs with
// their invoice count and summed amounts, 1 the invoices of run RunID, 2 the invoices summed by
// project, 3 the invoices of project AccountCode. Every list filters the runs by DateFrom, DateTo
// (blank: no bound) and Archive (Null all, False active, else archived). K sums G to J; a total row
// sums F to K. Double-click drills down from a run or a project to its invoices and opens an invoice
// in the invoice editor; the popup edits, creates, deletes and executes runs and invoices.

#include "views/billing/TBView.h"

namespace views {

class TBViewRuns : public TBView {
public:
    int ReportType = 0;
    value::Variant DateFrom;
    value::Variant DateTo;
    value::Variant Archive = value::Variant::null();
    long RunID = 0;
    QString AccountCode;

    QString Topic() const override;
    core::ReportFrame Frame() const override;
    void Populate() override;
    void PopulateForward() override;
    void DeleteRows() override;

    // The query of the report type with the filter (msDescription follows it).
    QString GetSQL();
    const QString& description() const { return msDescription; }

protected:
    bool OrientationLocked() const override { return true; }
    QList<core::PopupRow> PopupRows(long row) override;
    void OpenEmptyRow() override { NewItem(); }
    void OpenItem(long id) override;

private:
    // The sheet's columns: A the list type, B the key (hidden); C the run or the invoice date, D the
    // date or the invoice number, E the name; F the invoice count; G to J the amounts, K their sum.
    enum Column {
        SheetType = 1,
        ItemId,
        RunOrDate,
        DateOrInvoice,
        Name,
        Invoices,
        Account,
        Charges,
        Expenses,
        Vat,
        Total,
    };

    void writeRows(jet::Recordset& rows);
    void NewItem();
    void EditItem(long id);
    void DeleteItem(long id);
    void ExecuteRun(long id);
    void NewSheet(const std::shared_ptr<jet::Recordset>& rows);

    long mlHeaderRow = 4;
    QString msTitle;
    QString msDescription;
};

} // namespace views
