#pragma once
// TFViewMasterDetailZB: the detail sheet of one collective client account for the coverage proof
// ("<code> Guthaben", template TFMasterDetailZB). Every client account whose group is in credit gets
// a head row (A the collective account's ID, B its ID) with its balance (E detail rows, F own, G
// total), its services (I, J, K), the part of the credit the services cover (L) and the credit left
// (M); its sub-accounts follow as detail rows on outline level 2. Groups not in credit are deleted.
// The "Saldi" line totals D to M; the workbook name "Saldo" + the account's ID refers to its M cell.
//
// The view reads the coverage proof's balance recordset and neither builds nor releases a query. It
// works on its own sheet and that sheet's workbook. It is never refreshed.

#include "core/ReportView.h"
#include "value/Variant.h"

#include <memory>

namespace jet {
class Recordset;
}
namespace suite {
class EngineAccount;
}

namespace views {

class TFViewMasterDetailZB : public core::ReportView {
public:
    std::shared_ptr<suite::EngineAccount> Account;
    value::Variant JournalsToExclude; // handed on to the statement of a double-click
    value::Variant DateBeg;
    value::Variant DateEnd; // the report date
    bool Opening = false;
    // The coverage proof's balance query's name ("viewAccountsRecursive": stored balances, else
    // movement sums) and the recordset opened from it.
    QString qdSum;
    std::shared_ptr<jet::Recordset> ssSum;

    bool CanRefresh() const override { return false; }
    void Refresh() override { }
    void Populate() override;
    // A double-click opens the account of its row as the master/detail sheet does, refused once the
    // finance engine's database is another than the one the sheet was written from.
    std::optional<core::DoubleClickPolicy> DoubleClick() const override;
    // The account ID in column B is a data row's item.
    core::ReportFrame Frame() const override;
    void OpenItem(long item) override;

    long dataRows() const { return mlRows; }

private:
    void WriteZBDetailSheet();
    void WriteZBDetailTitles(const QString& statusText);
    void WriteZBDetailRows();
    void WriteZBDetailTotals();
    bool sumMode() const;
    value::Currency amount();
};

} // namespace views
