/*
 * Opens a RecordEditor on the table given at construction for choosing, editing and creating rows,
 * and works on the database directly for deleting and for the default person.
 */
#include "suite/reporting/CodeTableEditor.h"

#include "suite/store/SqliteDb.h"
#include "ui/MessageBox.h"

namespace suite {

RecordEditor CodeTableEditor::editor() const
{
    return RecordEditor(requiredPath(m_path), RecordTable::of(m_table));
}

void CodeTableEditor::EditList()
{
    long id = 0;
    // The ID that EditChoose writes is dropped.
    EditChoose(value::Variant::missing(), id);
}

bool CodeTableEditor::Edit(long id)
{
    return editor().edit(id);
}

bool CodeTableEditor::Delete(long id)
{
    // The columns that name a row of each table.
    static const std::pair<const char*, const char*> references[]
        = {{"Person", "Entry.PersonID"}, {"Person", "Project.PersonID"}, {"Department", "Project.DepartmentID"},
            {"ProjectType", "Project.ProjectTypeID"}, {"TypeCharges", "Entry.TypeCharges"},
            {"TypeExpenses", "Entry.TypeExpenses"}, {"Client", "Project.ClientID"}, {"Project", "Entry.ProjectID"}};
    // Only the pairs naming this table are checked; a table named in no pair is deleted without
    // any check.
    const RecordTable& table = RecordTable::of(m_table);
    SqliteDb db(requiredPath(m_path));
    for (const auto& [name, column] : references) {
        if (table.table != QLatin1String(name))
            continue;
        // "Entry.PersonID" gives the table "Entry" and the column "PersonID" of the count.
        const QStringList parts = QString::fromLatin1(column).split(QLatin1Char('.'));
        SqliteStatement used
            = db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?1").arg(parts[0], parts[1]));
        used.bind(1, std::int64_t(id));
        // The first reference found in use stops the delete before any row is removed.
        if (used.step() && used.int64(0) > 0) {
            ui::MsgBox(QStringLiteral("Der Eintrag wird noch verwendet."), ui::style::Exclamation, table.caption);
            return false;
        }
    }
    SqliteStatement remove = db.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE ID = ?1").arg(table.table));
    remove.bind(1, std::int64_t(id));
    remove.run();
    return true;
}

void CodeTableEditor::EditChoose(const value::Variant&, long& ID)
{
    RecordEditor records = editor();
    const long chosen = records.choose(RecordTable::of(m_table).caption, false);
    // 0 when the choice or the edit is cancelled.
    ID = chosen > 0 && records.edit(chosen) ? chosen : 0;
}

void CodeTableEditor::New(const value::Variant&, long& ID)
{
    ID = editor().create();
}

void CodeTableEditor::DefaultSet(long& ID)
{
    // The choice comes from this editor's table, whichever table that is.
    const long chosen = editor().choose(QStringLiteral("Standardperson"), false);
    ID = chosen > 0 ? chosen : 0;
    if (ID == 0)
        return;
    SqliteDb db(requiredPath(m_path));
    // No WHERE clause: every Setup row gets the person.
    SqliteStatement s = db.prepare(QStringLiteral("UPDATE Setup SET DefaultPersonID = ?1"));
    s.bind(1, std::int64_t(ID));
    s.run();
}

void CodeTableEditor::DefaultClear()
{
    SqliteDb db(requiredPath(m_path));
    db.exec(QStringLiteral("UPDATE Setup SET DefaultPersonID = NULL"));
}

} // namespace suite
