// The billing commands. Each runs after its guard (Reporting); none traps errors.

#include "views/billing/BillingCommands.h"

#include "core/OnAction.h"

#include "core/Globals.h"
#include "core/modOnAction.h"
#include "suite/billing/ControlDialog.h"
#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrSettingsEditor.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/billing/RunChooser.h"
#include "suite/billing/RunEditor.h"
#include "suite/modules/BillingModule.h"
#include "value/Error.h"
#include "value/Required.h"
#include "views/billing/BillingLaunchers.h"
#include "views/reporting/ReportSelection.h"

namespace views {

using namespace core;

namespace {

suite::BillingModule& billing()
{
    // Required throws the object-variable-not-set error when goBillingModule holds no module, so a
    // command that reaches the module fails that way before opening any dialog.
    return value::Required(goBillingModule);
}

void entriesList()
{
    // The chooser in entries mode; on cancel nothing is written, otherwise the projects for its
    // period, archive flag and account code.
    const auto chooser = billing().RunChooser();
    chooser->ShowEntries();
    if (chooser->Canceled())
        return;
    TBWriteProjects(chooser->DateFrom(), chooser->DateTo(), chooser->Archive(), chooser->AccountCode());
}

} // namespace

void BindBillingCommands(OnAction& commands)
{
    // Pairs of command name and body, bound in one loop below; the names are plain ASCII literals
    // read as Latin-1.
    const std::pair<const char*, std::function<void()>> bodies[] = {
        {"B_SetsView", [] { TBWriteSets(); }},
        {"B_SetsEditChoose",
            [] {
                // The ID starts at 0 and is not read after the call.
                long id = 0;
                billing().EsrSettings()->EditChoose(id);
            }},
        {"B_SetsNew",
            [] {
                long id = 0;
                billing().EsrSettings()->New(id);
            }},
        {"B_RunsEditChoose",
            [] {
                long id = 0;
                billing().Runs()->EditChoose(id);
            }},
        {"B_RunsNew",
            [] {
                long id = 0;
                billing().Runs()->New(id);
            }},
        {"B_RunsExecute", [] { B_RunsExecute(0); }},
        {"B_RunsWordExecute", [] { B_RunsWordExecute(0); }},
        {"B_RunsMergerExecute", [] { billing().Runs()->MergerExecute(); }},
        {"B_RunsWordFields", [] { TBWriteFields(false); }},
        {"B_RunsList",
            [] {
                const auto chooser = billing().RunChooser();
                chooser->ShowRuns();
                if (chooser->Canceled())
                    return;
                // A chosen run (nonzero ID) writes that run for the period; ID 0 writes the list
                // of runs in the period.
                if (chooser->RunID() != 0)
                    TBWriteRun(chooser->RunID(), chooser->DateFrom(), chooser->DateTo(), chooser->Archive());
                else
                    TBWriteRuns(chooser->DateFrom(), chooser->DateTo(), chooser->Archive());
            }},
        {"B_EntriesEditChoose",
            [&commands] {
                // The body holds commands by reference, so the OnAction passed in must outlive its
                // bindings; after editing, the entries list runs again through the command object.
                long id = 0;
                billing().Invoices()->EditChoose(0, id);
                commands.Invoke(QStringLiteral("B_EntriesList"));
            }},
        {"B_EntriesNew",
            [] {
                long id = 0;
                billing().Invoices()->New(0, id);
            }},
        {"B_EntriesList", [] { entriesList(); }},
        {"B_ImportExecute",
            [] {
                billing().EsrImport()->Execute();
                // The imported data are listed right after the import.
                TBWriteDatas();
            }},
        {"B_ImportBook", [] { billing().EsrImport()->Book(0); }},
        {"B_ImportClear", [] { billing().EsrImport()->Clear(); }},
        {"B_ImportList", [] { TBWriteDatas(); }},
        {"B_ControlExec",
            [] {
                const auto dialog = billing().ControlDialog();
                dialog->Show();
                // A canceled dialog writes no control list.
                if (dialog->Canceled())
                    return;
                TBWriteControl(dialog->SQL(), dialog->Description(), dialog->LimitDays(), dialog->LimitDate(),
                    dialog->LimitOk(), dialog->LimitNotOk(), dialog->Mode());
            }},
        {"B_TestRun", [] { billing().Invoices()->TestRun(); }},
        // The time-and-fee export's field list is a list of the billing views.
        {"R_ExportList", [] { TBWriteExportFields(); }},
    };
    for (const auto& [name, body] : bodies)
        commands.bind(QString::fromLatin1(name), body);
}

void B_RunsExecute(long RunID)
{
    // While reporting is not ready the run is not executed at all.
    if (ReportingNotReady())
        return;
    const auto runs = billing().Runs();
    runs->Execute(RunID);
    // A run that left no report items ends here; otherwise the items go to the report selection as
    // one Variant, with the second argument left Missing.
    if (runs->ReportItems().isEmpty())
        return;
    ReportRunForSelection(
        value::Variant(runs->ReportItems()), value::Variant::missing(), runs->ReportArgument());
}

void B_RunsWordExecute(long RunID)
{
    // Same guard; the Word run hands nothing to the report selection here.
    if (ReportingNotReady())
        return;
    billing().Runs()->WordExecute(RunID);
}

} // namespace views
