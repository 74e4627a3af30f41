#pragma once
// TLItemView: the base of the property sheets whose rows carry an item (TLItemRow: the Finance account
// in column A, its type code in column B). A double-click on a row with an item ends in EditItem, whose
// result becomes Cancel; a right-click reads the row's item before the popup.

#include "core/ReportView.h"
#include "views/property/TLItemRow.h"

namespace views {

class TLItemView : public core::ReportView {
public:
    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;

protected:
    // What a double-click (or "Bearbeiten...") on a row with an item does; True keeps the spreadsheet
    // from going on with its own handling.
    virtual bool EditItem() = 0;
    // Reads the item of a sheet row into m_item; False when the row has none.
    bool readItem(long row);
    // The one own popup item "Bearbeiten..." (enabled on a row whose type code is above 0); choosing it
    // runs EditItem, whose result becomes Cancel.
    QList<core::PopupRow> PopupRows(long row) override;

    TLItemRow m_item;
};

} // namespace views
