// DialogForm: answers from outside (a script or a window) converted to the fields' kinds and
// entered, and the order an answer's fields are entered in.

#include "ui/DialogForm.h"

#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstdint>
#include <optional>

namespace ui {

namespace {

QString fieldName(const DialogForm& form, const FormField& field)
{
    // Labels a field in messages by its label, the form's kind and its name, such as "Betrag
    // (Payment.Amount)".
    return QStringLiteral("%1 (%2.%3)").arg(field.label, form.kind(), field.name);
}

// An answer as a message quotes it: whole up to 40 characters, else its first 40, "…" and its
// length, so that a text of a megabyte neither fills the box nor the log.
QString quoted(const QString& text)
{
    // Counts QChar units: an answer of 41 units shows its first 40, then "…' (41 Zeichen)".
    constexpr int Shown = 40;
    if (text.size() <= Shown)
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    return QStringLiteral("'%1…' (%2 Zeichen)").arg(text.left(Shown), value::GroupedNumber(text.size()));
}

[[noreturn]] void notOfKind(const QString& field, const QVariant& answer, const QString& what)
{
    // Throws error 13 naming the field, what the answer is not, and the answer quoted from its
    // toString text.
    throw value::Error(value::err::TypeMismatch,
        QStringLiteral("Die Antwort für %1 ist %2: %3").arg(field, what, quoted(answer.toString())));
}

[[noreturn]] void notOfKind(const DialogForm& form, const FormField& field, const QVariant& answer, const char* what)
{
    // An overload for a field of a form: it builds the name with fieldName and reads the
    // description as UTF-8, since callers pass German literals such as "keine der Möglichkeiten".
    notOfKind(fieldName(form, field), answer, QString::fromUtf8(what));
}

// The text with each lone surrogate (half of a character, which UTF-8 writes as "?") replaced by
// U+FFFD, so that no later step reads it as a wildcard or loses it.
QString validText(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

bool isNumber(const QVariant& v)
{
    // Only numeric types count; a numeric text such as "12" is not a number here and goes through
    // parsing instead.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

// True for true, "true", "ja", "wahr", 1, -1; false for false, "false", "nein", "falsch", 0.
std::optional<bool> truthOf(const QVariant& answer)
{
    // A real Bool is taken as is; any other answer is compared as trimmed lower-case text, so " JA
    // " is true, while 2 and 1.5 are neither.
    if (answer.typeId() == QMetaType::Bool)
        return answer.toBool();
    const QString t = answer.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("ja") || t == QLatin1String("wahr") || t == QLatin1String("1")
        || t == QLatin1String("-1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("nein") || t == QLatin1String("falsch")
        || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// A whole number outside a Long's range that a Double holds exactly; none for any other answer.
std::optional<double> beyondLong(const QVariant& answer)
{
    // A numeric answer converts directly, and a text goes through parseNumber after trimming.
    const std::optional<double> x
        = isNumber(answer) ? answer.toDouble() : value::parseNumber(answer.toString().trimmed());
    constexpr double exact = 9007199254740992.0; // 2^53
    // Refuses non-numbers, NaN, fractions and infinities, sizes above 2^53 where a Double skips
    // whole numbers, and anything inside the Long range that the Long path takes: 3000000000
    // passes, while 2147483647 and 2.5 do not.
    if (!x || *x != std::floor(*x) || std::fabs(*x) > exact || (*x >= -2147483648.0 && *x <= 2147483647.0))
        return std::nullopt;
    return x;
}

value::Variant convert(const DialogForm& form, const FormField& field, const QVariant& answer)
{
    // Blank means invalid, null, or a text of only spaces; a number 0 is never blank.
    const bool blank = !answer.isValid() || answer.isNull()
        || (answer.typeId() == QMetaType::QString && answer.toString().trimmed().isEmpty());
    // Other blank answers still go to their kind's conversion: a blank required Boolean fails as
    // "kein Wahrheitswert", and a blank required Text becomes an empty string.
    if (blank && (field.optional || field.kind == FieldKind::Date))
        return value::Variant::null();
    const QString text = answer.toString().trimmed();
    switch (field.kind) {
    // Text keeps the answer untrimmed, with lone surrogates replaced; trimming only served the
    // blank test.
    case FieldKind::Text: return value::Variant(blank ? QString() : validText(answer.toString()));
    case FieldKind::Integer:
        // Only a field marked wholeBeyondLong stores a whole number past the Long range, as a
        // Double; every other answer must fit a Long.
        if (field.wholeBeyondLong)
            if (const std::optional<double> x = beyondLong(answer))
                return value::Variant(*x);
        return value::Variant(DialogForm::wholeNumber(answer, fieldName(form, field)));
    case FieldKind::Number: {
        const std::optional<double> x = isNumber(answer) ? answer.toDouble() : value::parseNumber(text);
        // NaN is refused as no number, while an infinity passes the parse and is reported as an
        // overflow.
        if (!x || std::isnan(*x))
            notOfKind(form, field, answer, "keine Zahl");
        if (!std::isfinite(*x))
            DialogForm::overflow(answer, fieldName(form, field));
        return value::Variant(*x);
    }
    case FieldKind::Boolean: {
        const std::optional<bool> truth = truthOf(answer);
        if (!truth)
            notOfKind(form, field, answer, "kein Wahrheitswert");
        return value::Variant(*truth);
    }
    case FieldKind::Date: {
        // QDate and QDateTime answers skip text parsing; every other answer is read by parseDate
        // as trimmed text.
        if (answer.typeId() == QMetaType::QDate)
            return value::Variant(value::Date::fromQDate(answer.toDate()));
        if (answer.typeId() == QMetaType::QDateTime)
            return value::Variant(value::Date::fromQDateTime(answer.toDateTime()));
        const std::optional<value::Date> date = value::parseDate(text);
        if (!date)
            notOfKind(form, field, answer, "kein Datum");
        return value::Variant(*date);
    }
    case FieldKind::Amount: {
        // Any failure other than an overflow, an unreadable text for one, is reported as no amount
        // with the field named.
        try {
            return value::Variant(DialogForm::amount(answer, fieldName(form, field)));
        } catch (const value::Error& e) {
            if (e.number() == value::err::Overflow)
                throw;
            notOfKind(form, field, answer, "kein Betrag");
        }
    }
    // List, Search and Button answers are entered by their own functions, so convert yields a
    // default Variant for them.
    case FieldKind::List:
    case FieldKind::Search:
    case FieldKind::Button: break;
    case FieldKind::Choice:
        // The text a choice shows before any choice's value: in a list numbered "1".."n" over the
        // values 0..n-1, "5" is May, never June.
        for (const auto& [choice, label] : field.choices)
            if (label.compare(text, Qt::CaseInsensitive) == 0)
                return choice;
        // Next, the choice whose value prints exactly as the text: with values 1 to 3 labelled
        // "Jan" to "Mär", "2" finds the value 2; labels compare case-blind, values do not.
        for (const auto& [choice, label] : field.choices)
            if (value::CStr(choice) == text)
                return choice;
        notOfKind(form, field, answer, "keine der Möglichkeiten");
    }
    return value::Variant();
}

// A List's answer: keys to tick (a list or a text "Key1,Key3"), or an object of keys and ticks.
void answerList(DialogForm& form, const FormField& field, const QVariant& answer)
{
    // The name is copied because the ticks below run handlers that may change the form the field
    // reference points into.
    const QString name = field.name;
    // In the object form only the keys named change, in the map's sorted key order; an unknown key
    // throws at that key, and the ticks already made stay.
    if (answer.typeId() == QMetaType::QVariantMap) {
        const QVariantMap ticks = answer.toMap();
        for (auto it = ticks.begin(); it != ticks.end(); ++it) {
            const std::optional<bool> tick = truthOf(it.value());
            if (!tick)
                notOfKind(form, field, it.value(), "kein Wahrheitswert");
            form.tick(name, it.key(), *tick);
        }
        return;
    }
    QStringList keys;
    if (answer.typeId() == QMetaType::QVariantList || answer.typeId() == QMetaType::QStringList) {
        for (const QVariant& key : answer.toList())
            keys << key.toString().trimmed();
    } else {
        // A text is split at commas with empty parts dropped: "A,,B " gives A and B after
        // trimming.
        for (const QString& key : answer.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            keys << key.trimmed();
    }
    for (const QString& key : keys)
        form.ticked(name, key); // error 5 for an unknown key, before any tick changes
    // Ticks are set from a copy of the items, since an item handler may fill the list anew while
    // the loop runs; each item is ticked or cleared, case-blind against the keys.
    const QList<ListItem> items = field.items;
    for (const ListItem& item : items)
        form.tick(name, item.key, keys.contains(item.key, Qt::CaseInsensitive));
}

// A key of a Search answer: its code and shift state; Error 13 for a name not known.
std::pair<int, int> keyOf(const DialogForm& form, const FormField& field, const QVariant& name)
{
    static const QList<std::pair<const char*, std::pair<int, int>>> keys {{"Down", {40, 0}}, {"Up", {38, 0}},
        {"PgDn", {34, 0}}, {"PgUp", {33, 0}}, {"Enter", {13, 0}}, {"Esc", {27, 0}}, {"Ctrl+H", {72, 2}},
        {"Ctrl+Up", {38, 2}}};
    // The name is compared case-blind; Ctrl+Up is accepted besides the keys the header lists.
    for (const auto& [text, code] : keys)
        if (name.toString().compare(QString::fromLatin1(text), Qt::CaseInsensitive) == 0)
            return code;
    notOfKind(form, field, name, "keine bekannte Taste");
}

// A Search's answer: a text typed, or an object of "text", "row" and "keys".
void answerSearch(DialogForm& form, const FormField& field, const QVariant& answer)
{
    const QString name = field.name;
    // Any answer that is not an object is the typed text, entered whole through setValue, so
    // onChange runs as for typing.
    if (answer.typeId() != QMetaType::QVariantMap) {
        form.setValue(name, value::Variant(validText(answer.toString())));
        return;
    }
    const QVariantMap parts = answer.toMap();
    // Unknown parts are refused before anything is entered, so "rows" or "Text" (the part names
    // are case-sensitive) changes nothing.
    for (auto it = parts.begin(); it != parts.end(); ++it)
        if (it.key() != QLatin1String("text") && it.key() != QLatin1String("row") && it.key() != QLatin1String("keys"))
            notOfKind(form, field, it.key(), "kein Teil der Antwort (text, row, keys)");
    // Parts run text, then row, then keys, whatever the object's order, and the rows are read only
    // after the text is entered.
    if (parts.contains(QStringLiteral("text")))
        form.setValue(name, value::Variant(validText(parts.value(QStringLiteral("text")).toString())));
    if (parts.contains(QStringLiteral("row"))) {
        const QVariant row = parts.value(QStringLiteral("row"));
        // The rows are copied, since the setCurrent handler below may replace them.
        const QList<ListItem> rows = form.field(name).items;
        int index = -1;
        // A matching row text wins over an index, and of equal texts the last one wins: with rows
        // "10" and "20", a row of 20 picks the second row, not index 20.
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].text.compare(row.toString(), Qt::CaseInsensitive) == 0)
                index = int(i);
        if (index < 0 && isNumber(row))
            index = row.toInt();
        // Also refused while the rows are not shown, even for an index that lies within them.
        if (index < 0 || index >= rows.size() || !form.field(name).rowsShown)
            throw value::Error(value::err::InvalidProcedureCall,
                QStringLiteral("Die Liste %1.%2 zeigt keine Zeile %3.").arg(form.kind(), name, row.toString()));
        form.setCurrent(name, index);
    }
    // Keys run in the list's order, and a missing keys part presses nothing; the field is looked
    // up for each key, since handlers run between presses.
    for (const QVariant& key : parts.value(QStringLiteral("keys")).toList()) {
        const auto [code, shift] = keyOf(form, form.field(name), key);
        form.key(name, code, shift);
    }
}

} // namespace

void DialogForm::overflow(const QVariant& answer, const QString& field)
{
    // Error 6 with the field and the quoted answer, raised both by the checked conversions and by
    // conversionFailed.
    throw value::Error(value::err::Overflow,
        QStringLiteral("Überlauf im Feld %1: %2 liegt ausserhalb des erlaubten Bereichs. Geben Sie eine kleinere "
                       "Zahl ein.")
            .arg(field, quoted(answer.toString())));
}

void DialogForm::conversionFailed(const value::Error& error, const QString& name) const
{
    const FormField& f = field(name);
    const QString label = fieldName(*this, f);
    // A Null value is shown as empty text, so CStr is only ever called on a value that is not
    // Null.
    const QString shown = f.value.isNull() ? QString() : value::CStr(f.value);
    switch (error.number()) {
    // overflow never returns, so this case cannot fall into the next one.
    case value::err::Overflow: overflow(shown, label);
    case value::err::TypeMismatch:
        throw value::Error(value::err::TypeMismatch,
            QStringLiteral("Typen unverträglich im Feld %1: %2 passt hier nicht. Geben Sie einen anderen Wert ein.")
                .arg(label, quoted(shown)));
    case value::err::InvalidUseOfNull:
        throw value::Error(value::err::InvalidUseOfNull,
            QStringLiteral("Das Feld %1 ist leer. Geben Sie einen Wert ein.").arg(label));
    default: throw error;
    }
}

std::int32_t DialogForm::wholeNumber(const QVariant& answer, const QString& field)
{
    const std::optional<double> x
        = isNumber(answer) ? answer.toDouble() : value::parseNumber(answer.toString().trimmed());
    // Refuses no number, NaN and finite fractions, so "2.5" is error 13; a whole 3000000000
    // reaches CLng and comes back as error 6 naming the field.
    if (!x || std::isnan(*x) || (std::isfinite(*x) && *x != std::floor(*x)))
        notOfKind(field, answer, QStringLiteral("keine ganze Zahl"));
    try {
        return value::CLng(value::Variant(*x));
    } catch (const value::Error& e) {
        // Only CLng's overflow is reworded to name the field; other errors pass on as they came.
        if (e.number() == value::err::Overflow)
            overflow(answer, field);
        throw;
    }
}

value::Currency DialogForm::amount(const QVariant& answer, const QString& field)
{
    try {
        // A number goes through fromDouble; any other answer, a Bool or a date included, is read
        // as trimmed invariant text.
        if (isNumber(answer))
            return value::Currency::fromDouble(answer.toDouble());
        return value::Currency::fromInvariantString(answer.toString().trimmed());
    } catch (const value::Error& e) {
        if (e.number() == value::err::Overflow)
            overflow(answer, field);
        throw;
    }
}

bool DialogForm::answer(const QString& name, const QVariant& answer)
{
    FormField& f = field(name);
    switch (f.kind) {
    case FieldKind::Button: {
        // A false answer is accepted and clicks nothing; only a true one clicks, and it confirms
        // the form only for an accepting button.
        const std::optional<bool> press = truthOf(answer);
        if (!press)
            notOfKind(*this, f, answer, "kein Wahrheitswert");
        // accepts is read before the click, since the click's handler may change the form and
        // leave f dangling.
        const bool accepts = f.accepts;
        if (*press)
            click(f.name);
        return *press && accepts;
    }
    case FieldKind::List: answerList(*this, f, answer); return false;
    case FieldKind::Search: answerSearch(*this, f, answer); return false;
    case FieldKind::Choice: {
        const value::Variant v = convert(*this, f, answer);
        // A value that matches a disabled option is refused, as a user could not pick it; a Null
        // value skips this check.
        for (qsizetype i = 0; i < f.choices.size(); ++i)
            if (!v.isNull() && f.choices[i].first == v && !choiceEnabled(f, int(i)))
                throw value::Error(value::err::InvalidProcedureCall,
                    QStringLiteral("Die Möglichkeit \"%1\" von %2.%3 nimmt keine Eingabe an.")
                        .arg(f.choices[i].second, m_kind, f.name));
        setValue(f.name, v);
        return false;
    }
    // Text, Integer, Number, Boolean, Date and Amount fields are converted and set, so onChange
    // fires only when the value changes.
    default: setValue(f.name, convert(*this, f, answer)); return false;
    }
}

QVariant DialogForm::answerFor(const QVariantMap& values, const QString& name)
{
    // The first key in the map's sorted order that matches case-blind: with both "Amount" and
    // "amount" given, "Amount" wins, since capital letters sort first.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

QStringList DialogForm::entryOrder(const QVariantMap& values) const
{
    QStringList given;
    // Collects the fields the answer gives, in form order, each once and in the field's own
    // spelling; answer keys that name no field are dropped.
    for (const FormField& f : m_fields)
        for (auto it = values.begin(); it != values.end(); ++it)
            if (it.key().compare(f.name, Qt::CaseInsensitive) == 0) {
                given << f.name;
                break;
            }
    const auto isGiven = [&](const QString& name) { return given.contains(name, Qt::CaseInsensitive); };
    QList<QStringList> before;
    for (const QString& name : given) {
        QStringList needed;
        // enteredAfter sees the whole answer and names the fields that go first; a name the answer
        // does not give is ignored.
        if (const FormField& f = field(name); f.enteredAfter)
            for (const QString& other : f.enteredAfter(values))
                if (isGiven(other))
                    needed << other;
        before << needed;
    }
    QStringList order;
    QList<bool> done(given.size(), false);
    // Each round takes the first field in form order whose prerequisites are all entered: for A,
    // B, C given, where A names C, the order is B, C, A.
    while (order.size() < given.size()) {
        qsizetype next = -1;
        for (qsizetype i = 0; i < given.size() && next < 0; ++i) {
            bool ready = !done[i];
            for (const QString& other : before[i])
                ready = ready && order.contains(other, Qt::CaseInsensitive);
            if (ready)
                next = i;
        }
        if (next < 0) // a cycle: the rest in the form's order
            for (qsizetype i = 0; i < given.size(); ++i)
                if (!done[i])
                    next = next < 0 ? i : next;
        // Only one field leaves a cycle per round; the next round tries the ready rule again, so
        // fields that depend on that field still come after it.
        done[next] = true;
        order << given[next];
    }
    return order;
}

bool DialogForm::answers(const QVariantMap& values, const QString& name, const value::Variant& value) const
{
    const QVariant answer = answerFor(values, name);
    if (!answer.isValid())
        return false;
    try {
        // A failed conversion or an unknown field name means the answer does not give this value,
        // so the error becomes false instead of escaping.
        return convert(*this, field(name), answer) == value;
    } catch (const value::Error&) {
        return false;
    }
}

} // namespace ui
