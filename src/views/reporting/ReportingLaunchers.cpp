#include "views/reporting/ReportingLaunchers.h"

#include "core/HandlerTrace.h"
#include "core/ReportLaunch.h"
#include "ui/MessageBox.h"
#include "value/Error.h"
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
        bool hideZeroTotals = false;
        if (Kind == 2) {
            const ui::Answer answer = ui::MsgBox(QStringLiteral("Geschäfte mit Null-Total auch anzeigen?"),
                ui::style::YesNoCancel | ui::style::Question, QStringLiteral("Geschäfte auswählen"));
            if (answer == ui::Answer::Cancel)
                return;
            hideZeroTotals = answer == ui::Answer::No;
        }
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
        if (ReportType == 8)
            throw value::Error(value::err::MethodNotSupported);
        HandlerTrace(
            QStringLiteral("Reports"), QStringLiteral("TRWriteData"), QStringLiteral("ReportType=%1").arg(ReportType));
        LaunchReport<views::TRViewData>(
            QStringLiteral("TRWriteData"), [&](views::TRViewData& view) { view.ReportType = ReportType; });
    });
}

void TRWriteClients()
{
    LaunchTrapped([] { LaunchReport<views::TRViewClients>(QStringLiteral("TRWriteClients"), {}); });
}

void TRWriteProjectsAll()
{
    LaunchTrapped([] { LaunchReport<views::TRViewProjectsAll>(QStringLiteral("TRWriteProjectsAll"), {}); });
}

} // namespace views
