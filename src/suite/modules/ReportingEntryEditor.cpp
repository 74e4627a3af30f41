/*
 * Implements the Reporting entry editor on a path source fixed at construction, which each method
 * resolves through requiredPath when it runs. Edit and New hand the work to a RecordEditor on the
 * Entry table. Delete and ArchiveDelete open their own SqliteDb and change the table directly. The
 * dialogs and the archive helper are built once in the constructor and share the same path source.
 */
#include "suite/modules/ReportingEntryEditor.h"

#include "suite/dialogs/AskForm.h"
#include "suite/editors/EditorWindow.h"
#include "suite/reporting/ArchiveHelper.h"
#include "suite/reporting/EntryMarker.h"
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
    // Both fields are read-only, so the form only shows the arguments; its answer is not used.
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
    // A new entry starts with the record type "A Arbeitszeit"; a projectId of 0 or less leaves the
    // project unset.
    QVariantMap presets {{QStringLiteral("RecTypeText"), QStringLiteral("A Arbeitszeit")}};
    if (projectId > 0)
        presets.insert(QStringLiteral("ProjectID"), qlonglong(projectId));
    SqliteDb db(path, SqliteDb::Mode::ReadOnly);
    // The default person is read on a read-only connection; 0 adds no preset, while e.g.
    // DefaultPersonID 3 presets PersonID 3.
    if (const std::int64_t person = db.scalarInt(QStringLiteral("SELECT DefaultPersonID FROM Setup")))
        presets.insert(QStringLiteral("PersonID"), qlonglong(person));
    RecordEditor(path, RecordTable::of(QStringLiteral("Entry"))).create(presets);
}

void ReportingEntryEditor::Delete(long entryId)
{
    SqliteDb db(requiredPath(m_path));
    SqliteStatement remove = db.prepare(QStringLiteral("DELETE FROM Entry WHERE ID = ?1"));
    remove.bind(1, std::int64_t(entryId));
    remove.run();
    // changes() reports the rows removed by the last statement of this same connection, so it must
    // be read right after run; 0 means an unknown ID and raises NoCurrentRecord.
    if (db.scalarInt(QStringLiteral("SELECT changes()")) != 1)
        throw value::Error(value::err::NoCurrentRecord, QStringLiteral("Kein Eintrag mit der Nummer %1").arg(entryId));
}

std::shared_ptr<EntryMarker> ReportingEntryEditor::Marker(long entryId)
{
    // The ID is not checked here; the marker gets it together with the path source.
    return std::make_shared<EntryMarker>(m_path, entryId);
}

void ReportingEntryEditor::ArchiveDelete()
{
    const QString path = requiredPath(m_path);
    SqliteDb db(path);
    const std::int64_t count = db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE Archive <> 0"));
    // With no archived entries, the user is told so and nothing is asked.
    if (count == 0) {
        ui::MsgBox(QStringLiteral("Keine archivierten Einträge vorhanden."), ui::style::Information, Title);
        return;
    }
    // The question shows the count just read, e.g. "4 archivierte Einträge endgültig löschen?";
    // any answer but Yes leaves the table unchanged.
    if (ui::MsgBox(
            QStringLiteral("%1 archivierte Einträge endgültig löschen?").arg(count), ui::style::DeleteQuestion, Title)
        != ui::Answer::Yes)
        return;
    // The delete runs in a transaction that is committed once exec has returned.
    SqliteTransaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM Entry WHERE Archive <> 0"));
    transaction.commit();
}

} // namespace suite
