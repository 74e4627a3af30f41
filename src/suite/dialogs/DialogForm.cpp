/*
 * Turns the raw answers a form receives into typed values of each field's kind, and back into
 * plain Qt values for the caller. answer finds a field by name, ignoring case, and stores what
 * convert returns. convert treats a blank answer as Null for optional and date fields; otherwise
 * it dispatches on the field kind, using wholeNumber and amount, which reword the value library's
 * overflow errors into one message naming the field. A rejected answer throws a type-mismatch or
 * overflow error. values and toPlain go the other way.
 */
#include "suite/dialogs/DialogForm.h"

#include "value/Conversions.h"
#include "value/Error.h"

#include <QDate>
#include <cmath>
#include <optional>
#include <QDateTime>

namespace suite {

namespace {

// The field as messages name it: its label, then the form kind and field name in parentheses.
QString fieldName(const DialogForm& form, const FormField& field)
{
    return QStringLiteral("%1 (%2.%3)").arg(field.label, form.kind(), field.name);
}

[[noreturn]] void notOfKind(const QString& field, const QVariant& answer, const QString& what)
{
    throw value::Error(
        value::err::TypeMismatch, QStringLiteral("Die Antwort für %1 ist %2: '%3'").arg(field, what, answer.toString()));
}

[[noreturn]] void notOfKind(const DialogForm& form, const FormField& field, const QVariant& answer, const char* what)
{
    notOfKind(fieldName(form, field), answer, QString::fromUtf8(what));
}

// The text with each lone surrogate (half of a character, which UTF-8 writes as "?") replaced by
// U+FFFD, so that no later step reads it as a wildcard or loses it.
QString validText(QString text)
{
    // A valid high/low pair is stepped over as a whole. A high half at the end, a high half
    // without a low one after it, and any stray low half are each replaced.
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

value::Variant convert(const DialogForm& form, const FormField& field, const QVariant& answer)
{
    // Blank means invalid, null, or a string of only whitespace; a number or bool answer is never
    // blank.
    const bool blank = !answer.isValid() || answer.isNull()
        || (answer.typeId() == QMetaType::QString && answer.toString().trimmed().isEmpty());
    // A blank date is Null even when the field is not optional. Other blank fields that are not
    // optional go on to their kind's conversion, where Text yields an empty string.
    if (blank && (field.optional || field.kind == FieldKind::Date))
        return value::Variant::null();
    const QString text = answer.toString().trimmed();
    switch (field.kind) {
    // Text keeps the untrimmed answer; only the blank test trims.
    case FieldKind::Text: return value::Variant(blank ? QString() : validText(answer.toString()));
    case FieldKind::Integer: return value::Variant(DialogForm::wholeNumber(answer, fieldName(form, field)));
    case FieldKind::Number: {
        // A numeric answer is taken as it is, any other is parsed from its trimmed text. NaN
        // counts as no number, an infinity as overflow.
        const std::optional<double> x = isNumber(answer) ? answer.toDouble() : value::parseNumber(text);
        if (!x || std::isnan(*x))
            notOfKind(form, field, answer, "keine Zahl");
        if (!std::isfinite(*x))
            DialogForm::overflow(answer, fieldName(form, field));
        return value::Variant(*x);
    }
    case FieldKind::Boolean: {
        if (answer.typeId() == QMetaType::Bool)
            return value::Variant(answer.toBool());
        // Words are compared lower-cased, so "Ja" and "WAHR" are accepted; "-1" counts as true, as
        // "1" does.
        const QString t = text.toLower();
        if (t == QLatin1String("true") || t == QLatin1String("ja") || t == QLatin1String("wahr")
            || t == QLatin1String("1") || t == QLatin1String("-1"))
            return value::Variant(true);
        if (t == QLatin1String("false") || t == QLatin1String("nein") || t == QLatin1String("falsch")
            || t == QLatin1String("0"))
            return value::Variant(false);
        // notOfKind never returns, so this case cannot run into the next one.
        notOfKind(form, field, answer, "kein Wahrheitswert");
    }
    case FieldKind::Date: {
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
        try {
            return value::Variant(DialogForm::amount(answer, fieldName(form, field)));
        } catch (const value::Error& e) {
            // Overflow passes through with its own message. Any other failure of amount becomes
            // the "kein Betrag" mismatch.
            if (e.number() == value::err::Overflow)
                throw;
            notOfKind(form, field, answer, "kein Betrag");
        }
    }
    case FieldKind::Choice:
        for (const auto& [choice, label] : field.choices) {
            // A choice matches by its value as text, exactly, or by its label ignoring case; with
            // {1, "Datum"}, both "1" and "datum" give 1. The first match in list order wins.
            if (value::CStr(choice) == text || label.compare(text, Qt::CaseInsensitive) == 0)
                return choice;
        }
        notOfKind(form, field, answer, "keine der Möglichkeiten");
    }
    return value::Variant();
}

} // namespace

void DialogForm::overflow(const QVariant& answer, const QString& field)
{
    throw value::Error(value::err::Overflow,
        QStringLiteral("Überlauf im Feld %1: '%2' liegt ausserhalb des erlaubten Bereichs. Geben Sie eine kleinere "
                       "Zahl ein.")
            .arg(field, answer.toString()));
}

std::int32_t DialogForm::wholeNumber(const QVariant& answer, const QString& field)
{
    const std::optional<double> x = isNumber(answer) ? answer.toDouble() : value::parseNumber(answer.toString().trimmed());
    // A finite value with a fraction, such as 2.5, is refused here. Infinities are left to CLng.
    // An Overflow that CLng throws, for example for 3e9, which is beyond the 32-bit range, is
    // rethrown with the field's message.
    if (!x || std::isnan(*x) || (std::isfinite(*x) && *x != std::floor(*x)))
        notOfKind(field, answer, QStringLiteral("keine ganze Zahl"));
    try {
        return value::CLng(value::Variant(*x));
    } catch (const value::Error& e) {
        if (e.number() == value::err::Overflow)
            overflow(answer, field);
        throw;
    }
}

value::Currency DialogForm::amount(const QVariant& answer, const QString& field)
{
    try {
        // A numeric answer goes through fromDouble, text through the invariant-format parser. Only
        // an Overflow from either one is reworded; other errors reach the caller unchanged.
        if (isNumber(answer))
            return value::Currency::fromDouble(answer.toDouble());
        return value::Currency::fromInvariantString(answer.toString().trimmed());
    } catch (const value::Error& e) {
        if (e.number() == value::err::Overflow)
            overflow(answer, field);
        throw;
    }
}

// Date and Choice have no neutral value, so they start as Null.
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
    }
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
    // The callers shown here finish with the returned reference before the next add, since
    // appending to m_fields may move its elements.
    return m_fields.last();
}

FormField* DialogForm::find(const QString& name)
{
    // Names match ignoring case, and the first field added under a name shadows any later
    // duplicate.
    for (FormField& f : m_fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const FormField* DialogForm::find(const QString& name) const
{
    // The non-const find changes nothing, so the cast only reuses its lookup.
    return const_cast<DialogForm*>(this)->find(name);
}

const value::Variant& DialogForm::value(const QString& name) const
{
    const FormField* field = find(name);
    if (!field)
        throw value::Error(
            value::err::InvalidProcedureCall, QStringLiteral("Der Dialog %1 hat kein Feld %2.").arg(m_kind, name));
    return field->value;
}

void DialogForm::setValue(const QString& name, const value::Variant& value)
{
    // value throws for an unknown name, so setValue never adds a field; the cast writes through
    // the reference it returns.
    const_cast<value::Variant&>(this->value(name)) = value;
}

void DialogForm::answer(const QString& name, const QVariant& answer)
{
    FormField* field = find(name);
    if (!field)
        throw value::Error(
            value::err::InvalidProcedureCall, QStringLiteral("Der Dialog %1 hat kein Feld %2.").arg(m_kind, name));
    // If convert throws, the field keeps its previous value.
    field->value = convert(*this, *field, answer);
}

QVariantMap DialogForm::values() const
{
    QVariantMap map;
    // Keys are the field names as added. QVariantMap sorts them, and a later field with the same
    // exact name replaces an earlier one.
    for (const FormField& f : m_fields)
        map.insert(f.name, toPlain(f.value));
    return map;
}

QVariant DialogForm::toPlain(const value::Variant& v)
{
    // Currency becomes its invariant text and Date becomes yyyy-MM-dd, so neither depends on the
    // locale. Null, Empty and other kinds become an invalid QVariant.
    switch (v.kind()) {
    case value::Variant::Kind::Boolean: return v.boolValue();
    case value::Variant::Kind::Byte:
    case value::Variant::Kind::Integer:
    case value::Variant::Kind::Long: return v.integralValue();
    case value::Variant::Kind::Single:
    case value::Variant::Kind::Double: return v.floatValue();
    case value::Variant::Kind::Currency: return v.currencyValue().toInvariantString();
    case value::Variant::Kind::Date: return v.dateValue().toQDate().toString(Qt::ISODate);
    case value::Variant::Kind::String: return v.stringValue();
    default: return QVariant();
    }
}

} // namespace suite
