#include "suite/reporting/ProjectEditor.h"

#include "suite/store/SqliteDb.h"

namespace suite {

long ProjectEditor::ProjectID(const QString& accountCode)
{
    SqliteDb db(requiredPath(m_path), SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(QStringLiteral("SELECT ID FROM Project WHERE AccountCode = ?1 COLLATE NOCASE"));
    s.bind(1, accountCode.trimmed());
    return s.step() ? long(s.int64(0)) : 0;
}

QString ProjectEditor::AccountCode(long projectId)
{
    const value::Variant code = RecordEditor(requiredPath(m_path), RecordTable::of(QStringLiteral("Project")))
                                    .value(projectId, QStringLiteral("AccountCode"));
    return code.isString() ? code.stringValue() : QString();
}

void ProjectEditor::Edit(long projectId, bool& Changed)
{
    Changed = RecordEditor(requiredPath(m_path), RecordTable::of(QStringLiteral("Project"))).edit(projectId);
}

void ProjectEditor::New(long& ProjectID)
{
    ProjectID = RecordEditor(requiredPath(m_path), RecordTable::of(QStringLiteral("Project"))).create();
}

} // namespace suite
