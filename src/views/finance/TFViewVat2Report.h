#pragma once
// TFViewVat2Report: the VAT return "MWST Abrechnung" of a period: one row per line of the VAT form
// from row 5, with the box number (B), turnover (C), rate (D), tax (E, a formula to 5 centimes),
// booked tax (F) and difference (G); group sums as R1C1 formulas over the rows of their group; the
// closing balance as a formula base minus deductions. Boxes are framed and filled by their number.
// The figures are the engine's, computed again on every Populate for the view's period.

#include "views/finance/VatFormView.h"
#include "value/Variant.h"

namespace views {

class TFViewVat2Report : public VatFormView {
public:
    value::Variant DateFrom;
    value::Variant DateTo;

    void Populate() override;
    void Refresh() override;
    // Rows 6 to the row after the last line (row 5 is written again in place).
    void DeleteRows() override;
    // A blank sheet: the client and the title, the captions in row 3, the form's lines from row 5.
    core::ReportFrame Frame() const override;

    // The rows written from row 5 on, less one.
    long mlRowCount() const { return mlRows - 1; }

private:
    // The form's lines from row 5, then the closing balance's formula.
    void writeLines();
    void FormatBox(int row, long box);

};

} // namespace views
