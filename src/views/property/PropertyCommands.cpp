// The property commands (modLiegen); L_Main shows the launcher window.

#include "views/property/PropertyCommands.h"

#include "core/OnAction.h"

#include "views/property/modLiegen.h"

namespace views {

// Binds each L_ command name in the table to its procedure in commands, then binds L_Main
// separately.
void BindPropertyCommands(core::OnAction& commands)
{
    // The names stay Latin-1 literals in the table; each one becomes a QString only when it is
    // bound.
    const std::pair<const char*, void (*)()> procedures[] = {
        {"L_EditAccounts", OpenAccountsEditor},
        {"L_EditObjects", OpenObjectsEditor},
        {"L_OwnerViewStatement", ShowOwnerStatements},
        {"L_ImmoViewStatement", ShowPropertyStatements},
        {"L_AllViewBalance", ShowTenantArrears},
        {"L_GroupViewBalance", ShowGroupArrears},
        {"L_OwnerViewBalance", ShowOwnerArrears},
        {"L_ImmoViewBalance", ShowPropertyArrears},
        {"L_TenantViewBalance", ShowTenantArrears},
        {"L_OwnerTransferResult", TransferOwnerResults},
        {"L_ImmoTransferResult", TransferPropertyResults},
        {"L_AllViewResult", ShowAllBalanceSheets},
        {"L_GroupViewResult", ShowGroupBalanceSheets},
        {"L_OwnerViewResult", ShowOwnerBalanceSheets},
        {"L_ImmoViewResult", ShowPropertyBalanceSheets},
        {"L_AllViewTenant", ShowAllTenantRoster},
        {"L_GroupViewTenant", ShowGroupTenantRosters},
        {"L_OwnerViewTenant", ShowOwnerTenantRosters},
        {"L_ImmoViewTenant", ShowPropertyTenantRosters},
        {"L_TenantViewDetails", ShowTenantDataSheets},
        {"L_TenantMakeBill", MakeTenantBill},
    };
    for (const auto& [name, procedure] : procedures)
        commands.bind(QString::fromLatin1(name), procedure);
    // L_Main has no procedure of its own: it invokes M_Main through the same command object. The
    // lambda captures commands by reference, so that object must outlive the binding.
    commands.bind(QStringLiteral("L_Main"), [&commands] { commands.Invoke(QStringLiteral("M_Main")); });
}

} // namespace views
