#pragma once
// The report selection of the time-and-fee commands: asks through the Reporting module's dialogs and
// choosers what a selection code needs and writes one report per chosen item through
// TRWriteEntries (stopping when Esc is confirmed). A cancelled choice ends it silently.

namespace views {

// Kind 1 entries report, 2 totals per item; WorkType True work report; SelType a selection code.
void ReportSelect(int Kind, bool WorkType, int SelType);

} // namespace views
