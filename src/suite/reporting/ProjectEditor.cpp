/*
 * Project operations, mostly through a RecordEditor built on each call for the "Project" table, so
 * every call reads the current database path. ProjectID queries SQLite directly, and Delete goes
 * through CodeTableEditor. The options dialog is made once and shared, so its answers persist
 * between showings. The export accessors wrap ExportFieldList, numbered from 1.
 */
#include "suite/reporting/ProjectEditor.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/modules/ExportFieldList.h"
#include "suite/reporting/CodeTableEditor.h"
#include "suite/reporting/ProjectOptionsDialog.h"
#include "suite/store/SqliteDb.h"

namespace suite {

ProjectEditor::ProjectEditor(DatabasePath path)
    : m_path(std::move(path))
    , m_optionsDialog(std::make_shared<ProjectOptionsDialog>(m_path))
{
}

ProjectEditor::~ProjectEditor() = default;

long ProjectEditor::ProjectID(const QString& accountCode)
{
    SqliteDb db(requiredPath(m_path), SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(QStringLiteral("SELECT ID FROM Project WHERE AccountCode = ?1 COLLATE NOCASE"));
    // Leading and trailing blanks are ignored, along with letter case; when no row matches the
    // result is 0, otherwise the first matching row's ID.
    s.bind(1, accountCode.trimmed());
    return s.step() ? long(s.int64(0)) : 0;
}

QString ProjectEditor::AccountCode(long projectId)
{
    const value::Variant code = RecordEditor(requiredPath(m_path), RecordTable::of(QStringLiteral("Project")))
                                    .value(projectId, QStringLiteral("AccountCode"));
    // A missing project reads as Null and so gives an empty string.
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

bool ProjectEditor::Delete(long projectId)
{
    return CodeTableEditor(m_path, QStringLiteral("Project")).Delete(projectId);
}

std::shared_ptr<ProjectOptionsDialog> ProjectEditor::OptionsDialog()
{
    return m_optionsDialog;
}

int ProjectEditor::ExportFieldCount() const
{
    return ExportFieldList::Count();
}

QString ProjectEditor::ExportFieldName(int i) const
{
    // Outside 1 to the count (for example 0, or the count plus one) the result is empty, and
    // ExportFieldList is not asked.
    return i >= 1 && i <= ExportFieldCount() ? ExportFieldList::Name(i) : QString();
}

QString ProjectEditor::ExportFieldInfo(int i) const
{
    return i >= 1 && i <= ExportFieldCount() ? ExportFieldList::Info(i) : QString();
}

void ProjectEditor::ExportEdit(bool)
{
    DialogForm form(QStringLiteral("ProjectExportFields"), QStringLiteral("Exportfelder"));
    for (int i = 1; i <= ExportFieldCount(); ++i)
        form.add(ExportFieldName(i), ExportFieldInfo(i), FieldKind::Text, ExportFieldName(i)).readOnly = true;
    askForm(form);
}

} // namespace suite
