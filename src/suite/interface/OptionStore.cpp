/*
 * Keeps typed values as text in the settings storage. Set writes the Variant's type name, a '>'
 * and the value's text, and Get splits at the first '>' to convert the text back by that name.
 */
#include "suite/interface/OptionStore.h"

#include "suite/interface/SettingsStorage.h"
#include "value/Error.h"

#include <QDateTime>

namespace suite {

value::Variant OptionStore::Get(const QString& section, const QString& key) const
{
    const QString stored = m_storage->read(section, key);
    // Set always writes at least the marker, so only a key never written reads as empty here.
    if (stored.isEmpty())
        return value::Variant();
    const qsizetype mark = stored.indexOf(QLatin1Char('>'));
    // Text without a marker is read whole as a string. For example, "Long>42" gives 42 and "abc"
    // gives "abc".
    const QString type = mark < 0 ? QStringLiteral("String") : stored.left(mark);
    const QString text = mark < 0 ? stored : stored.mid(mark + 1);
    if (type == QLatin1String("Boolean"))
        return value::Variant(text == QLatin1String("True"));
    if (type == QLatin1String("Integer"))
        return value::Variant::integer(std::int16_t(text.toInt()));
    if (type == QLatin1String("Long"))
        return value::Variant(text.toInt());
    if (type == QLatin1String("Double"))
        return value::Variant(text.toDouble());
    if (type == QLatin1String("Currency"))
        return value::Variant(value::Currency::fromInvariantString(text));
    if (type == QLatin1String("Date"))
        return value::Variant(value::Date::fromQDateTime(QDateTime::fromString(text, Qt::ISODate)));
    // Unknown type names fall back to the text after the marker.
    return value::Variant(text);
}

void OptionStore::Set(const QString& section, const QString& key, const value::Variant& v)
{
    QString text;
    switch (v.kind()) {
    case value::Variant::Kind::Boolean: text = v.boolValue() ? QStringLiteral("True") : QStringLiteral("False"); break;
    case value::Variant::Kind::Integer:
    case value::Variant::Kind::Long: text = QString::number(v.integralValue()); break;
    case value::Variant::Kind::Double: text = QString::number(v.floatValue(), 'g', 17); break;
    case value::Variant::Kind::Currency: text = v.currencyValue().toInvariantString(); break;
    case value::Variant::Kind::Date: text = v.dateValue().toQDateTime().toString(Qt::ISODate); break;
    case value::Variant::Kind::String: text = v.stringValue(); break;
    // Any other kind raises a type mismatch before anything is written.
    default: throw value::Error(value::err::TypeMismatch);
    }
    m_storage->write(section, key, v.typeName() + QLatin1Char('>') + text);
}

} // namespace suite
