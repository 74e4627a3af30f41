#pragma once
// TFViewForeignCurrencies: the foreign currencies of the open Finance year with their rate history,
// one row per rate entry (template TFForeignCurrencies, print titles $1:$3): A the currency's ID,
// code, rate code, description, rate, unit, rounding, and the codes of the exchange-loss and
// exchange-gain accounts (empty when the entry names no account). Double-click and "Bearbeiten..."
// open the suite's editor of the foreign currencies.

#include "core/ReportView.h"

namespace views {

class TFViewForeignCurrencies : public core::ReportView {
public:
    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    // Rows 4 to the last rate row + 1.
    void DeleteRows() override;
    // "Methode nicht verfügbar!"; 0.
    long GetPerID();

    long Rows() const { return mlRows; }
    core::ReportFrame Frame() const override;

protected:
    QList<core::PopupRow> PopupRows(long row) override;
    std::optional<core::DoubleClickPolicy> DoubleClick() const override { return core::DoubleClickPolicy {}; }
    void OpenItem(long item) override { EditItem(item); }

private:
    // The currency ID of a row: -1 outside the list, 0 on a row without one. The caption row counts
    // as a row of the list (0), so that a double-click there is cancelled, not an edit of the cell.
    long ItemOfRow(long row) const override;
    void EditItem(long id);
};

} // namespace views
