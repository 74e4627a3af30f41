#include "suite/reporting/ProjectEditor.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/store/SqliteDb.h"

namespace suite {

namespace {

// The fields of the export: name, origin, description.
const char* const ExportFields[][3] = {
    {"AccountCode", "Geschäft", "Kontonummer des Geschäfts"},
    {"AccountName", "Geschäft", "Bezeichnung des Geschäfts"},
    {"KeyName", "Klient", "Suchname des Klienten"},
    {"ClientName", "Klient", "Name des Klienten"},
    {"ClientStreet", "Klient", "Strasse"},
    {"ClientZipCode", "Klient", "Postleitzahl"},
    {"ClientCity", "Klient", "Ort"},
    {"PersonNameFull", "Person", "Verantwortliche Person"},
    {"DepartmentNameFull", "Abteilung", "Bezeichnung der Abteilung"},
    {"ProjectTypeNameFull", "Geschäftsart", "Bezeichnung der Geschäftsart"},
    {"Charges", "Einträge", "Summe der Gebühren"},
    {"Expenses", "Einträge", "Summe der Auslagen"},
    {"Adapted", "Einträge", "Summe der Ausgleiche"},
    {"VAT", "Einträge", "Summe der MWST"},
    {"Billed", "Einträge", "Summe der Rechnungen"},
};

} // namespace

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

int ProjectEditor::ExportFieldCount() const
{
    return int(std::size(ExportFields));
}

QString ProjectEditor::ExportFieldName(int i) const
{
    return i >= 1 && i <= ExportFieldCount() ? QString::fromLatin1(ExportFields[i - 1][0]) : QString();
}

QString ProjectEditor::ExportFieldInfo(int i) const
{
    if (i < 1 || i > ExportFieldCount())
        return QString();
    return QString::fromUtf8(ExportFields[i - 1][1]) + QStringLiteral(": ") + QString::fromUtf8(ExportFields[i - 1][2]);
}

void ProjectEditor::ExportEdit(bool)
{
    DialogForm form(QStringLiteral("ProjectExportFields"), QStringLiteral("Exportfelder"));
    for (int i = 1; i <= ExportFieldCount(); ++i)
        form.add(ExportFieldName(i), ExportFieldInfo(i), FieldKind::Text, ExportFieldName(i)).readOnly = true;
    askForm(form);
}

} // namespace suite
