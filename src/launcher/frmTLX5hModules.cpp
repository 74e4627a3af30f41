// frmTLX5h: the module database buttons of frame "Aktuell" and the Reporting entry editor.

#include "core/Globals.h"
#include "foundation/Wait.h"
#include "launcher/LauncherGlobals.h"
#include "launcher/ModuleActionDialog.h"
#include "launcher/frmTLX5h.h"
#include "platform/EventPump.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/DatabaseModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "suite/modules/ReportingModule.h"
#include "ui/MessageBox.h"
#include "ui/MousePointer.h"

namespace launcher {

int frmTLX5h::runActionDialog(ModuleActionDialog& dialog)
{
    // The action is read after the modal loop ends but before the caller's scope destroys the
    // dialog, so the value survives the dialog.
    dialog.exec();
    const int action = dialog.Action();
    dialog.hide();
    // Runs after the dialog is hidden and before the chosen action, so the action starts only once
    // the dialog has gone from the screen.
    foundation::Wait();
    return action;
}

bool frmTLX5h::financeRequired(DatabaseModule module)
{
    // Reporting, Remitex and Vavurazediz return at once when this is false, so none of their
    // dialogs shows without an open Finance database; Finance and Salary never ask.
    if (financeDatabaseOpen())
        return true;
    ui::MsgBox(FinanceRequiredMessage(module), ui::style::Exclamation, ui::HandlerTitle);
    return false;
}

void frmTLX5h::afterModuleAction()
{
    // Runs after every module action, whatever was chosen, so the mouse pointer is reset and the
    // window repaints even when nothing ran.
    ui::MousePointerDefault();
    platform::eventPump().processEvents();
}

void frmTLX5h::moduleAction(suite::DatabaseModule& module, int action)
{
    // Only open, close, new, verify and compact reach a module here; every other code, including
    // ActionNone, does nothing.
    switch (action) {
    case ActionOpen: module.DatabaseOpen(); break;
    case ActionClose: module.DatabaseClose(); break;
    case ActionNew: module.DatabaseNew(); break;
    case ActionVerify: module.DatabaseVerify(); break;
    case ActionCompact:
        // A failed compact closes the database that was compacted.
        if (!module.DatabaseCompact())
            module.DatabaseClose();
        break;
    default: break;
    }
}

void frmTLX5h::btnFinanceClick()
{
    int action = ActionNone;
    {
        frmTLX5Finance dialog(this);
        action = runActionDialog(dialog);
    }
    switch (action) {
    case ActionOpen: {
        QString name;
        DataBaseOpen(name, false);
        break;
    }
    case ActionClose: DataBaseClose(); break;
    case ActionNew: DataBaseCreate(); break;
    case ActionProperties:
        core::goSuiteInterface->DatabasePropertiesEdit();
        CurrentRefresh();
        break;
    case ActionVerify: core::goSuiteInterface->DatabaseVerify(); break;
    case ActionCompact:
        // A result of 0 closes the Finance database through the launcher's own DataBaseClose.
        if (core::goSuiteInterface->DatabaseCompact() == 0)
            DataBaseClose();
        break;
    default: break;
    }
    afterModuleAction();
}

void frmTLX5h::btnReportingClick()
{
    if (!financeRequired(DatabaseModule::Reporting))
        return;
    int action = ActionNone;
    {
        frmTLX5Reporting dialog(this);
        action = runActionDialog(dialog);
    }
    const auto& reporting = core::goReportingModule;
    // Reporting's verify and convert have calls of their own, so only the remaining actions go
    // through moduleAction; with no Reporting module nothing runs, but the window still refreshes.
    if (reporting && action == ActionVerify)
        reporting->DatabaseVerify(value::Variant::missing(), core::goBillingModule, core::goPropertyModule);
    else if (reporting && action == ActionConvert)
        reporting->DatabaseConvert();
    else if (reporting)
        moduleAction(*reporting, action);
    CurrentRefresh();
    afterModuleAction();
}

void frmTLX5h::btnRemitexClick()
{
    if (!financeRequired(DatabaseModule::Remitex))
        return;
    int action = ActionNone;
    {
        frmTLX5Remitex dialog(this);
        action = runActionDialog(dialog);
    }
    if (core::goRemitexModule)
        moduleAction(*core::goRemitexModule, action);
    CurrentRefresh();
    afterModuleAction();
}

void frmTLX5h::btnVavurazedizClick()
{
    if (!financeRequired(DatabaseModule::Vavurazediz))
        return;
    {
        frmTLX5Vavurazediz dialog(this);
        // The chosen action is dropped; only the refresh follows.
        runActionDialog(dialog);
    }
    CurrentRefresh();
    afterModuleAction();
}

void frmTLX5h::btnSalaryClick()
{
    {
        frmTLX5Salary dialog(this);
        runActionDialog(dialog);
    }
    CurrentRefresh();
    afterModuleAction();
}

void frmTLX5h::btnReportingEditClick()
{
    // The launcher is hidden while the entry editor runs and is shown again afterwards, even when
    // no Reporting module exists.
    hide();
    if (core::goReportingModule)
        core::goReportingModule->EntryEditor()->EditChoose(1, 0);
    Show();
}

} // namespace launcher
