#pragma once
// The report selection of the time-and-fee commands: asks through the Reporting module's dialogs and
// choosers what a selection code needs and writes one report per chosen item through
// TRWriteEntries (stopping when Esc is confirmed). A cancelled choice ends it silently.

#include "value/Variant.h"

namespace views {

// Kind 1 entries report, 2 totals per item; WorkType True work report; SelType a selection code.
void ReportSelect(int Kind, bool WorkType, int SelType);

// The reports of a set of projects chosen in the period dialog (the arguments are handed to it): for
// each ticked project that is an ordinary Finance account, the last first, the ticked variants: the
// detail account statement, the work report structured and chronological, the fee statement
// structured and chronological; Esc confirmed ends the walk.
void ReportRunForSelection(const value::Variant& Arg1 = value::Variant::missing(),
    const value::Variant& Arg2 = value::Variant::missing(), const value::Variant& Arg3 = value::Variant::missing());

} // namespace views
