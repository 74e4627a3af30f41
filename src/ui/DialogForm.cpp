/*
 * Holds a form's fields in a list and changes them by name. Each setter finds its field without
 * regard to letter case, returns early when nothing differs, stores the new state and tells the
 * observer. setValue then runs onChange, and the members that stand for a user's act (setCurrent,
 * tick, click, take, key, validate) run the field's own handler. values() turns the fields into
 * plain data for callers outside the form.
 */
#include "ui/DialogForm.h"

#include "value/Conversions.h"
#include "value/Error.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstdint>
#include <optional>

namespace ui {

// The value a new field of each kind starts from: Null for Date and Choice, a default Variant for
// List and Button, otherwise an empty or zero value of the field's type.
value::Variant blankValue(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text: return value::Variant(QString());
    case FieldKind::Integer: return value::Variant(0);
    case FieldKind::Number: return value::Variant(0.0);
    case FieldKind::Boolean: return value::Variant(false);
    case FieldKind::Amount: return value::Variant(value::Currency());
    case FieldKind::Date:
    case FieldKind::Choice: return value::Variant::null();
    case FieldKind::Search: return value::Variant(QString());
    case FieldKind::List:
    case FieldKind::Button: return value::Variant();
    }
    // Reached only for a value outside the enumeration, such as an integer cast to FieldKind.
    return value::Variant::null();
}

FormField& DialogForm::add(
    const QString& name, const QString& label, FieldKind kind, const value::Variant& value, bool optional)
{
    FormField field;
    field.name = name;
    field.label = label;
    field.kind = kind;
    field.value = value;
    field.optional = optional;
    m_fields.append(field);
    // Returns the element stored in the list, not the local, so callers set handlers on the field
    // the form keeps.
    return m_fields.last();
}

FormField& DialogForm::addList(const QString& name, const QString& label, const QList<ListItem>& items)
{
    // Lists and buttons hold a default Variant; values() skips buttons and writes a list as its
    // ticks instead.
    FormField& field = add(name, label, FieldKind::List, value::Variant());
    field.items = items;
    return field;
}

FormField& DialogForm::addButton(const QString& name, const QString& label, std::function<void()> onClick, bool accepts)
{
    FormField& field = add(name, label, FieldKind::Button, value::Variant());
    field.onClick = std::move(onClick);
    field.accepts = accepts;
    return field;
}

FormField* DialogForm::find(const QString& name)
{
    // A linear scan; of two fields whose names differ only in letter case, the first one added is
    // found.
    for (FormField& f : m_fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const FormField* DialogForm::find(const QString& name) const
{
    // Shares the search with the non-const overload; find writes nothing, so the form stays
    // unchanged in effect.
    return const_cast<DialogForm*>(this)->find(name);
}

FormField& DialogForm::field(const QString& name)
{
    FormField* field = find(name);
    // The message names the form's kind and the missing name, so the caller sees which dialog
    // lacked which field.
    if (!field)
        throw value::Error(
            value::err::InvalidProcedureCall, QStringLiteral("Der Dialog %1 hat kein Feld %2.").arg(m_kind, name));
    return *field;
}

const FormField& DialogForm::field(const QString& name) const
{
    return const_cast<DialogForm*>(this)->field(name);
}

const value::Variant& DialogForm::value(const QString& name) const
{
    return field(name).value;
}

void DialogForm::changed(const QString& name)
{
    // Every change reaches the window only through here; with no observer set, changes go
    // unreported.
    if (m_observer)
        m_observer(name);
}

void DialogForm::setValue(const QString& name, const value::Variant& value)
{
    FormField& f = field(name);
    // Equal values return before anything fires, so a window that echoes a value back does not
    // start a loop.
    if (f.value == value)
        return;
    f.value = value;
    // The observer hears the field's own spelling of its name, not the caller's, and hears it
    // before onChange runs.
    changed(f.name);
    // The handler is copied out first, so it stays alive even if it replaces the field's onChange
    // or adds fields to the list.
    if (const auto handler = f.onChange)
        handler();
}

// One setter for any bool member of FormField, picked by a member pointer: setEnabled passes
// &FormField::enabled, setVisible &FormField::visible.
void DialogForm::setState(const QString& name, bool FormField::*state, bool on)
{
    FormField& f = field(name);
    if (f.*state == on)
        return;
    f.*state = on;
    changed(f.name);
}

const ListItem& DialogForm::item(const FormField& field, const QString& key) const
{
    for (const ListItem& item : field.items)
        if (item.key.compare(key, Qt::CaseInsensitive) == 0)
            return item;
    throw value::Error(value::err::InvalidProcedureCall,
        QStringLiteral("Die Liste %1.%2 hat keinen Eintrag %3.").arg(m_kind, field.name, key));
}

void DialogForm::setTabs(const QStringList& tabs)
{
    if (m_tabs == tabs)
        return;
    m_tabs = tabs;
    // An empty name tells the observer that the whole form, not a single field, has changed.
    changed(QString());
}

QStringList DialogForm::pages() const
{
    // Collects the distinct non-empty page captions in first-seen order; the comparison is
    // case-sensitive.
    QStringList pages;
    for (const FormField& f : m_fields)
        if (!f.page.isEmpty() && !pages.contains(f.page))
            pages << f.page;
    return pages;
}

bool DialogForm::shown(const FormField& field) const
{
    // A field without a page depends only on visible; with no tabs set, every field that names a
    // page is hidden.
    return field.visible && (field.page.isEmpty() || m_tabs.contains(field.page));
}

void DialogForm::setRows(const QString& name, const QList<ListItem>& rows, int current, bool shown)
{
    FormField& f = field(name);
    // Skips the update when the current row, the shown flag and every row's text match; rows that
    // differ only in other members count as the same.
    if (f.current == current && f.rowsShown == shown && f.items.size() == rows.size()) {
        bool same = true;
        for (qsizetype i = 0; same && i < rows.size(); ++i)
            same = f.items[i].text == rows[i].text;
        if (same)
            return;
    }
    f.items = rows;
    f.current = current;
    f.rowsShown = shown;
    changed(f.name);
}

void DialogForm::setCurrent(const QString& name, int row)
{
    FormField& f = field(name);
    if (f.current == row)
        return;
    f.current = row;
    changed(f.name);
    // onCurrent gets the new row index; it runs only on a change, after the observer.
    if (const auto handler = f.onCurrent)
        handler(row);
}

void DialogForm::take(const QString& name)
{
    // Runs onTake with no change check and no notice to the observer; a missing handler does
    // nothing.
    if (const auto handler = field(name).onTake)
        handler();
}

bool DialogForm::key(const QString& name, int keyCode, int shift)
{
    // Without onKey the key goes unhandled, and false reports that the focus stays in the text.
    if (const auto handler = field(name).onKey)
        return handler(keyCode, shift);
    return false;
}

void DialogForm::setChoices(const QString& name, const QList<std::pair<value::Variant, QString>>& choices)
{
    FormField& f = field(name);
    // Compares the whole list of value and label pairs; the field's value is not checked against
    // the new choices.
    if (f.choices == choices)
        return;
    f.choices = choices;
    changed(f.name);
}

void DialogForm::setLabel(const QString& name, const QString& label)
{
    FormField& f = field(name);
    if (f.label == label)
        return;
    f.label = label;
    changed(f.name);
}

void DialogForm::setChoiceEnabled(const QString& name, int index, bool enabled)
{
    FormField& f = field(name);
    // The early return compares against the effective state, so enabling an index beyond the
    // stored flags changes nothing.
    if (choiceEnabled(f, index) == enabled)
        return;
    // Pads with true up to the index: for index 3 on an empty list, entries 0 to 2 become enabled
    // and entry 3 takes the new state.
    while (f.choiceEnabled.size() <= index)
        f.choiceEnabled.append(true);
    f.choiceEnabled[index] = enabled;
    changed(f.name);
}

bool DialogForm::choiceEnabled(const FormField& field, int index)
{
    // Indices outside the stored flags, negative ones included, count as enabled, so an option
    // never disabled needs no flag.
    return index < 0 || index >= field.choiceEnabled.size() || field.choiceEnabled[index];
}

void DialogForm::setItems(const QString& name, const QList<ListItem>& items)
{
    FormField& f = field(name);
    // Unlike the other setters it has no equality check, so each call notifies the observer.
    f.items = items;
    changed(f.name);
}

void DialogForm::setTicked(const QString& name, const QString& key, bool ticked)
{
    FormField& f = field(name);
    // item() returns a reference into this field's stored items, so the cast reaches the real
    // entry; an unknown key throws error 5 before anything changes.
    auto& entry = const_cast<ListItem&>(item(f, key));
    if (entry.ticked == ticked)
        return;
    entry.ticked = ticked;
    changed(f.name);
}

bool DialogForm::ticked(const QString& name, const QString& key) const
{
    return item(field(name), key).ticked;
}

QStringList DialogForm::tickedKeys(const QString& name) const
{
    QStringList keys;
    // The keys come in the list's order, spelt as the items store them.
    for (const ListItem& item : field(name).items)
        if (item.ticked)
            keys << item.key;
    return keys;
}

void DialogForm::tick(const QString& name, const QString& key, bool ticked)
{
    // A tick that matches the current state fires nothing; ticked() throws error 5 for an unknown
    // key before anything changes.
    if (this->ticked(name, key) == ticked)
        return;
    setTicked(name, key, ticked);
    const FormField& f = field(name);
    const ListItem entry = item(f, key); // a copy: the handler may fill the list anew
    // The handler is copied out of the field for the same reason the item is.
    if (const auto handler = f.onItemCheck)
        handler(entry);
}

void DialogForm::click(const QString& name)
{
    if (const auto handler = field(name).onClick)
        handler();
}

bool DialogForm::validate(const QString& name)
{
    bool cancel = false;
    // The handler sets cancel to keep the focus; with no handler the focus is let go.
    if (const auto handler = field(name).validate)
        handler(cancel);
    return !cancel;
}


QVariantMap DialogForm::values() const
{
    QVariantMap map;
    for (const FormField& f : m_fields) {
        // Fields whose page is not among the tabs are skipped, while a field hidden by setVisible
        // still gives its value.
        if (f.kind == FieldKind::Button || (!f.page.isEmpty() && !m_tabs.contains(f.page)))
            continue;
        if (f.kind == FieldKind::List) {
            QVariantMap ticks;
            for (const ListItem& item : f.items)
                ticks.insert(item.key, item.ticked);
            map.insert(f.name, ticks);
            continue;
        }
        // Keys keep the field's own spelling; a value that toPlain does not know becomes an
        // invalid QVariant.
        map.insert(f.name, toPlain(f.value));
    }
    return map;
}

QVariant DialogForm::toPlain(const value::Variant& v)
{
    // Byte, Integer and Long all become integralValue's type, and Single and Double become
    // floatValue's; a Currency becomes text, so it is not passed on as a binary double.
    switch (v.kind()) {
    case value::Variant::Kind::Boolean: return v.boolValue();
    case value::Variant::Kind::Byte:
    case value::Variant::Kind::Integer:
    case value::Variant::Kind::Long: return v.integralValue();
    case value::Variant::Kind::Single:
    case value::Variant::Kind::Double: return v.floatValue();
    case value::Variant::Kind::Currency: return v.currencyValue().toInvariantString();
    // Only the day part of a Date is kept, written as yyyy-MM-dd.
    case value::Variant::Kind::Date: return v.dateValue().toQDate().toString(Qt::ISODate);
    case value::Variant::Kind::String: return v.stringValue();
    default: return QVariant();
    }
}

} // namespace ui
