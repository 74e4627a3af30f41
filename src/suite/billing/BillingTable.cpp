/*
 * Reads and writes one table of the database file that the path function names, opening a new
 * connection for each read or write. edit first makes sure the record exists, reads each column
 * into a form with one query per column, and asks the form. Its check refuses changes to read-only
 * columns before the caller's check runs. write then stores the answers in one upsert. create asks
 * a blank form with presets and writes it under one above the highest ID. choose fills a choice
 * field from the rows, and remove deletes one row.
 */
#include "suite/billing/BillingTable.h"

#include "suite/dialogs/AskForm.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "suite/store/StoredValues.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace suite {

namespace {

// A Null column gives Null whatever the kind. An Integer is narrowed to int, and any kind not
// listed is read as text.
value::Variant columnValue(const SqliteStatement& s, int column, FieldKind kind)
{
    if (s.isNull(column))
        return value::Variant::null();
    switch (kind) {
    case FieldKind::Integer: return value::Variant(int(stored::longAt(s, column)));
    case FieldKind::Boolean: return value::Variant(stored::boolAt(s, column));
    case FieldKind::Date: return value::Variant(stored::dateAt(s, column));
    case FieldKind::Amount: return value::Variant(stored::currencyAt(s, column));
    default: return value::Variant(s.text(column));
    }
}

void bindValue(SqliteStatement& s, int index, const value::Variant& v, FieldKind kind)
{
    // A variant without a value binds SQL NULL for every kind. Other values are converted to the
    // column's stored form before binding.
    if (!v.hasValue()) {
        s.bindNull(index);
        return;
    }
    switch (kind) {
    case FieldKind::Integer: s.bind(index, std::int64_t(value::CLng(v))); break;
    case FieldKind::Boolean: s.bind(index, std::int64_t(stored::fromBool(value::CBool(v)))); break;
    case FieldKind::Date: s.bind(index, stored::fromDate(value::CDate(v))); break;
    case FieldKind::Amount: s.bind(index, stored::fromCurrency(value::CCur(v))); break;
    default: s.bind(index, value::CStr(v));
    }
}

} // namespace

BillingColumn rangedColumn(QString name, QString label, bool optional)
{
    // Mandatory unless optional is given.
    BillingColumn column {std::move(name), std::move(label), FieldKind::Integer, optional};
    column.wholeBeyondLong = true;
    return column;
}

BillingColumn trimmedColumn(QString name, QString label)
{
    // Always optional, so a blank answer can be stored as Null.
    BillingColumn column {std::move(name), std::move(label), FieldKind::Text, true};
    column.trimmed = true;
    return column;
}

BillingTable::BillingTable(BillingPath path, QString table, QString kind, QString caption, QList<BillingColumn> columns)
    : m_path(std::move(path))
    , m_table(std::move(table))
    , m_kind(std::move(kind))
    , m_caption(std::move(caption))
    , m_columns(std::move(columns))
{
}

QString BillingTable::path() const
{
    // An unset function counts the same as one that returns "".
    const QString file = m_path ? m_path() : QString();
    if (file.isEmpty())
        throw value::Error(value::err::ObjectVariableNotSet, QStringLiteral("Keine Reporting Datenbank geöffnet."));
    return file;
}

value::Variant BillingTable::value(long id, const BillingColumn& column) const
{
    SqliteDb db(path(), SqliteDb::Mode::ReadOnly);
    // The column and table names are quoted into the SQL text, not bound. No row gives Null, just
    // as a Null value does.
    SqliteStatement s = db.prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE ID = ?1").arg(column.name, m_table));
    s.bind(1, std::int64_t(id));
    return s.step() ? columnValue(s, 0, column.kind) : value::Variant::null();
}

void BillingTable::write(long id, const DialogForm& form)
{
    QStringList names;
    QStringList places;
    QStringList updates;
    QList<const BillingColumn*> written;
    // Read-only columns are left out of the statement. An existing row keeps their values, and a
    // new row gets what the table gives them.
    for (const BillingColumn& c : m_columns) {
        if (c.readOnly)
            continue;
        written << &c;
        const QString name = QLatin1Char('"') + c.name + QLatin1Char('"');
        names << name;
        // ?1 is the ID, so the n-th written column takes ?(n+1). With columns A (read-only), B and
        // C, B gets ?2 and C gets ?3. This matches the i + 2 in the binding loop below.
        places << QStringLiteral("?%1").arg(written.size() + 1);
        updates << name + QStringLiteral(" = excluded.") + name;
    }
    SqliteDb db(path());
    SqliteTransaction transaction(db);
    // An existing record keeps the columns the form does not write.
    SqliteStatement s = db.prepare(
        QStringLiteral("INSERT INTO \"%1\" (ID, %2) VALUES (?1, %3) ON CONFLICT(ID) DO UPDATE SET %4")
            .arg(m_table, names.join(QLatin1Char(',')), places.join(QLatin1Char(',')), updates.join(QLatin1Char(','))));
    s.bind(1, std::int64_t(id));
    for (int i = 0; i < written.size(); ++i) {
        value::Variant v = form.value(written[i]->name);
        // An answer that is blank once trimmed is stored as Null.
        if (written[i]->trimmed && v.hasValue()) {
            const QString text = value::CStr(v).trimmed();
            v = text.isEmpty() ? value::Variant::null() : value::Variant(text);
        }
        bindValue(s, i + 2, v, written[i]->kind);
    }
    s.run();
    transaction.commit();
}

bool BillingTable::edit(long id, const std::function<QString(const DialogForm&)>& check)
{
    // Existence is checked by reading the ID column itself. A missing record throws before any
    // form is shown.
    if (value(id, {QStringLiteral("ID"), QString(), FieldKind::Integer}).isNull())
        throw value::Error(value::err::NoCurrentRecord, QStringLiteral("Kein Datensatz mit der Nummer %1").arg(id));
    DialogForm form(m_kind, m_caption);
    form.add(QStringLiteral("ID"), QStringLiteral("Nr"), FieldKind::Integer, int(id)).readOnly = true;
    QList<std::pair<const BillingColumn*, value::Variant>> shown;
    for (const BillingColumn& c : m_columns) {
        const value::Variant v = value(id, c);
        FormField& field
            = form.add(c.name, c.label, c.kind, v.isNull() && !c.optional ? blankValue(c.kind) : v, c.optional);
        field.readOnly = c.readOnly;
        field.wholeBeyondLong = c.wholeBeyondLong;
        if (c.readOnly)
            shown.append({&c, form.value(c.name)});
    }
    const auto checked = [&](const DialogForm& f) {
        for (const auto& [c, before] : shown)
            if (const value::Variant& now = f.value(c->name);
                now.hasValue() != before.hasValue() || (now.hasValue() && value::CStr(now) != value::CStr(before)))
                return QStringLiteral("%1: das Feld wird nur angezeigt und kann hier nicht geändert werden.")
                    .arg(c->label);
        return check ? check(f) : QString();
    };
    if (!askForm(form, checked))
        return false;
    write(id, form);
    return true;
}

long BillingTable::create(const QList<std::pair<QString, value::Variant>>& presets,
    const std::function<QString(const DialogForm&)>& check, const std::function<void(DialogForm&)>& prepare)
{
    DialogForm form(m_kind, m_caption);
    for (const BillingColumn& c : m_columns) {
        FormField& field
            = form.add(c.name, c.label, c.kind, c.optional ? value::Variant::null() : blankValue(c.kind), c.optional);
        field.readOnly = c.readOnly;
        field.wholeBeyondLong = c.wholeBeyondLong;
    }
    for (const auto& [name, preset] : presets)
        form.setValue(name, preset);
    if (prepare)
        prepare(form);
    if (!askForm(form, check))
        return 0;
    long id = 0;
    {
        SqliteDb db(path(), SqliteDb::Mode::ReadOnly);
        // One above the highest ID, or 1 for an empty table. The read-only connection closes at
        // the end of this block, before write opens a writable one.
        id = long(db.scalarInt(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM \"%1\"").arg(m_table)));
    }
    write(id, form);
    return id;
}

void BillingTable::remove(long id)
{
    SqliteDb db(path());
    SqliteTransaction transaction(db);
    // An ID with no row deletes nothing and throws nothing.
    SqliteStatement s = db.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE ID = ?1").arg(m_table));
    s.bind(1, std::int64_t(id));
    s.run();
    transaction.commit();
}

long BillingTable::choose(const QString& caption, const QString& labelSql, const QString& filterColumn, long filterId)
{
    DialogForm form(m_kind + QStringLiteral("Choose"), caption);
    FormField& item = form.add(QStringLiteral("Item"), caption, FieldKind::Choice, 0);
    {
        SqliteDb db(path(), SqliteDb::Mode::ReadOnly);
        // The filter applies only when filterId is above 0 and a column is named. labelSql is put
        // into the SQL as it stands.
        const bool filtered = filterId > 0 && !filterColumn.isEmpty();
        SqliteStatement s = db.prepare(
            QStringLiteral("SELECT ID, %1 FROM \"%2\"%3 ORDER BY ID DESC")
                .arg(labelSql, m_table, filtered ? QStringLiteral(" WHERE \"%1\" = ?1").arg(filterColumn) : QString()));
        if (filtered)
            s.bind(1, std::int64_t(filterId));
        while (s.step())
            item.choices.append({value::Variant(int(s.int64(0))), s.text(1)});
    }
    if (item.choices.isEmpty()) {
        tellNothingToChoose(caption);
        return 0;
    }
    // The first choice is preselected. Because of the descending order, that is the row with the
    // highest ID.
    item.value = item.choices.first().first;
    if (!askForm(form))
        return 0;
    return long(form.value(QStringLiteral("Item")).integralValue());
}

} // namespace suite
