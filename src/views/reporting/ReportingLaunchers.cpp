/*
 * Opens the time-and-fee report views, each inside LaunchTrapped so that a failure ends only that
 * launch. Each launcher first settles any question or dialog. It then gives LaunchReport a setup
 * lambda, which fills the new view's public run parameters. The kind or report-type number picks
 * both the question asked and the view class made.
 */
#include "views/reporting/ReportingLaunchers.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "core/ReportLaunch.h"
#include "platform/EventPump.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/ProjectEditor.h"
#include "suite/reporting/ProjectOptionsDialog.h"
#include "ui/MessageBox.h"
#include "value/Required.h"
#include "views/reporting/TRViewClients.h"
#include "views/reporting/TRViewData.h"
#include "views/reporting/TRViewEntries.h"
#include "views/reporting/TRViewProjects.h"
#include "views/reporting/TRViewProjectsAll.h"

namespace views {

using namespace core;

void TRWriteEntries(int Kind, const views::TRRun& run)
{
    LaunchTrapped([&] {
        // Stays false for kind 1, so an entries report never hides rows; only kind 2 asks.
        bool hideZeroTotals = false;
        if (Kind == 2) {
            const ui::Answer answer = ui::MsgBox(QStringLiteral("Geschäfte mit Null-Total auch anzeigen?"),
                ui::style::YesNoCancel | ui::style::Question, QStringLiteral("Geschäfte auswählen"));
            if (answer == ui::Answer::Cancel)
                return;
            // Yes keeps the zero-total rows; only No sets the flag that hides them.
            hideZeroTotals = answer == ui::Answer::No;
        }
        // The whole run is copied first and the flag then overwrites the copied HideZeroTotals, so
        // the caller's own value for it never reaches the view.
        const auto setup = [&](views::TRRun& view) {
            view = run;
            view.HideZeroTotals = hideZeroTotals;
        };
        if (Kind == 2)
            LaunchReport<views::TRViewProjects>(QStringLiteral("TRWriteEntries"), setup);
        else
            LaunchReport<views::TRViewEntries>(QStringLiteral("TRWriteEntries"), setup);
    });
}

void TRWriteData(int ReportType)
{
    LaunchTrapped([&] {
        // Stays null for every type but 8; the setup below tests it to decide whether to take the
        // dialog's choices.
        std::shared_ptr<suite::ProjectOptionsDialog> options;
        if (ReportType == 8) {
            options = value::Required(goReportingModule).ProjectEditor()->OptionsDialog();
            options->Show();
            if (options->Canceled())
                return;
        }
        HandlerTrace(
            QStringLiteral("Reports"), QStringLiteral("TRWriteData"), QStringLiteral("ReportType=%1").arg(ReportType));
        // Handles pending events, such as the closed dialog, before the view is built.
        platform::eventPump().processEvents();
        LaunchReport<views::TRViewData>(QStringLiteral("TRViewData"), [&](views::TRViewData& view) {
            if (options) {
                // The view stores the order as -1 for by name and 0 for by account; GetSQL and
                // listDescription only test it for nonzero.
                view.ProjectSortName = options->SortName() ? -1 : 0;
                view.ProjectClientMode = options->ClientMode();
                view.ProjectFibuMode = options->FibuMode();
            }
            view.ReportType = ReportType;
        });
    });
}

void TRWriteClients()
{
    // Started before the trapped launch and read after it, so the elapsed text covers the whole
    // launch, a failed one included.
    const ReportLaunch clock(QStringLiteral("TRWriteClients"));
    LaunchTrapped([] { LaunchReport<views::TRViewClients>(QStringLiteral("TRViewClients"), {}); });
    HandlerTrace(QStringLiteral("Reports"), QStringLiteral("TRWriteClients"), clock.ElapsedText());
}

void TRWriteProjectsAll()
{
    LaunchTrapped([] { LaunchReport<views::TRViewProjectsAll>(QStringLiteral("TRProjectsAll"), {}); });
}

} // namespace views
