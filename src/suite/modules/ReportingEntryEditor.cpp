#include "suite/modules/ReportingEntryEditor.h"

#include "suite/dialogs/AskForm.h"
#include "suite/editors/EditorWindow.h"
#include "suite/reporting/ArchiveHelper.h"
#include "suite/reporting/EntryPeriodDialog.h"
#include "suite/reporting/EntryReportDialog.h"
#include "suite/reporting/EntrySelectionDialog.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "ui/MessageBox.h"
#include "value/Error.h"

namespace suite {

namespace {

const QString Title = QStringLiteral("Einträge");

} // namespace

ReportingEntryEditor::ReportingEntryEditor(DatabasePath path)
    : m_path(std::move(path))
    , m_window(std::make_shared<EditorWindow>(9000, 6000))
    , m_archive(std::make_shared<ArchiveHelper>(m_path))
    , m_selectionDialog(std::make_shared<EntrySelectionDialog>(m_path))
    , m_reportDialog(std::make_shared<EntryReportDialog>(m_path))
    , m_periodDialog(std::make_shared<EntryPeriodDialog>(m_path))
{
}

ReportingEntryEditor::~ReportingEntryEditor() = default;

void ReportingEntryEditor::EditChoose(int kind, int entry)
{
    DialogForm form(QStringLiteral("ReportingEntries"), QStringLiteral("Gebühren erfassen"));
    FormField& kindField = form.add(QStringLiteral("Kind"), QStringLiteral("Art"), FieldKind::Integer, kind);
    kindField.readOnly = true;
    FormField& entryField = form.add(QStringLiteral("Entry"), QStringLiteral("Eintrag"), FieldKind::Integer, entry);
    entryField.readOnly = true;
    askForm(form);
}

void ReportingEntryEditor::Edit(long entryId, long, long)
{
    RecordEditor(requiredPath(m_path), RecordTable::of(QStringLiteral("Entry"))).edit(entryId);
}

void ReportingEntryEditor::New(long, long projectId)
{
    const QString path = requiredPath(m_path);
    QVariantMap presets {{QStringLiteral("RecTypeText"), QStringLiteral("G Gebühr")}};
    if (projectId > 0)
        presets.insert(QStringLiteral("ProjectID"), qlonglong(projectId));
    SqliteDb db(path, SqliteDb::Mode::ReadOnly);
    if (const std::int64_t person = db.scalarInt(QStringLiteral("SELECT DefaultPersonID FROM Setup")))
        presets.insert(QStringLiteral("PersonID"), qlonglong(person));
    RecordEditor(path, RecordTable::of(QStringLiteral("Entry"))).create(presets);
}

long ReportingEntryEditor::Delete(const QString& idList)
{
    QStringList ids;
    for (const QString& id : idList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        ids << QString::number(id.trimmed().toLongLong(&ok));
        if (!ok)
            throw value::Error(value::err::TypeMismatch, QStringLiteral("Keine Nummer: ") + id);
    }
    if (ids.isEmpty()
        || ui::MsgBox(
               QStringLiteral("%1 Einträge löschen?").arg(ids.size()), ui::style::YesNo | ui::style::Question, Title)
            != ui::Answer::Yes)
        return 0;
    SqliteDb db(requiredPath(m_path));
    SqliteTransaction transaction(db);
    const QString where = QStringLiteral(" FROM Entry WHERE ID IN (%1)").arg(ids.join(QLatin1Char(',')));
    const long deleted = long(db.scalarInt(QStringLiteral("SELECT COUNT(*)") + where));
    db.exec(QStringLiteral("DELETE") + where);
    transaction.commit();
    return deleted;
}

void ReportingEntryEditor::ArchiveDelete()
{
    const QString path = requiredPath(m_path);
    SqliteDb db(path);
    const std::int64_t count = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE Archive <> 0"));
    if (count == 0) {
        ui::MsgBox(QStringLiteral("Keine archivierten Einträge vorhanden."), ui::style::Information, Title);
        return;
    }
    if (ui::MsgBox(QStringLiteral("%1 archivierte Einträge endgültig löschen?").arg(count),
            ui::style::YesNo | ui::style::Question | ui::style::DefaultButton2, Title)
        != ui::Answer::Yes)
        return;
    SqliteTransaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM Entry WHERE Archive <> 0"));
    transaction.commit();
}

} // namespace suite
