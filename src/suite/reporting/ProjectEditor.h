#pragma once
// ReportingModule.ProjectEditor: the projects ("Geschäfte") of the time-and-fee database, each billed
// to the Finance account of its code.

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

#include <memory>

namespace suite {

class ProjectOptionsDialog;

class ProjectEditor : public value::Object {
public:
    explicit ProjectEditor(DatabasePath path);
    ~ProjectEditor() override;

    // The ID of the project with that account code (letter case ignored); 0 when there is none.
    virtual long ProjectID(const QString& accountCode);
    // The account code of the project; "" when there is none.
    virtual QString AccountCode(long projectId);
    // Edits the project; Changed tells whether it was stored. Error 3021 for an unknown ID.
    virtual void Edit(long projectId, bool& Changed);
    // A new project; ProjectID receives its ID, 0 when cancelled.
    virtual void New(long& ProjectID);
    // Deletes the project; one still named by entries is kept and the user told so. False when
    // nothing was deleted.
    virtual bool Delete(long projectId);
    // The options of the list of projects; the same dialog each time, so it keeps its last answer.
    virtual std::shared_ptr<ProjectOptionsDialog> OptionsDialog();

    // The fields of the time-and-fee export, numbered from 1: their number, the name of field i and
    // its origin and description as "origin: description" ("" outside 1 to the count).
    virtual int ExportFieldCount() const;
    virtual QString ExportFieldName(int i) const;
    virtual QString ExportFieldInfo(int i) const;
    // Shows the export's fields (kind "ProjectExportFields"); the export writes them all, so there is
    // nothing to choose. The argument is unused.
    virtual void ExportEdit(bool allProjects);

private:
    DatabasePath m_path;
    std::shared_ptr<ProjectOptionsDialog> m_optionsDialog;
};

} // namespace suite
