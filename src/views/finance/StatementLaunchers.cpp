/*
 * Builds and populates the Finance ledger views, each under a ReportLaunch that traces it and
 * receives the finished view through Finish. The statement launchers copy their arguments onto the
 * view and, for one business year, fill in missing dates from the open year. They return the count
 * of movements written, or -1 when the writing was stopped. The other launchers go through
 * LaunchReport, two of them inside LaunchTrapped.
 */
#include "views/finance/StatementLaunchers.h"

#include "core/Globals.h"
#include "core/ReportLaunch.h"
#include "suite/dialogs/BalanceEvolutionDialog.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/finance/TFViewAccountAnalyze.h"
#include "views/finance/TFViewAccountCatalog.h"
#include "views/finance/TFViewAccountPlan.h"
#include "views/finance/TFViewAccountStatement.h"
#include "views/finance/TFViewBalance.h"
#include "views/finance/TFViewDetailAccountStatement.h"
#include "views/finance/TFViewForeignCurrencies.h"
#include "xl/Worksheet.h"

#include <array>

namespace views {

using namespace core;

namespace {

int showModeOf(const value::Variant& ShowMode)
{
    // A missing ShowMode means 0, the only mode in which an empty result warns.
    return ShowMode.isMissing() ? 0 : value::CInt(ShowMode);
}

void warnEmpty(int showMode, long count)
{
    // A count of 0 or below counts as empty.
    if (showMode == 0 && count <= 0)
        ui::MsgBox(QStringLiteral("Keine Buchungen gefunden!"), ui::style::Exclamation, QStringLiteral("Kontoauszug"));
}

} // namespace

long WriteAccountStatement(const StatementRequest& request)
{
    ReportLaunch launch(QStringLiteral("WriteDetailAccount"));
    auto view = std::make_shared<views::TFViewAccountStatement>();
    const auto& engine = value::Required(goFinanceEngine);
    view->StatementType = request.StatementType;
    view->Account = request.Account;
    // A date that IsDate rejects, a missing one included, falls back to the open year's begin or
    // end.
    view->DateBeg = value::IsDate(request.DateBeg) ? value::Variant(value::CDate(request.DateBeg))
                                                   : value::Variant(engine.YearBegin());
    view->DateEnd = value::IsDate(request.DateEnd) ? value::Variant(value::CDate(request.DateEnd))
                                                   : value::Variant(engine.YearEnd());
    view->JournalsToExclude = request.JournalsToExclude.isMissing() ? value::Variant() : request.JournalsToExclude;
    view->TrafficOnly = request.TrafficOnly;
    view->Reverse = request.Reverse;
    const int showMode = showModeOf(request.ShowMode);
    view->Populate(showMode);
    warnEmpty(showMode, view->Count);
    // A stopped writing yields -1 whatever Count holds.
    const long result = view->Canceled ? -1 : view->Count;
    launch.Finish(view, {QStringLiteral("Account = ") + value::Required(request.Account).DisplayName()});
    return result;
}

long WriteDetailAccount(const std::shared_ptr<suite::EngineAccount>& Account, const value::Variant& ShowMode,
    const value::Variant& DateBeg, const value::Variant& DateEnd, const value::Variant& Reverse)
{
    ReportLaunch launch(QStringLiteral("WriteDetailAccount"));
    auto view = std::make_shared<views::TFViewDetailAccountStatement>();
    view->Account = Account;
    view->Reverse = Reverse.isMissing() ? false : value::CBool(Reverse);
    // The dates pass unchanged here, unlike WriteAccountStatement, which fills missing ones from
    // the year.
    view->DateBeg = DateBeg;
    view->DateEnd = DateEnd;
    const int showMode = showModeOf(ShowMode);
    view->Populate(showMode);
    warnEmpty(showMode, view->Count);
    const long result = view->Canceled ? -1 : view->Count;
    launch.Finish(view);
    return result;
}

void WriteAccountPlan()
{
    // Both traces measure from the one start.
    std::array<ReportLaunch, 2> launches {
        ReportLaunch(QStringLiteral("WriteAccountPlan(2)")), ReportLaunch(QStringLiteral("WriteAccountPlan(1)"))};
    const auto accounts = value::Required(goFinanceEngine).Accounts();
    for (int i = 0; i < 2; ++i) {
        auto view = std::make_shared<views::TFViewAccountPlan>();
        // i = 0 picks root account 2, and i = 1 picks root account 1.
        view->Account = accounts->Item(short(2 - i));
        view->Populate();
        launches[std::size_t(i)].Finish(view);
    }
}

std::shared_ptr<xl::Worksheet> WriteAccountPlanSheet(const std::shared_ptr<suite::EngineAccount>& account)
{
    ReportLaunch launch(QStringLiteral("WriteAccountPlan"));
    auto view = std::make_shared<views::TFViewAccountPlan>();
    view->Account = account;
    view->Populate();
    launch.Finish(view);
    // The shared pointer keeps the view alive until its sheet has been read.
    return view->Sheet();
}

void WriteAccountCatalog()
{
    LaunchReport<views::TFViewAccountCatalog>(QStringLiteral("WriteAccountCatalog"), {});
}

void ViewBalanceEvolution()
{
    LaunchTrapped([] {
        // A dialog that returns false ends the launcher with nothing written; because it is shown
        // inside the trap, its errors are trapped too.
        if (!value::Required(value::Required(goSuiteInterface).BalanceEvolutionDialog()).Show())
            return;
        LaunchReport<views::TFViewBalance>(QStringLiteral("ViewBalanceEvolution"), {});
    });
}

void WriteAccountsAnalyze(const QString& AccountsList, const QString& Text, const QString& SheetName)
{
    LaunchTrapped([&] {
        // The callback captures the three arguments by reference, so it must run before this
        // function returns.
        LaunchReport<views::TFViewAccountAnalyze>(
            QStringLiteral("AccountsAnalze"), [&](views::TFViewAccountAnalyze& view) {
                view.AccountsList = AccountsList;
                view.Text = Text;
                view.SheetName = SheetName;
            });
    });
}

void WriteForeignCurrencies()
{
    // An empty callback is passed, as for the catalog.
    LaunchReport<views::TFViewForeignCurrencies>(QStringLiteral("WriteForeignCurrencies"), {});
}

} // namespace views
