#pragma once
// TLViewResult: the balance sheet ("Bilanz") of one subtree of the chart, from a collective account,
// an owner or a property down (PlanWalkView): sheet "Bilanz (" + first letter of TypeText + ") " +
// the start account's code, title "Bilanz " + TypeText + ": " + its display name; the outline shows
// row levels 1 and 2. A start account that is not an account of the open year writes nothing.
//
// The popup's "Kontoauszug..." acts on the right-clicked row's account (enabled only on a row with an
// account while the sheet's Finance database is open), not on the account last double-clicked.

#include "views/finance/PlanWalkView.h"

namespace views {

class TLViewResult : public PlanWalkView {
public:
    // The start account as EngineAccounts.Item takes it (the creator puts the account ID in it).
    value::Variant AccountInfo;
    // "Sammelkonto", "Eigentümer" or "Liegenschaft".
    QString TypeText;

protected:
    bool layout(Layout& result) const override;
    int shownRowLevels() const override { return 2; }
    QList<core::PopupRow> PopupRows(long row) override;

private:
    long m_popupId = 0;
};

} // namespace views
