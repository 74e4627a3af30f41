#pragma once
// TFViewFullPlan: the balance sheet of the whole chart of the open year on a blank sheet
// "Totalbilanz" (PlanWalkView, walk started at key 0: the engine then starts at account 1), outline
// levels capped at 8. The popup's "Kontoauszug..." opens the statement of the right-clicked row's account.

#include "views/finance/PlanWalkView.h"

namespace views {

class TFViewFullPlan : public PlanWalkView {
public:
    bool EditAccount = false;

protected:
    bool layout(Layout& result) const override;
    QList<core::PopupRow> PopupRows(long row) override;
    bool OrientationLocked() const override { return true; }
};

} // namespace views
