#pragma once
// TBViewControl: the invoice payment control "Rechnungskontrolle": one row per invoice (BesrItem) in
// the order of the billing dates, with billing date, amount and payment period beside payment date
// and paid amount, and as formulas the days taken (J), the amount difference (K) and the days beyond
// the period (L); a total row sums F, I and K. LimitOk keeps only invoices paid within their period
// (L 0 or less), LimitNotOk only those paid late (L above 0); both or neither keep every invoice. An
// invoice whose L is empty (not paid, or no billing date or period) is neither, so either filter
// drops it; with no invoice kept the total row sums no rows and shows zeros.
//
// Sheet: C1 client, C2 "Rechnungskontrolle", C3 the description; captions in rows 4 and 5; data from
// row 6; A row type 1, B the invoice ID (hidden). Double-click and "Bearbeiten..." open the invoice.

#include "views/billing/TBView.h"

namespace views {

class TBViewControl : public TBView {
public:
    QString SQL;
    QString Description;
    int LimitDays = 0;
    value::Date LimitDate;
    bool LimitOk = false;
    bool LimitNotOk = false;
    int Mode = 0;

    QString Topic() const override { return QStringLiteral("Rechnungen"); }
    core::ReportFrame Frame() const override;
    void PopulateForward() override;
    // Rows 6 to the row after the total row.
    void DeleteRows() override;

    // "SELECT * FROM BesrItem" with the condition, by billing date.
    QString GetSQL() const;

protected:
    bool refreshStateOnDeactivate() const override { return CanRefresh(); }
    bool OrientationLocked() const override { return true; }
    QList<core::PopupRow> PopupRows(long row) override;
    void OpenItem(long id) override;

private:
    enum Column {
        SheetType = 1,
        ItemId,
        Invoice,
        Client,
        Billed,
        BilledAmount,
        Limit,
        Paid,
        PaidAmount,
        DaysTaken,
        Difference,
        DaysBeyond,
    };

    // The invoices' rows, each dropped again when the filter does not keep it.
    void writeRows(jet::Recordset& rows);
};

} // namespace views
