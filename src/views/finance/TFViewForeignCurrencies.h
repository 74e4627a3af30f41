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
    void Refresh() override;
    // Rows 4 to the last rate row + 1.
    void DeleteRows() override;
    // "Methode nicht verfügbar!"; 0.
    long GetPerID();

    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;
    long Rows() const { return mlRows; }

protected:
    QList<core::PopupRow> PopupRows(long row) override;

private:
    // The currency ID of the active row: -1 outside the list, 0 on a row without one.
    long GetItemID() const;
    void EditItem(long id);
};

} // namespace views
