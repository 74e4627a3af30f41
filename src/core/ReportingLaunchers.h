#pragma once
// The launchers of the time-and-fee views (launch pattern of ReportLaunch.h, trapped: an error is
// shown with its description and the caller goes on).

namespace views {
struct TRRun;
}

namespace core {

// Kind 1: an entries report (TRViewEntries); kind 2: totals per item (TRViewProjects), after asking
// "Geschäfte mit Null-Total auch anzeigen?" (Cancel ends without a view; No hides zero totals).
// Trace label "TRWriteEntries".
void TRWriteEntries(int Kind, const views::TRRun& run);

} // namespace core
