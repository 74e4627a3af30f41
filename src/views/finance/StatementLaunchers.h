#pragma once
// The launchers of the Finance ledger views other than the journals (launch pattern of
// ReportLaunch.h): the account statement of one account, the statement over all business years, the
// chart of accounts, the account catalog, the balance development and the client-account list.

#include "core/LaunchRequests.h"
#include "value/Variant.h"

#include <QString>
#include <memory>

namespace suite {
class EngineAccount;
}
namespace xl {
class Worksheet;
}

namespace views {

// A statement (TFViewAccountStatement), untrapped; trace label "WriteDetailAccount". With ShowMode 0 an
// empty statement warns "Keine Buchungen gefunden!" (title "Kontoauszug"). The movements written, or
// -1 when the user stopped the writing.
long WriteAccountStatement(const core::StatementRequest& request);

// The statement of an account over all business years (TFViewDetailAccountStatement), untrapped;
// trace label "WriteDetailAccount". DateBeg and DateEnd are handed on as given; Reverse left out is
// False. ShowMode, the warning and the result as WriteAccountStatement.
long WriteDetailAccount(const std::shared_ptr<suite::EngineAccount>& Account,
    const value::Variant& ShowMode = value::Variant::missing(),
    const value::Variant& DateBeg = value::Variant::missing(),
    const value::Variant& DateEnd = value::Variant::missing(),
    const value::Variant& Reverse = value::Variant::missing());

// The charts of accounts of the root accounts 2 and 1, in this order (TFViewAccountPlan; trace labels
// "WriteAccountPlan(2)" and "WriteAccountPlan(1)"); the second is written also when the first is not.
void WriteAccountPlan();
// The chart of one group on a sheet of its own (the capped branch of a deeper chart), registered;
// its sheet, or null when none was written. Trace label "WriteAccountPlan".
std::shared_ptr<xl::Worksheet> WriteAccountPlanSheet(const std::shared_ptr<suite::EngineAccount>& account);
// The account catalog (TFViewAccountCatalog asks its own options); trace label "WriteAccountCatalog".
void WriteAccountCatalog();
// The balance-evolution dialog and, when confirmed, the balance development with its chart
// (TFViewBalance); trapped; trace label "ViewBalanceEvolution".
void ViewBalanceEvolution();
// A list of accounts (TFViewAccountAnalyze); trapped; trace label "AccountsAnalze".
void WriteAccountsAnalyze(const QString& AccountsList, const QString& Text, const QString& SheetName);
// The foreign currencies with their rates (TFViewForeignCurrencies), untrapped; trace label
// "WriteForeignCurrencies". No command of the menus calls it.
void WriteForeignCurrencies();

} // namespace views
