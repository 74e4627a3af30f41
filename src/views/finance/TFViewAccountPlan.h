#pragma once
// TFViewAccountPlan: the chart of accounts below one root account as an outlined tree on the sheet
// "Kontoplan " + the root's name (template TFAccountPlan, print titles $1:$4). From row 5 one row per
// line: a group's first row (B "beg") and its closing row (B "end", bold, one outline level higher),
// between them one row per sub-account with its side, tax code, foreign currency and the four
// yes/no attributes (EngineAccount.PlanFlagF/H/I/J); groups nest as outline levels, columns D to K
// fold. A group whose first row would need an outline level above 8 is written on a chart sheet of
// its own, and its row links to that sheet inside the workbook.
//
// The item of a sub-account row is the row (its code in column A is the key); double-click and the
// popup's "Kontoauszug..." on such a row open the statement of the account with that code.

#include "core/ReportView.h"

#include <memory>

namespace core {
class ReportRows;
}
namespace jet {
class Recordset;
}
namespace suite {
class EngineAccount;
}

namespace views {

class TFViewAccountPlan : public core::ReportView {
public:
    // The root account; set by the launcher.
    std::shared_ptr<suite::EngineAccount> Account;

    void Populate() override;
    void Refresh() override;
    // Rows 5 to the row below the tree.
    void DeleteRows() override;
    // "Methode nicht verfügbar!"; 0.
    long GetPerID();

    // A sub-account row's item is the row itself (the sheet is keyed by the code in column A); 0 for
    // any other row.
    long ItemOfRow(long row) const override;
    core::ReportFrame Frame() const override;

    // The number of tree rows of the last write.
    long Rows() const { return m_rowCounter; }

protected:
    QList<core::PopupRow> PopupRows(long row) override;
    std::optional<core::DoubleClickPolicy> DoubleClick() const override;
    // The statement of the row's account, or its master/detail sheet when it is collective; a beep
    // when no account has that code.
    void OpenItem(long item) override;

private:
    void WritePlanSheet();
    void WriteAccountTree(core::ReportRows& rows, const std::shared_ptr<suite::EngineAccount>& account);
    void WriteAccountDetails(core::ReportRows& rows, long accountId);
    void WriteCappedGroup(const std::shared_ptr<suite::EngineAccount>& account, int row);
    // Column A of a sub-account row; empty for any other row.
    QString accountCodeOfRow(long row) const;

    std::shared_ptr<jet::Recordset> m_tree;
    long m_rowCounter = 0;
    int m_depth = 0;
    long m_lastRowIndex = -1;
};

} // namespace views
