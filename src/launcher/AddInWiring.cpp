/*
 * Builds the add-in's wiring record and hands it to core. The record holds a binder that lets each
 * module register its command bodies on one shared OnAction, the writer of definitive journals,
 * and a factory that makes a new multi-select form on each call. Once core holds the wiring, the
 * launcher windows and the row marking are installed.
 */
#include "launcher/AddInWiring.h"

#include "core/AddInWiring.h"
#include "launcher/LauncherWindows.h"
#include "selection/MarkRows.h"
#include "selection/MultiSelectForm.h"
#include "selection/SelectionCommands.h"
#include "views/billing/BillingCommands.h"
#include "views/finance/FinanceCommands.h"
#include "views/finance/JournalLaunchers.h"
#include "views/finance/LedgerCommands.h"
#include "views/finance/TreeCommands.h"
#include "views/payments/RemitexCommands.h"
#include "views/property/PropertyCommands.h"
#include "views/reporting/ReportingCommands.h"

namespace launcher {

namespace {

// The modules register in this order on the same OnAction.
void BindCommands(core::OnAction& commands)
{
    views::BindRemitexCommands(commands);
    views::BindFinanceCommands(commands);
    views::BindReportingCommands(commands);
    views::BindTreeCommands(commands);
    views::BindLedgerCommands(commands);
    views::BindBillingCommands(commands);
    views::BindPropertyCommands(commands);
    selection::BindSelectionCommands(commands);
}

} // namespace

void WireAddIn()
{
    core::AddInWiring wiring;
    wiring.bindCommands = BindCommands;
    wiring.writeDefinitiveJournal = views::WriteDefinitiveJournal;
    wiring.newMultiSelectForm = [] { return std::make_shared<selection::MultiSelectForm>(); };
    core::setAddInWiring(std::move(wiring));
    InstallLauncherWindows();
    selection::InstallMarkRows();
}

} // namespace launcher
