#pragma once
// The Reporting module's entry editor (ReportingModule.EntryEditor): time and fee entries captured
// without the spreadsheet.

#include "value/Variant.h"

namespace suite {

class ReportingEntryEditor : public value::Object {
public:
    // Lets the user choose and edit entries through the current SuiteUi (kind "ReportingEntries"). The
    // two arguments (an entry kind and a start entry, as the launcher passes 1 and 0) are shown as
    // given.
    virtual void EditChoose(int kind, int entry);
};

} // namespace suite
