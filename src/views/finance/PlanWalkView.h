#pragma once
// PlanWalkView: the base of the balance sheets written from the events of a PlanWalk on a blank
// sheet: one line per account indented by its depth, a begin line and a bold total line for every
// account with sub-accounts, debit "Soll", credit "Haben" and "Betrag" (R1C1 formulas on the total
// lines), indents and outline levels clamped to what the sheet takes. Hidden A holds the account
// ID, B the line type ("beg", "end", "" on a leaf). A class names its sheet, its title and the
// account the walk starts from.
//
// A leaf shows the amount Mode chooses; a begin line shows the account's own balance (its balance
// less the balances of its sub-accounts, which the engine includes in a group's balance), so that the
// total line's sum over the begin line and the sub-accounts is the group's balance once.
// Double-click on an account line: its statement, or the master/detail sheet of a collective
// account. The data-row count follows every written line, so a refresh after a failed or cancelled
// walk deletes exactly the lines that walk wrote.

#include "core/ReportView.h"
#include "views/finance/PlanWalk.h"

namespace core {
class ReportRows;
}

namespace views {

class PlanWalkView : public core::ReportView {
public:
    PlanWalkView();

    QString Description;
    // 0 current balance, 1 opening balance, 2 balance at EndDate; any other value shows 0.
    int Mode = 0;
    value::Date EndDate;

    void Populate() override;
    void PopulateForward() override;
    void Refresh() override;
    void DeleteRows() override;
    // A blank sheet: the titles, the framed captions, the account ID in hidden column A as a line's item.
    core::ReportFrame Frame() const override;

    long dataRows() const { return mlRows; }

protected:
    // What a class writes: the sheet's name, the title of C2 and the key the walk starts from.
    struct Layout {
        QString sheetName;
        QString title;
        value::Variant start;
    };
    // False: nothing is written (no sheet, no message).
    virtual bool layout(Layout& result) const = 0;
    // The row levels the outline shows after the walk; 0 leaves it as written.
    virtual int shownRowLevels() const { return 0; }

    // The statement (or master/detail sheet) of the account of that ID; a beep when there is none.
    void ShowAccountStatement(long accountId);
    std::optional<core::DoubleClickPolicy> DoubleClick() const override;
    // The account's statement.
    void OpenItem(long item) override;

    PlanWalk m_walk;

private:
    // False when the walk is cancelled (also by Esc while the line starts): nothing written.
    bool writeLine(const PlanWalk::Account& account, long row, long indent, long outline, const QString& type);
    value::Currency LeafAmount(const suite::EngineAccount& account) const;

    core::ReportRows* m_rows = nullptr; // the writer of the walk under way
    Layout m_layout; // of the last population
};

} // namespace views
