#include "value/Format.h"

#include "value/Conversions.h"

namespace value {

// Placeholder until the format engine lands: general texts only.
QString Format(const Variant& v, const QString& pattern, const Locale& locale)
{
    Q_UNUSED(pattern);
    Q_UNUSED(locale);
    if (v.isNull() || v.isEmpty())
        return QString();
    return CStr(v);
}

QString FormatCell(const Variant& v, const QString& numberFormat, const Locale& locale)
{
    return Format(v, numberFormat, locale);
}

}  // namespace value
