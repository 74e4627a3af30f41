#include "suite/dialogs/DialogForm.h"

#include "value/Conversions.h"
#include "value/Error.h"

#include <QDate>
#include <QDateTime>

namespace suite {

namespace {

[[noreturn]] void notOfKind(const DialogForm& form, const FormField& field, const QVariant& answer, const char* what)
{
    throw value::Error(value::err::TypeMismatch,
        QStringLiteral("Die Antwort für %1.%2 ist %3: '%4'")
            .arg(form.kind(), field.name, QString::fromUtf8(what), answer.toString()));
}

value::Variant convert(const DialogForm& form, const FormField& field, const QVariant& answer)
{
    const bool blank = !answer.isValid() || answer.isNull()
        || (answer.typeId() == QMetaType::QString && answer.toString().trimmed().isEmpty());
    if (blank && (field.optional || field.kind == FieldKind::Date))
        return value::Variant::null();
    const QString text = answer.toString().trimmed();
    switch (field.kind) {
    case FieldKind::Text: return value::Variant(blank ? QString() : answer.toString());
    case FieldKind::Integer: {
        bool ok = false;
        const int n = answer.typeId() == QMetaType::Double ? int(answer.toDouble()) : text.toInt(&ok);
        if (answer.typeId() != QMetaType::Double && !ok)
            notOfKind(form, field, answer, "keine ganze Zahl");
        return value::Variant(n);
    }
    case FieldKind::Number: {
        bool ok = false;
        const double x = answer.typeId() == QMetaType::QString ? text.toDouble(&ok) : answer.toDouble(&ok);
        if (!ok)
            notOfKind(form, field, answer, "keine Zahl");
        return value::Variant(x);
    }
    case FieldKind::Boolean: {
        if (answer.typeId() == QMetaType::Bool)
            return value::Variant(answer.toBool());
        const QString t = text.toLower();
        if (t == QLatin1String("true") || t == QLatin1String("ja") || t == QLatin1String("wahr")
            || t == QLatin1String("1") || t == QLatin1String("-1"))
            return value::Variant(true);
        if (t == QLatin1String("false") || t == QLatin1String("nein") || t == QLatin1String("falsch")
            || t == QLatin1String("0"))
            return value::Variant(false);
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
            if (answer.typeId() == QMetaType::Double || answer.typeId() == QMetaType::Int
                || answer.typeId() == QMetaType::LongLong)
                return value::Variant(value::Currency::fromDouble(answer.toDouble()));
            return value::Variant(value::Currency::fromInvariantString(text));
        } catch (const value::Error&) {
            notOfKind(form, field, answer, "kein Betrag");
        }
    }
    case FieldKind::Choice:
        for (const auto& [choice, label] : field.choices) {
            if (value::CStr(choice) == text || label.compare(text, Qt::CaseInsensitive) == 0)
                return choice;
        }
        notOfKind(form, field, answer, "keine der Möglichkeiten");
    }
    return value::Variant();
}

} // namespace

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
    return m_fields.last();
}

FormField* DialogForm::find(const QString& name)
{
    for (FormField& f : m_fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const FormField* DialogForm::find(const QString& name) const
{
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
    const_cast<value::Variant&>(this->value(name)) = value;
}

void DialogForm::answer(const QString& name, const QVariant& answer)
{
    FormField* field = find(name);
    if (!field)
        throw value::Error(
            value::err::InvalidProcedureCall, QStringLiteral("Der Dialog %1 hat kein Feld %2.").arg(m_kind, name));
    field->value = convert(*this, *field, answer);
}

QVariantMap DialogForm::values() const
{
    QVariantMap map;
    for (const FormField& f : m_fields)
        map.insert(f.name, toPlain(f.value));
    return map;
}

QVariant DialogForm::toPlain(const value::Variant& v)
{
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
