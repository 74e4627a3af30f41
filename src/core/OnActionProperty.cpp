// The property commands (views/property/modLiegen.h); L_Main shows the launcher window.

#include "core/OnAction.h"

#include "views/property/modLiegen.h"

namespace core {

void OnAction::bindPropertyCommands()
{
    // Plain function pointers convert into the std::function that bind stores, so each procedure
    // becomes the command's body unchanged.
    const std::pair<const char*, void (*)()> commands[] = {
        {"L_EditAccounts", views::OpenAccountsEditor},
        {"L_EditObjects", views::OpenObjectsEditor},
        {"L_OwnerViewStatement", views::ShowOwnerStatements},
        {"L_ImmoViewStatement", views::ShowPropertyStatements},
        {"L_AllViewBalance", views::ShowTenantArrears},
        {"L_GroupViewBalance", views::ShowGroupArrears},
        {"L_OwnerViewBalance", views::ShowOwnerArrears},
        {"L_ImmoViewBalance", views::ShowPropertyArrears},
        {"L_TenantViewBalance", views::ShowTenantArrears},
        {"L_OwnerTransferResult", views::TransferOwnerResults},
        {"L_ImmoTransferResult", views::TransferPropertyResults},
        {"L_AllViewResult", views::ShowAllBalanceSheets},
        {"L_GroupViewResult", views::ShowGroupBalanceSheets},
        {"L_OwnerViewResult", views::ShowOwnerBalanceSheets},
        {"L_ImmoViewResult", views::ShowPropertyBalanceSheets},
        {"L_AllViewTenant", views::ShowAllTenantRoster},
        {"L_GroupViewTenant", views::ShowGroupTenantRosters},
        {"L_OwnerViewTenant", views::ShowOwnerTenantRosters},
        {"L_ImmoViewTenant", views::ShowPropertyTenantRosters},
        {"L_TenantViewDetails", views::ShowTenantDataSheets},
        {"L_TenantMakeBill", views::MakeTenantBill},
    };
    for (const auto& [name, procedure] : commands)
        bind(QString::fromLatin1(name), procedure);
    // L_Main has guard None, so the launcher window opens without any database open.
    bind(QStringLiteral("L_Main"), [this] { M_Main(); });
}

} // namespace core
