#pragma once
// TFViewMasterDetail: the consolidated balance of one account (as a rule a collective account) and
// its subtree on a sheet from the template TFMasterDetail. Each direct sub-account gets a head row
// (A the master's ID, B its ID) with the debit and credit sums of its detail rows (F, G), its own
// amount (H, I), the group total (J, K) and three net figures (L to N); every deeper sub-account a
// detail row (B its ID, D or E its amount) on outline level 2, indented by its depth (at most 15).
// Rows from 6; then "Total" and "Saldo". A head row whose group total is 0 is hidden.
//
// Amounts: the stored balances of viewAccountsRecursive, the opening balances (Opening), or for a
// period or excluded journals the opening balance plus the movement sums of a temporary query that is
// deleted again on every path, or of the sums the command handed in (Sums) when they are those of
// exactly that period and journals (the first population only; a refresh sums anew); TrafficOnly
// leaves the opening balances out. Double-click on an account row: its statement for the sheet's
// period and journals.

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

class MovementSums;

class TFViewMasterDetail : public core::ReportView {
public:
    std::shared_ptr<suite::EngineAccount> Account;
    value::Variant JournalsToExclude; // journal IDs joined by ","; checked as numbers
    value::Variant DateBeg;
    value::Variant DateEnd;
    bool HideDeleted = false; // the sheet lists every account whatever its value
    bool TrafficOnly = false;
    bool Opening = false;
    // The movement sums the command made for all its reports; used when they serve the sheet.
    std::shared_ptr<const MovementSums> Sums;

    ~TFViewMasterDetail() override;

    void Populate() override;
    void Refresh() override;
    void DeleteRows() override;
    // The account ID in column B is a data row's item.
    core::ReportFrame Frame() const override;

    long dataRows() const { return mlRows; }
    // The amount of the sub-account on the current row of a tree recordset: with movement sums (sum
    // mode) its opening balance (unless trafficOnly) and SumOfAmount; else its opening balance
    // (opening) or its own part of the stored balance (less the opening balance with trafficOnly).
    // The stored balance of an account with sub-accounts holds theirs, which have rows of their own.
    static value::Currency RowAmount(jet::Recordset& rs, bool sumMode, bool opening, bool trafficOnly);
    // "viewAccountsRecursive", or the joined query's text while a temporary query exists.
    const QString& querySource() const { return msQuerySource; }

protected:
    std::optional<core::DoubleClickPolicy> DoubleClick() const override;
    // The account's statement for the sheet's period and journals.
    void OpenItem(long item) override;

private:
    void WriteMasterDetailSheet();
    void BuildSumQuery();
    void CloseSumQuery() noexcept;
    void WriteMasterDetailTitles();
    // The rows; on a refresh (RowsOnly) the captions and the columns stay as they stand.
    void WriteMasterDetailRows(core::FrameWrite write);
    void WriteMasterDetailTotals();

    QString msQuerySource;
    QString msTempQuery;
    bool m_sumMode = false;
    std::shared_ptr<const MovementSums> m_handedSums; // while the rows are written from them
    std::shared_ptr<jet::Recordset> m_rs;
};

} // namespace views
