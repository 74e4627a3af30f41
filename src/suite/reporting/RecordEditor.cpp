/*
 * Reads and writes single rows of one RecordTable in SQLite, and every read, write and listing
 * opens its own connection. columnValue and bindValue convert between stored columns and Variants
 * by FieldKind. edit and create build a form from the table's columns, ask it with askForm, and
 * store all columns in one INSERT OR REPLACE. choose lists the rows by the name column.
 * requiredPath turns the path callback into a file name or Error 91.
 */
#include "suite/reporting/RecordEditor.h"

#include "suite/dialogs/AskForm.h"
#include "suite/dialogs/DialogForm.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

namespace {

// A stored NULL stays Null whatever the kind; Integer values are narrowed to 32 bits, and kinds
// not listed are read as text.
value::Variant columnValue(const SqliteStatement& s, int column, FieldKind kind)
{
    if (s.isNull(column))
        return value::Variant::null();
    switch (kind) {
    case FieldKind::Integer: return value::Variant(qint32(s.int64(column)));
    case FieldKind::Number: return value::Variant(s.real(column));
    case FieldKind::Boolean: return value::Variant(stored::boolAt(s, column));
    case FieldKind::Date: return value::Variant(stored::dateAt(s, column));
    case FieldKind::Amount: return value::Variant(stored::currencyAt(s, column));
    default: return value::Variant(s.text(column));
    }
}

void bindValue(SqliteStatement& s, int index, const value::Variant& v, FieldKind kind)
{
    // Null and Empty answers are both stored as NULL, so a blank optional field clears its column.
    if (v.isNull() || v.isEmpty()) {
        s.bindNull(index);
        return;
    }
    switch (kind) {
    case FieldKind::Integer: s.bind(index, std::int64_t(value::CLng(v))); break;
    case FieldKind::Number: s.bind(index, value::CDbl(v)); break;
    case FieldKind::Boolean: s.bind(index, stored::fromBool(value::CBool(v))); break;
    case FieldKind::Date: s.bind(index, stored::fromDate(value::CDate(v))); break;
    case FieldKind::Amount: s.bind(index, stored::fromCurrency(value::CCur(v))); break;
    default: s.bind(index, value::CStr(v));
    }
}

} // namespace

QString requiredPath(const DatabasePath& path)
{
    // A missing callback and an empty path both raise the error.
    const QString file = path ? path() : QString();
    if (file.isEmpty())
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Reporting Datenbank geöffnet."));
    return file;
}

RecordEditor::RecordEditor(QString path, const RecordTable& table)
    : m_path(std::move(path))
    , m_table(table)
{
}

value::Variant RecordEditor::read(long id, const RecordColumn& column) const
{
    SqliteDb db(m_path, SqliteDb::Mode::ReadOnly);
    SqliteStatement s
        = db.prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE ID = ?1").arg(column.name, m_table.table));
    s.bind(1, std::int64_t(id));
    return s.step() ? columnValue(s, 0, column.kind) : value::Variant::null();
}

value::Variant RecordEditor::value(long id, const QString& column) const
{
    // ID is not among the table's columns, so it is read as an Integer; a name not found among the
    // columns is read as text.
    if (column.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
        return read(id, {QStringLiteral("ID"), QString(), FieldKind::Integer});
    for (const RecordColumn& c : m_table.columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return read(id, c);
    return read(id, {column, QString(), FieldKind::Text});
}

void RecordEditor::write(long id, const DialogForm& form)
{
    QStringList names;
    QStringList places;
    for (int i = 0; i < m_table.columns.size(); ++i) {
        names << QLatin1Char('"') + m_table.columns[i].name + QLatin1Char('"');
        places << QStringLiteral("?%1").arg(i + 2);
    }
    SqliteDb db(m_path);
    // ID goes to ?1 and the columns to ?2 onward in table order. For Person's four columns this
    // gives VALUES (?1, ?2, ?3, ?4, ?5), and an existing row with that ID is replaced as a whole.
    SqliteStatement s
        = db.prepare(QStringLiteral("INSERT OR REPLACE INTO \"%1\" (ID, %2) VALUES (?1, %3)")
                         .arg(m_table.table, names.join(QLatin1Char(',')), places.join(QLatin1Char(','))));
    s.bind(1, std::int64_t(id));
    for (int i = 0; i < m_table.columns.size(); ++i)
        bindValue(s, i + 2, form.value(m_table.columns[i].name), m_table.columns[i].kind);
    s.run();
}

bool RecordEditor::edit(long id)
{
    // Existence is tested by reading the ID column; a missing row raises NoCurrentRecord before
    // any form is shown.
    if (value(id, QStringLiteral("ID")).isNull())
        throw value::Error(value::err::NoCurrentRecord, QStringLiteral("Kein Datensatz mit der Nummer %1").arg(id));
    DialogForm form(m_table.kind, m_table.caption);
    FormField& idField = form.add(QStringLiteral("ID"), QStringLiteral("Nr"), FieldKind::Integer, qint32(id));
    idField.readOnly = true;
    for (const RecordColumn& c : m_table.columns) {
        const value::Variant v = read(id, c);
        // Each column is read separately; a Null in a required column starts from blankValue for
        // its kind instead of Null.
        form.add(c.name, c.label, c.kind, v.isNull() && !c.optional ? blankValue(c.kind) : v, c.optional);
    }
    if (!askForm(form))
        return false;
    write(id, form);
    return true;
}

long RecordEditor::create(const QVariantMap& presets)
{
    DialogForm form(m_table.kind, m_table.caption);
    for (const RecordColumn& c : m_table.columns)
        form.add(c.name, c.label, c.kind, c.optional ? value::Variant::null() : blankValue(c.kind), c.optional);
    // The presets overwrite the starting answers by column name, after all fields exist.
    for (auto preset = presets.cbegin(); preset != presets.cend(); ++preset)
        form.answer(preset.key(), preset.value());
    if (!askForm(form))
        return 0;
    // The new ID is the highest ID plus one, taken only after the form is accepted: IDs 3 and 7
    // give 8, and an empty table gives 1.
    SqliteDb db(m_path, SqliteDb::Mode::ReadOnly);
    const long id
        = long(db.scalarInt(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM \"%1\"").arg(m_table.table)));
    write(id, form);
    return id;
}

long RecordEditor::choose(const QString& title, bool withAll, QString* name)
{
    DialogForm form(m_table.kind + QStringLiteral("Choose"), title);
    // With withAll the answer starts at -1 ("* Alle"); otherwise it starts at 0 and is moved to
    // the first row's ID below.
    FormField& item = form.add(QStringLiteral("Item"), title, FieldKind::Choice, withAll ? -1 : 0);
    if (withAll)
        item.choices.append({value::Variant(qint32(-1)), QStringLiteral("* Alle")});
    {
        SqliteDb db(m_path, SqliteDb::Mode::ReadOnly);
        SqliteStatement s = db.prepare(
            QStringLiteral("SELECT ID, \"%1\" FROM \"%2\" ORDER BY \"%1\", ID").arg(m_table.nameColumn, m_table.table));
        while (s.step())
            item.choices.append({value::Variant(qint32(s.int64(0))), s.text(1)});
    }
    if (!withAll && !item.choices.isEmpty())
        item.value = item.choices.first().first;
    // With withAll the list always holds "* Alle", so the message appears only for an empty table
    // without it.
    if (item.choices.isEmpty()) {
        tellNothingToChoose(title);
        return -2;
    }
    if (!askForm(form))
        return -2;
    const value::Variant chosen = form.value(QStringLiteral("Item"));
    // name gets the text of the choice whose value equals the answer; it is left untouched when
    // none matches.
    for (const auto& choice : item.choices)
        if (name && choice.first.integralValue() == chosen.integralValue())
            *name = choice.second;
    return long(chosen.integralValue());
}

} // namespace suite
