// The Finance commands of the ledger views: account statements of chosen accounts, the chart of
// accounts, the account catalog, the balance development and the analysis of client accounts
// (the batch statements are bound in selection/SelectionCommands).

#include "views/finance/LedgerCommands.h"

#include "core/Globals.h"
#include "core/OnAction.h"
#include "foundation/Keyboard.h"
#include "foundation/TagList.h"
#include "platform/EventPump.h"
#include "suite/dialogs/AccountChooser.h"
#include "suite/dialogs/AccountsAnalyzeDialog.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "value/Conversions.h"
#include "value/Required.h"
#include "views/finance/StatementLaunchers.h"

namespace views {

using namespace core;

namespace {

// Account statements of the accounts chosen in the account chooser: with DetailMode the client-account
// choice, which also offers the statement over all business years.
void AccountStatementRun(bool DetailMode)
{
    const auto chooser = value::Required(goSuiteInterface).AccountChooser();
    if (DetailMode)
        value::Required(chooser).ClientAccountChoose(6, QStringLiteral("Klientenkonto wählen"));
    else
        value::Required(chooser).AccountChoose(8, QStringLiteral("Konto wählen"), 0, 0);
    if (chooser->Canceled())
        return;
    // The dialog's answers are the same for every account.
    const auto write = [&chooser](const std::shared_ptr<suite::EngineAccount>& account) -> long {
        StatementRequest request;
        request.StatementType = chooser->StatementType();
        request.Account = account;
        request.DateBeg = chooser->DateFrom();
        request.DateEnd = chooser->DateTo();
        request.JournalsToExclude = chooser->JournalsToExclude();
        request.ShowMode = 2;
        request.TrafficOnly = chooser->TrafficOnly();
        request.Reverse = chooser->Reverse();
        return WriteAccountStatement(request);
    };
    if (const auto account = chooser->Account()) {
        if (chooser->DetailStatement())
            WriteDetailAccount(account, 2, chooser->DateFrom(), chooser->DateTo(), chooser->Reverse());
        else
            write(account);
        return;
    }
    const auto accounts = value::Required(goFinanceEngine).Accounts();
    const QStringList selection = chooser->Selection();
    for (auto item = selection.crbegin(); item != selection.crend(); ++item) {
        foundation::TagList tags;
        tags.setList(*item);
        const QString code = tags.ValueString(QStringLiteral("Code"));
        if (code.isEmpty())
            continue;
        const auto account = accounts->Item(code);
        if (!account || account->HasChildren() || account->IsCollective())
            continue;
        if (write(account) < 0 || foundation::EscapePressed())
            break;
        platform::eventPump().processEvents();
    }
}

} // namespace

void BindLedgerCommands(OnAction& commands)
{
    commands.bind(QStringLiteral("F_ViewAccountStatement"), [] { AccountStatementRun(false); });
    commands.bind(QStringLiteral("F_ViewAccountDetail"), [] { AccountStatementRun(true); });
    commands.bind(QStringLiteral("F_ViewAccountPlan"), [] { WriteAccountPlan(); });
    commands.bind(QStringLiteral("F_ViewAccountCatalog"), [] { WriteAccountCatalog(); });
    commands.bind(QStringLiteral("F_ViewBalanceEvolution"), [] { ViewBalanceEvolution(); });
    commands.bind(QStringLiteral("F_AccountsAnalyze"), [] {
        const auto dialog = value::Required(goSuiteInterface).AccountsAnalyzeDialog();
        value::Required(dialog).Show();
        if (dialog->ListWanted())
            WriteAccountsAnalyze(dialog->AccountsList(), dialog->Text(), dialog->SheetName());
        if (dialog->FollowUpWanted())
            dialog->FollowUp();
    });
}

} // namespace views
