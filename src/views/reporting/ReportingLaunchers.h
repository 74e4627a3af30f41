#pragma once
// The launchers of the time-and-fee views (launch pattern of ReportLaunch.h, trapped: an error is
// shown with its description and the caller goes on).

namespace views {
struct TRRun;
}

namespace views {

// Kind 1: an entries report (TRViewEntries); kind 2: totals per item (TRViewProjects), after asking
// "Geschäfte mit Null-Total auch anzeigen?" (Cancel ends without a view; No hides zero totals).
// Trace label "TRWriteEntries".
void TRWriteEntries(int Kind, const views::TRRun& run);

// A master-data list (TRViewData) of that report type, traced as "TRWriteData" "ReportType=" + the
// type before the view is made; trace label "TRViewData". Type 8, the projects, first asks the project
// editor's options dialog (order, client and Finance mode); cancelled, it ends with no view and the
// screen left as it is.
void TRWriteData(int ReportType);
// The clients with their projects (TRViewClients); trace label "TRViewClients", and after the screen
// is restored, also after a failure, "TRWriteClients" with the seconds taken.
void TRWriteClients();
// The project list (TRViewProjectsAll asks its selection itself); trace label "TRProjectsAll".
// The screen is restored also when the selection was cancelled.
void TRWriteProjectsAll();

} // namespace views
