// The billing commands (see OnAction.h). Each runs after its guard (Reporting); none traps errors.

#include "core/OnAction.h"

#include "core/BillingLaunchers.h"
#include "core/Globals.h"
#include "core/Required.h"
#include "core/modOnAction.h"
#include "suite/billing/ControlDialog.h"
#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrSettingsEditor.h"
#include "suite/billing/InvoiceEditor.h"
#include "suite/billing/RunChooser.h"
#include "suite/billing/RunEditor.h"
#include "suite/modules/BillingModule.h"
#include "value/Error.h"

namespace core {

namespace {

// Every billing body goes through this, so a missing module raises an error instead of running
// without it.
suite::BillingModule& billing()
{
    return Required(goBillingModule);
}

// Writes nothing when the chooser is canceled; otherwise it passes on the chooser's date range,
// archive flag and account code.
void entriesList()
{
    const auto chooser = billing().RunChooser();
    chooser->ShowEntries();
    if (chooser->Canceled())
        return;
    TBWriteProjects(chooser->DateFrom(), chooser->DateTo(), chooser->Archive(), chooser->AccountCode());
}

} // namespace

void OnAction::bindBillingCommands()
{
    // Each name here must be in the command table, or bind raises while binding. R_ExportList is
    // bound here even though it carries the R_ prefix.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"B_SetsView", [] { TBWriteSets(); }},
        {"B_SetsEditChoose",
            [] {
                // The id is passed as a variable starting at 0; its value after the call is not
                // used.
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
        {"B_RunsExecute", [this] { B_RunsExecute(0); }},
        {"B_RunsWordExecute", [this] { B_RunsWordExecute(0); }},
        {"B_RunsMergerExecute", [] { billing().Runs()->MergerExecute(); }},
        {"B_RunsWordFields", [] { TBWriteFields(false); }},
        {"B_RunsList",
            [] {
                const auto chooser = billing().RunChooser();
                chooser->ShowRuns();
                if (chooser->Canceled())
                    return;
                // A chosen run (RunID not 0) lists that single run for the date range; 0 lists all
                // runs in the range.
                if (chooser->RunID() != 0)
                    TBWriteRun(chooser->RunID(), chooser->DateFrom(), chooser->DateTo(), chooser->Archive());
                else
                    TBWriteRuns(chooser->DateFrom(), chooser->DateTo(), chooser->Archive());
            }},
        {"B_EntriesEditChoose",
            [this] {
                long id = 0;
                billing().Invoices()->EditChoose(0, id);
                // Re-entering through Invoke checks the Reporting guard again and runs
                // B_EntriesList's currently bound body.
                Invoke(QStringLiteral("B_EntriesList"));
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
                // The import data list is written after the import, so it shows the data just
                // imported.
                TBWriteDatas();
            }},
        {"B_ImportBook", [] { billing().EsrImport()->Book(0); }},
        {"B_ImportClear", [] { billing().EsrImport()->Clear(); }},
        {"B_ImportList", [] { TBWriteDatas(); }},
        {"B_ControlExec",
            [] {
                const auto dialog = billing().ControlDialog();
                dialog->Show();
                if (dialog->Canceled())
                    return;
                TBWriteControl(dialog->SQL(), dialog->Description(), dialog->LimitDays(), dialog->LimitDate(),
                    dialog->LimitOk(), dialog->LimitNotOk(), dialog->Mode());
            }},
        {"B_TestRun", [] { billing().Invoices()->TestRun(); }},
        // The time-and-fee export's field list is a list of the billing views.
        {"R_ExportList", [] { TBWriteExportFields(); }},
    };
    for (const auto& [name, body] : commands)
        bind(QString::fromLatin1(name), body);
}

void OnAction::B_RunsExecute(long RunID)
{
    // Checks the guard itself, so a direct call is refused just as a call through Invoke would be.
    if (ReportingNotReady())
        return;
    const auto runs = billing().Runs();
    runs->Execute(RunID);
    // The run has already executed by now. Only a non-empty ReportItems raises, and the items are
    // appended to the message.
    if (runs->ReportItems().isEmpty())
        return;
    // The time-and-fee report of the run's selection belongs to the time-and-fee views.
    throw value::Error(value::err::MethodNotSupported,
        QStringLiteral("Befehl noch nicht verfügbar: ReportRunForSelection ") + runs->ReportItems());
}

void OnAction::B_RunsWordExecute(long RunID)
{
    if (ReportingNotReady())
        return;
    // Refused silently like B_RunsExecute when Reporting is not ready; otherwise the run's Word
    // execution does the whole job.
    billing().Runs()->WordExecute(RunID);
}

} // namespace core
