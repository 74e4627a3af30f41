#pragma once
// TFViewFullPlan: the balance sheet of the whole chart of the open year on a blank sheet
// "Totalbilanz", written from the events of a PlanWalk started at key 0 (the engine then starts at
// account 1): one line per account indented by its depth, a begin line and a bold total line for
// every account with sub-accounts, debit "Soll", credit "Haben" and "Betrag", and outline levels
// capped at 8. Hidden A holds the account ID, B the line type ("beg", "end", "" on a leaf).
//
// A leaf shows the amount Mode chooses; a begin line shows the account's own balance (its balance
// less the balances of its sub-accounts, which the engine includes in a group's balance), so that the
// total line's sum over the begin line and the sub-accounts is the group's balance once.
// Double-click on an account line: its statement, or the master/detail sheet of a collective
// account; the popup's "Kontoauszug..." acts on the account last double-clicked.

#include "core/ReportView.h"
#include "views/finance/PlanWalk.h"

namespace views {

class TFViewFullPlan : public core::ReportView {
public:
    TFViewFullPlan();

    QString Description;
    bool EditAccount = false;
    // 0 current balance, 1 opening balance, 2 balance at EndDate; any other value shows 0.
    int Mode = 0;
    value::Date EndDate;

    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    void DeleteRows() override;
    void Sheet_BeforeDoubleClick(const xl::Range& Target, bool& Cancel) override;

    long dataRows() const { return mlRows; }

protected:
    void AddPopupItems(long row) override;
    bool PopupCommand(const QString& key) override;
    bool OrientationLocked() const override { return true; }

private:
    void writeLine(const PlanWalk::Account& account, long row, long indent, long outline, const QString& type);
    value::Currency LeafAmount(const suite::EngineAccount& account) const;
    void ShowAccountStatement();

    PlanWalk m_walk;
    long m_currentRow = 4;
    QString m_clickedIdText;
    long m_clickedId = 0;
};

} // namespace views
