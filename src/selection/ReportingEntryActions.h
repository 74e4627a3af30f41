#pragma once
// What row marking does to a time-and-fee entry (the rows of an entries sheet, IsReporting): delete
// it and store its archive flag, through the Reporting module's entry editor. The entries views
// hand one to their MarkRows.

#include <cstdint>

namespace selection {

class ReportingEntryActions {
public:
    virtual ~ReportingEntryActions() = default;
    // EntryEditor.Delete.
    virtual void Delete(std::int32_t entryId) = 0;
    // EntryEditor.Marker: sets and stores the archive flag; the flag as it was stored before.
    virtual bool ArchiveStore(std::int32_t entryId, bool archive) = 0;
};

} // namespace selection
