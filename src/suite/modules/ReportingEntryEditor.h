#pragma once
// The Reporting module's entry editor (ReportingModule.EntryEditor): time and fee entries edited
// without the spreadsheet, with the module's report dialogs and the archive helper.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

#include <memory>

namespace suite {

class ArchiveHelper;
class EditorWindow;
class EntryMarker;
class EntryPeriodDialog;
class EntryReportDialog;
class EntrySelectionDialog;

class ReportingEntryEditor : public value::Object {
public:
    explicit ReportingEntryEditor(DatabasePath path);
    ~ReportingEntryEditor() override;

    // Lets the user choose and edit entries through the current SuiteUi (kind "ReportingEntries"). The
    // two arguments (an entry kind and a start entry, as the launcher passes 1 and 0) are shown as
    // given.
    virtual void EditChoose(int kind, int entry);
    // Edits the entry (kind "ReportingEntry"); the further arguments are unused. Error 3021 for an
    // unknown entry.
    virtual void Edit(long entryId, long option1 = 0, long option2 = 0);
    // A new entry of the project with ID projectId (none when 0), of the default person; kind unused.
    virtual void New(long kind = 0, long projectId = 0);
    // Deletes the entry, without asking (the caller has asked). Error 3021 for an unknown entry.
    virtual void Delete(long entryId);
    // The archive flag of the entry, to read, set and store. Error 3021 for an unknown entry.
    virtual std::shared_ptr<EntryMarker> Marker(long entryId);
    // Deletes every archived entry after the user confirmed.
    virtual void ArchiveDelete();

    std::shared_ptr<EditorWindow> Form() const { return m_window; }
    std::shared_ptr<ArchiveHelper> Archive() const { return m_archive; }
    std::shared_ptr<EntrySelectionDialog> SelectionDialog() const { return m_selectionDialog; }
    std::shared_ptr<EntryReportDialog> ReportDialog() const { return m_reportDialog; }
    std::shared_ptr<EntryPeriodDialog> PeriodDialog() const { return m_periodDialog; }

private:
    DatabasePath m_path;
    std::shared_ptr<EditorWindow> m_window;
    std::shared_ptr<ArchiveHelper> m_archive;
    std::shared_ptr<EntrySelectionDialog> m_selectionDialog;
    std::shared_ptr<EntryReportDialog> m_reportDialog;
    std::shared_ptr<EntryPeriodDialog> m_periodDialog;
};

} // namespace suite
