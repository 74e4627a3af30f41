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
    // The frame the tenant roster and the arrears list share: the client, the title and the
    // description in C1:C3, the caption row 4 framed over columns A to D (the item, hidden, its
    // captions unframed; the account's kind and name), rows from row 5; the view adds its columns.
    static core::ReportFrame ItemListFrame(const QString& title, const QString& description, int orientation);
    // A column of amounts on these lists: 14 wide, its caption right-aligned over the amounts.
    static core::FrameColumn AmountColumn(
        int column, const QString& name, const QString& caption, core::TotalRule total);

    TLItemRow m_item;
};

} // namespace views
