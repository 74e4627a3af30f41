/*
 * Delegates deleting and archiving of entries to the Reporting module's entry editor, looked up
 * afresh on each call.
 */
#include "selection/EntryEditorActions.h"

#include "core/Globals.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/EntryMarker.h"
#include "value/Required.h"

namespace selection {

namespace {

suite::ReportingEntryEditor& entryEditor()
{
    return value::Required(value::Required(core::goReportingModule).EntryEditor());
}

} // namespace

void EntryEditorActions::Delete(std::int32_t entryId)
{
    entryEditor().Delete(entryId);
}

// Stores the new archive flag through the entry's marker and returns the flag the entry had
// before.
bool EntryEditorActions::ArchiveStore(std::int32_t entryId, bool archive)
{
    const auto marker = entryEditor().Marker(entryId);
    const bool before = marker->Archive();
    marker->setArchive(archive);
    marker->Store();
    return before;
}

} // namespace selection
