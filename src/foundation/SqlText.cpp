/*
 * Builds Access SQL fragments as text: quoted literals, LIKE patterns taken literally, re-rendered
 * ID lists, "#mm/dd/yyyy#" dates and date conditions. Quoting and padding go through the
 * TextFunctions helpers, and both date-condition builders use SqlDate for every bound. Conversion
 * failures surface as value::Error.
 */
#include "foundation/SqlText.h"

#include "foundation/TextFunctions.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <QStringList>

namespace foundation {

QString StrQuote(const QString& text, const QString& quote)
{
    // Doubling every quote inside the text keeps it one literal: text O'Neil with quote "'" gives
    // 'O''Neil'. An empty quote leaves StrReplace nothing to find, so the text comes back
    // unchanged.
    return quote + StrReplace(text, quote, quote + quote) + quote;
}

QString SqlIdList(const QString& list)
{
    QStringList ids;
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QString id = item.trimmed();
        if (id.isEmpty())
            continue;
        bool ok = false;
        // The number is parsed and then written anew, so "+3" becomes "3" and "007" becomes "7".
        // Only digits and a minus sign reach the result.
        const qint64 number = id.toLongLong(&ok);
        if (!ok)
            throw value::Error(value::err::TypeMismatch, QStringLiteral("Ungültige Nummer: ") + id);
        ids << QString::number(number);
    }
    return ids.join(QLatin1Char(','));
}

QString LikeEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Putting a wildcard in brackets makes LIKE match it literally: "a*b" becomes "a[*]b". The
        // closing bracket has no special meaning on its own and passes through unchanged.
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            escaped += QLatin1Char('[') + c + QLatin1Char(']');
        else
            escaped += c;
    }
    return escaped;
}

QString SqlDate(const value::Variant& date)
{
    const value::Date d = value::CDate(date);
    // StrNumPad with an empty fill pads with "0". Month 3 and day 5 give "03" and "05", and a year
    // below 1000 gets leading zeros up to four digits.
    return QStringLiteral("#") + StrNumPad(d.month(), 2, {}) + QStringLiteral("/") + StrNumPad(d.day(), 2, {}) +
        QStringLiteral("/") + StrNumPad(d.year(), 4, {}) + QStringLiteral("#");
}

QString SqlDatePeriod(const QString& field, const value::Variant& from, const value::Variant& to)
{
    const bool hasFrom = value::IsDate(from);
    const bool hasTo = value::IsDate(to);
    // There is no check of order or equality between the bounds here; SqlDateRange adds those
    // checks.
    if (hasFrom && hasTo)
        return QStringLiteral("(") + field + QStringLiteral(" Between ") + SqlDate(from) + QStringLiteral(" AND ")
            + SqlDate(to) + QStringLiteral(")");
    if (hasFrom)
        return QStringLiteral("(") + field + QStringLiteral(" >= ") + SqlDate(from) + QStringLiteral(")");
    if (hasTo)
        return QStringLiteral("(") + field + QStringLiteral(" <= ") + SqlDate(to) + QStringLiteral(")");
    return {};
}

QString SqlDateRange(const QString& field, const value::Variant& from, const value::Variant& to)
{
    const bool hasFrom = value::IsDate(from);
    const bool hasTo = value::IsDate(to);
    if (hasFrom && hasTo) {
        const value::Date first = value::CDate(from);
        const value::Date last = value::CDate(to);
        // The comparison uses the full values, time of day included. Two bounds on the same day
        // with different times therefore fall through to BETWEEN or FALSE.
        if (last == first)
            return QStringLiteral("(") + field + QStringLiteral("=") + SqlDate(from) + QStringLiteral(")");
        // A literal FALSE keeps the surrounding WHERE clause valid while matching no row.
        if (last < first)
            return QStringLiteral("FALSE");
        return QStringLiteral("(") + field + QStringLiteral(" BETWEEN ") + SqlDate(from) + QStringLiteral(" AND ") +
            SqlDate(to) + QStringLiteral(")");
    }
    if (hasFrom)
        return QStringLiteral("(") + field + QStringLiteral(">=") + SqlDate(from) + QStringLiteral(")");
    if (hasTo)
        return QStringLiteral("(") + field + QStringLiteral("<=") + SqlDate(to) + QStringLiteral(")");
    return {};
}

}  // namespace foundation
