#include "suite/reporting/CodeTableEditor.h"

#include "suite/store/SqliteDb.h"

namespace suite {

RecordEditor CodeTableEditor::editor() const
{
    return RecordEditor(requiredPath(m_path), RecordTable::of(m_table));
}

void CodeTableEditor::EditList()
{
    long id = 0;
    EditChoose(value::Variant::missing(), id);
}

bool CodeTableEditor::Edit(long id)
{
    return editor().edit(id);
}

void CodeTableEditor::EditChoose(const value::Variant&, long& ID)
{
    RecordEditor records = editor();
    const long chosen = records.choose(RecordTable::of(m_table).caption, false);
    ID = chosen > 0 && records.edit(chosen) ? chosen : 0;
}

void CodeTableEditor::New(const value::Variant&, long& ID)
{
    ID = editor().create();
}

void CodeTableEditor::DefaultSet(long& ID)
{
    const long chosen = editor().choose(QStringLiteral("Standardperson"), false);
    ID = chosen > 0 ? chosen : 0;
    if (ID == 0)
        return;
    SqliteDb db(requiredPath(m_path));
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
