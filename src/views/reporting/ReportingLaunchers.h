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

// A master-data list (TRViewData) of that report type; trace label "TRWriteData". The project list
// (type 8) with the project editor's options is not offered: its options dialog is not part of the
// module yet (Error 438).
void TRWriteData(int ReportType);
// The clients with their projects (TRViewClients); trace label "TRWriteClients".
void TRWriteClients();
// The project list (TRViewProjectsAll asks its selection itself); trace label "TRWriteProjectsAll".
// The screen is restored also when the selection was cancelled.
void TRWriteProjectsAll();

} // namespace views
