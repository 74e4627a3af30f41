#pragma once
// ReportingModule.ProjectSelectionDialog: which projects the project list shows and how it groups
// them (by person, department or project type). The answer is a ready SELECT over the projects with
// their person, department, project type and Finance account (field "Code", Null without one).

#include "suite/reporting/RecordEditor.h"
#include "value/Variant.h"

namespace suite {

class ProjectSelectionDialog : public value::Object {
public:
    // path: the time-and-fee database; financePath: the open Finance year's file ("" while closed).
    ProjectSelectionDialog(DatabasePath path, DatabasePath financePath)
        : m_path(std::move(path))
        , m_financePath(std::move(financePath))
    {
    }

    virtual void Show();

    bool Canceled() const { return m_canceled; }
    const QString& Description() const { return m_description; }
    // "Person", "Department", "ProjectType" or "" (no grouping); the group key is the field
    // GroupTable + "ID", its name GroupTable + "NameFull".
    const QString& GroupTable() const { return m_groupTable; }
    const QString& GroupCaption() const { return m_groupCaption; }
    const QString& GroupNoneText() const { return m_groupNoneText; }
    const QString& SQL() const { return m_sql; }

private:
    DatabasePath m_path;
    DatabasePath m_financePath;
    bool m_canceled = true;
    QString m_description;
    QString m_groupTable;
    QString m_groupCaption;
    QString m_groupNoneText;
    QString m_sql;
};

} // namespace suite
