#pragma once
// The entries of the time-and-fee database as row marking changes them: through the entry editor
// of the Reporting module open at the time of each call (Error 91 without one).

#include "selection/ReportingEntryActions.h"

namespace selection {

class EntryEditorActions : public ReportingEntryActions {
public:
    void Delete(std::int32_t entryId) override;
    bool ArchiveStore(std::int32_t entryId, bool archive) override;
};

} // namespace selection
