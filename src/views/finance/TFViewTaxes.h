#pragma once
// TFViewTaxes: the tax codes of the open year on "Steuersätze" (template TFTaxes): for every tax code
// and each record of its history one block from row 4: a bold header line (ID, code, description), the
// tax account line (rate, the account's code, "netto" or "brutto", its name), one line per account
// that carries the code ("frei" when the code may be chosen freely) and a bold closing line; blocks
// collapsed to their header and closing lines. The popup opens the suite's tax-rate editor.

#include "core/ReportView.h"

namespace core {
class ReportRows;
}
namespace jet {
class Recordset;
}

namespace views {

class TFViewTaxes : public core::ReportView {
public:
    void Populate() override;
    void Refresh() override;
    // Rows 4 to the last data row.
    void DeleteRows() override;
    // "Methode nicht verfügbar!"; 0.
    long GetPerID();

    long dataRows() const { return mlRows; }
    // Its key column is the tax ID (column A): ItemOfRow 0 when a row holds none, -1 outside the data rows.
    core::ReportFrame Frame() const override;

protected:
    QList<core::PopupRow> PopupRows(long row) override;

private:
    // The sheet and its blocks (Populate runs it with the screen frozen).
    void writeTaxes();
    // The block of the tax history record the recordset stands on.
    void writeTaxBlock(core::ReportRows& rows, jet::Recordset& taxes);
};

} // namespace views
