#include "jet/sql/DateLiteral.h"

#include "value/Error.h"

#include <QRegularExpression>

namespace jet::sql {

namespace {

int windowYear(const QString& digits)
{
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

} // namespace

std::optional<value::Date> parseDateLiteral(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:(\\d{1,4})([/\\-])(\\d{1,2})\\2(\\d{1,4}))?\\s*"
                       "(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(5) == 0))
        return std::nullopt;
    try {
        int year = 0, month = 0, day = 0;
        if (m.capturedLength(1) > 0) {
            if (m.capturedLength(1) > 2) {
                year = m.captured(1).toInt();
                month = m.captured(3).toInt();
                day = m.captured(4).toInt();
                if (m.capturedLength(4) > 2)
                    return std::nullopt;
            } else {
                if (m.capturedLength(3) > 2)
                    return std::nullopt;
                month = m.captured(1).toInt();
                day = m.captured(3).toInt();
                year = windowYear(m.captured(4));
                if (month > 12 && day <= 12)
                    std::swap(month, day);
            }
        }
        int hour = 0, minute = 0, second = 0;
        if (m.capturedLength(5) > 0) {
            hour = m.captured(5).toInt();
            minute = m.captured(6).toInt();
            second = m.capturedLength(7) > 0 ? m.captured(7).toInt() : 0;
            if (m.capturedLength(8) > 0) {
                if (hour < 1 || hour > 12)
                    return std::nullopt;
                const bool pm = m.captured(8).startsWith(u'p', Qt::CaseInsensitive);
                hour = hour % 12 + (pm ? 12 : 0);
            }
            if (hour > 23 || minute > 59 || second > 59)
                return std::nullopt;
        }
        if (m.capturedLength(1) == 0)
            return value::Date((hour * 3600 + minute * 60 + second) / 86400.0);
        return value::Date::fromYmdHms(year, month, day, hour, minute, second);
    } catch (const value::Error&) {
        return std::nullopt;
    }
}

} // namespace jet::sql
