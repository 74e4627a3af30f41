/*
 * Loads the rows of the table a TableEditorDefinition names into a TableDraft, lets the current
 * SuiteUi edit it, and writes the changes. editRows keeps the loaded draft as the original for the
 * whole run. Each round checks the edited draft against it in problemOf and keepConfirmed, and
 * save writes only the rows that differ from it. Cell values travel as Variants, read by column
 * kind and bound by Variant kind. The FinanceYear is null for a module's database, which leaves
 * out the definition's aroundUpdate and afterSave.
 */
#include "suite/editors/TableEditor.h"

#include "suite/dialogs/SuiteUi.h"
#include "suite/editors/TableEditorDefinition.h"
#include "suite/engine/FinanceYear.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "ui/MessageBox.h"

#include <algorithm>

namespace suite {

namespace {

value::Variant readValue(const SqliteStatement& s, int column, const TableColumn& c)
{
    // A NULL cell gives null for optional and date columns, and the kind's blank value for the
    // others.
    if (s.isNull(column))
        return c.optional || c.kind == FieldKind::Date ? value::Variant::null() : blankValue(c.kind);
    switch (c.kind) {
    case FieldKind::Integer:
    case FieldKind::Choice: return value::Variant(stored::longAt(s, column));
    case FieldKind::Number: return value::Variant(s.real(column));
    case FieldKind::Boolean: return value::Variant(stored::boolAt(s, column));
    case FieldKind::Date: return value::Variant(stored::dateAt(s, column));
    case FieldKind::Amount: return value::Variant(stored::currencyAt(s, column));
    case FieldKind::Text:
    case FieldKind::List:
    case FieldKind::Button:
    case FieldKind::Search: break;
    }
    // Text, list, button and search columns, and any kind not listed, are read as text.
    return value::Variant(s.text(column));
}

void bindValue(SqliteStatement& s, int index, const value::Variant& v)
{
    // Binding follows the value's own kind, not the column's; any other kind binds NULL.
    switch (v.kind()) {
    case value::Variant::Kind::Boolean: s.bind(index, stored::fromBool(v.boolValue())); break;
    case value::Variant::Kind::Byte:
    case value::Variant::Kind::Integer:
    case value::Variant::Kind::Long: s.bind(index, v.integralValue()); break;
    case value::Variant::Kind::Single:
    case value::Variant::Kind::Double: s.bind(index, v.floatValue()); break;
    case value::Variant::Kind::Currency: s.bind(index, stored::fromCurrency(v.currencyValue())); break;
    case value::Variant::Kind::Date: s.bind(index, stored::fromDate(v.dateValue())); break;
    case value::Variant::Kind::String: s.bind(index, v.stringValue()); break;
    default: s.bindNull(index); break;
    }
}

TableDraft load(SqliteDb& db, const TableEditorDefinition& definition)
{
    TableDraft draft;
    draft.kind = definition.kind;
    draft.caption = definition.caption;
    draft.table = definition.table;
    draft.columns = definition.columns;
    draft.canInsert = definition.canInsert;
    draft.canRemove = definition.canRemove;
    QStringList names;
    for (const TableColumn& c : definition.columns)
        names.append(c.name);
    // Selects ID and then the columns in definition order, so definition column i is result column
    // i + 1; the WHERE clause is added only when one is set.
    auto query = db.prepare(
        QStringLiteral("SELECT ID, %1 FROM %2%3 ORDER BY %4")
            .arg(names.join(QStringLiteral(", ")), definition.table,
                definition.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + definition.where,
                definition.orderBy));
    while (query.step()) {
        TableRow row;
        row.id = stored::longAt(query, 0);
        for (std::size_t i = 0; i < definition.columns.size(); ++i)
            row.values.push_back(readValue(query, int(i) + 1, definition.columns[i]));
        draft.rows.push_back(row);
    }
    return draft;
}

// The row of that ID as loaded; null for a new row.
const TableRow* originalRow(const TableDraft& original, std::int64_t id)
{
    // ID 0 marks a new row and never matches, so a new row has no original.
    for (const TableRow& o : original.rows)
        if (id && o.id == id)
            return &o;
    return nullptr;
}

// The first reason the draft cannot be stored, "" when it can. A row still in use, or locked and
// changed, comes back into the draft as it was, so that the table is asked again without the change.
QString problemOf(SqliteDb& db, const TableEditorDefinition& definition, TableDraft& draft, const TableDraft& original)
{
    // Rows are checked in this order: locked, refused change, still in use, then required fields.
    // The first hit ends the check.
    for (TableRow& row : draft.rows) {
        const TableRow* before = originalRow(original, row.id);
        // The locked query gets the row's ID and counts; a count above 0 means locked. A removed
        // or changed loaded row is then put back as loaded, and lockedReason gets the ID.
        if (!definition.locked.isEmpty() && before && (row.removed || before->values != row.values)) {
            auto query = db.prepare(definition.locked);
            query.bind(1, row.id);
            if (query.step() && query.int64(0) > 0) {
                row.removed = false;
                row.values = before->values;
                return definition.lockedReason.arg(row.id);
            }
        }
        if (definition.changeProblem && before && !row.removed && before->values != row.values) {
            if (const QString problem = definition.changeProblem(*before, row); !problem.isEmpty()) {
                row.values = before->values;
                return problem;
            }
        }
        // A removed row is checked only against the inUse queries, each taking the ID as its one
        // parameter, and not for empty fields. A count above 0 undoes the removal but keeps the
        // row's other edits.
        if (row.removed) {
            for (const QString& sql : definition.inUse) {
                auto query = db.prepare(sql);
                query.bind(1, row.id);
                if (query.step() && query.int64(0) > 0) {
                    row.removed = false;
                    return QStringLiteral("Die Zeile mit der ID %1 wird noch verwendet und kann nicht gelöscht werden.")
                        .arg(row.id);
                }
            }
            continue;
        }
        for (std::size_t i = 0; i < definition.columns.size(); ++i) {
            const TableColumn& c = definition.columns[i];
            const value::Variant& v = row.values[i];
            // Only editable required columns count: a value without hasValue fails, and so does a
            // text of only blanks. Read-only columns are skipped because they are never written.
            if (!c.optional && !c.readOnly && (!v.hasValue() || (v.isString() && v.stringValue().trimmed().isEmpty())))
                return QStringLiteral("Das Feld '%1' darf nicht leer sein.").arg(c.label);
        }
    }
    return QString();
}

// Whether the draft changes anything of the table.
bool changes(const TableDraft& draft, const TableDraft& original)
{
    return std::any_of(draft.rows.begin(), draft.rows.end(), [&original](const TableRow& row) {
        const TableRow* before = originalRow(original, row.id);
        // A removed row counts only when it was loaded. A new row always counts, and a loaded row
        // counts when any value differs.
        return row.removed ? before != nullptr : !before || before->values != row.values;
    });
}

// Asks the definition to confirm each changed row; one it does not confirm comes back as loaded. False
// when that leaves nothing to store.
bool keepConfirmed(const TableEditorDefinition& definition, TableDraft& draft, const TableDraft& original)
{
    if (!definition.confirmChange)
        return true;
    bool keptBack = false;
    for (TableRow& row : draft.rows) {
        const TableRow* before = originalRow(original, row.id);
        if (before && !row.removed && before->values != row.values && !definition.confirmChange(*before, row)) {
            row.values = before->values;
            keptBack = true;
        }
    }
    // For example, if one of two changed rows is refused, the other still changes the table and
    // the result is true. If the only change is refused, nothing is left and the result is false.
    return !keptBack || changes(draft, original);
}

// afterSave runs for a table of a Finance year only.
void save(SqliteDb& db, FinanceYear* year, const TableEditorDefinition& definition, const TableDraft& draft,
    const TableDraft& original)
{
    // Read-only columns are left out of both UPDATE and INSERT. The rest keep the column order,
    // which the binding loop below follows.
    QStringList editable;
    for (const TableColumn& c : definition.columns)
        if (!c.readOnly)
            editable.append(c.name);
    QStringList assignments;
    for (const QString& name : editable)
        assignments.append(name + QStringLiteral(" = ?"));
    const QString placeholders = QStringList(editable.size(), QStringLiteral("?")).join(QStringLiteral(", "));

    // The three statements are prepared once and rebound for each row. All writes and afterSave
    // run inside this transaction, and the commit comes last.
    SqliteTransaction transaction(db);
    auto remove = db.prepare(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(definition.table));
    auto update = db.prepare(
        QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?").arg(definition.table, assignments.join(QStringLiteral(", "))));
    auto insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(definition.table, editable.join(QStringLiteral(", ")), placeholders));
    for (const TableRow& row : draft.rows) {
        // A removed row is deleted only when it has an ID and the definition allows removal.
        if (row.removed) {
            if (row.id && definition.canRemove)
                remove.bind(1, row.id).run();
            continue;
        }
        const TableRow* before = originalRow(original, row.id);
        // A row with an ID that was not loaded, an unchanged row, and a new row when inserts are
        // not allowed are all skipped.
        if (row.id && !before)
            continue;
        if (before && before->values == row.values)
            continue;
        if (!row.id && !definition.canInsert)
            continue;
        SqliteStatement& statement = row.id ? update : insert;
        int index = 1;
        for (std::size_t i = 0; i < definition.columns.size(); ++i)
            if (!definition.columns[i].readOnly)
                bindValue(statement, index++, row.values[i]);
        // The ID is bound after the editable values, as the last parameter, for UPDATE's WHERE.
        if (row.id)
            statement.bind(index, row.id);
        // aroundUpdate gets the write as a callback so that it can act before and after it. It
        // wraps updates only, not inserts or deletes.
        if (row.id && definition.aroundUpdate && year)
            definition.aroundUpdate(*year, row.id, [&statement] { statement.run(); });
        else
            statement.run();
    }
    if (definition.afterSave && year)
        definition.afterSave(*year);
    transaction.commit();
}

} // namespace

namespace {

// The loop ends only on cancel, which returns false, or on a draft that passes problemOf.
bool editRows(SqliteDb& db, FinanceYear* year, const TableEditorDefinition& definition)
{
    const TableDraft original = load(db, definition);
    TableDraft draft = original;
    while (suiteUi().editTable(draft)) {
        const QString problem = problemOf(db, definition, draft, original);
        if (problem.isEmpty()) {
            if (!keepConfirmed(definition, draft, original))
                return false;
            save(db, year, definition, draft, original);
            return true;
        }
        ui::MsgBox(problem, ui::style::Exclamation, definition.caption);
    }
    return false;
}

} // namespace

bool TableEditor::edit(FinanceYear& year, const TableEditorDefinition& definition)
{
    // requireChangeable runs before anything is loaded, so the editor never opens for a closed
    // year.
    year.requireChangeable();
    return editRows(year.db(), &year, definition);
}

bool TableEditor::edit(SqliteDb& db, const TableEditorDefinition& definition)
{
    return editRows(db, nullptr, definition);
}

} // namespace suite
