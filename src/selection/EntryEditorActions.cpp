#include "selection/EntryEditorActions.h"

#include "core/Globals.h"
#include "core/Required.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/EntryMarker.h"

namespace selection {

namespace {

suite::ReportingEntryEditor& entryEditor()
{
    return core::Required(core::Required(core::goReportingModule).EntryEditor());
}

} // namespace

void EntryEditorActions::Delete(std::int32_t entryId)
{
    entryEditor().Delete(entryId);
}

bool EntryEditorActions::ArchiveStore(std::int32_t entryId, bool archive)
{
    const auto marker = entryEditor().Marker(entryId);
    const bool before = marker->Archive();
    marker->setArchive(archive);
    marker->Store();
    return before;
}

} // namespace selection
