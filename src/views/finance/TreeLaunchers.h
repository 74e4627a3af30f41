#pragma once
// The launchers of the account-tree reports (launch pattern of ReportLaunch.h, without a trap: an
// error goes to the caller, with the screen restored first, since drill-downs reach them from sheet
// events and not through the command's error report).

#include "core/LaunchRequests.h"
#include "core/ReportView.h"
#include "value/Variant.h"

#include <QString>
#include <memory>

namespace suite {
class EngineAccount;
}

namespace views {

class MovementSums;

// The double-click of the sheets whose rows open an account: "Doppelklicken Sie eine Zeile mit einem
// Konto!" ("Auszug wählen") on a row without one, the drill-down's errors ignored.
core::DoubleClickPolicy AccountRowDoubleClick();

// The drill-down of the tree reports: the master/detail sheet of a collective account, else the
// account's statement (type 1) over the request's period and journals.
void ShowAccountOrCollective(const std::shared_ptr<suite::EngineAccount>& account, const core::TreeRequest& request);
// The same for the account of a code or an ID (EngineAccounts::Item); a beep when there is none.
void ShowAccountOrCollective(const value::Variant& key, const core::TreeRequest& request = {});

// The account statement of an account over the request's period and journals (statement type 1, show
// mode as given), through the ledger's statement launcher; the bookings written, -1 when cancelled.
long WriteTreeStatement(const std::shared_ptr<suite::EngineAccount>& account, const core::TreeRequest& request,
    const value::Variant& ShowMode = value::Variant::missing());

// The sum report of an account (SumView, Typ 1); trace label "WriteSumView".
void WriteSumView(const std::shared_ptr<suite::EngineAccount>& account, const core::TreeRequest& request);
// The result report of the account of that ID (SumView, Typ 3); trace label "WriteResult". It takes
// its movement sums from `sums` where those are its own (a group split off a report that had them).
void WriteResultAccount(
    long AccountID, const core::TreeRequest& request, const std::shared_ptr<const MovementSums>& sums = nullptr);
// For the IDs of a ";"-list, last first: the master/detail sheet of a collective account, else its
// result report; Esc between two stops. Traces "WriteResult" with the seconds. Why the reports go
// without the previous year's comparison is told once for all of them.
void WriteResult(const QString& AccountIDs, const core::TreeRequest& request);
// The opening balance sheet of root account 1 (Typ 4); trace label "WriteOpeningBalances".
void WriteOpeningBalances();
// The closing balance sheet of root account 1 (Typ 5); refused while the year is open (state 1 ...
// "Eine Schlussbilanz kann nicht erstellt werden, ..."). Trace label "WriteClosingBalances".
void WriteClosingBalances();
// The master/detail sheet of a collective account (TFViewMasterDetail); trace label "TBViewProjects".
void WriteMasterDetail(const std::shared_ptr<suite::EngineAccount>& account, const core::TreeRequest& request = {});
// Master/detail sheets of the accounts of a ","-list, last first, then (unless Opening) the result
// of root account 2 and the result (or with Opening the opening balances) of root account 1; every
// view registered before it writes. With NewWorkbook in a new untagged workbook. The results take
// their movement sums from `sums` where those are theirs (the coverage proof's of the same date).
void WriteResultWithDetail(const core::TreeRequest& request, bool NewWorkbook, const QString& AccountList,
    const std::shared_ptr<const MovementSums>& sums = nullptr);
// The client-money coverage proof (TFViewZB) in a new untagged workbook, with its detail sheets of
// the chosen collective accounts (IDs joined by ","); trace label "WriteZB". Its movement sums, for the
// reports that follow it (none when it used the stored balances or failed).
std::shared_ptr<const MovementSums> WriteZB(
    const value::Variant& DateEnd, const value::Variant& ChosenDetailAccounts, bool Opening);
// The VAT configuration (TFViewVat2Config) and the VAT return of a period (TFViewVat2Report), each
// registered before it writes; trace labels "WriteVat2Config" and "WriteVat2Report".
void WriteVat2Config();
// The tax codes (TFViewTaxes); trace label "WriteTaxes".
void WriteTaxes();
void WriteVat2Report(const value::Variant& DateFrom, const value::Variant& DateTo);
// The statements of the VAT accounts over the period (show mode 2: also without bookings); every
// failing step is skipped. Trace label "WriteVat2Details".
void WriteVat2Details(const value::Variant& DateBeg, const value::Variant& DateEnd);

} // namespace views
