#pragma once
// The launcher of the multi-criteria entry search (launch pattern of ReportLaunch.h, without a trap:
// errors go to the caller).

namespace selection {

// The entry search and its result sheet; nothing when the search is cancelled or finds nothing.
void WriteMultiSelect();

} // namespace selection
