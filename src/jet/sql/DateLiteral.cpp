/*
 * Parses the text of a date literal into a value::Date. The literal is an optional date of three
 * numbers joined by "/" or "-", then an optional time, with blanks allowed around them.
 * dateAndTime reads the date and hands the rest to timeToEnd, shortening the third number until
 * the remainder reads as a time. parseDateLiteral then orders the numbers, applies the two-digit
 * year window and AM/PM, and checks ranges. Any failure, including a value::Error from building
 * the date, gives no value.
 */
#include "jet/sql/DateLiteral.h"

#include "value/Error.h"

#include <algorithm>
#include <optional>

namespace jet::sql {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of digits at `at`, its length.
qsizetype digitsAt(QStringView text, qsizetype at)
{
    qsizetype n = 0;
    while (at + n < text.size() && isDigit(text[at + n]))
        ++n;
    return n;
}

// The blanks of the literal: space, tab and the line and page breaks.
bool isBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

int numberOf(QStringView digits)
{
    // Callers pass at most four digits, so the sum cannot overflow.
    int value = 0;
    for (const QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

int windowYear(QStringView digits)
{
    const int y = numberOf(digits);
    if (digits.size() > 2)
        return y;
    // Only one- and two-digit years are windowed: "29" is 2029, "30" is 1930, while "029" stays
    // year 29.
    return y < 30 ? 2000 + y : 1900 + y;
}

struct Time {
    bool given = false;
    int hour = 0, minute = 0, second = 0;
    QStringView meridiem;
};

// "[h:nn[:ss][ ][AM|PM]]" and blanks to the end of the text, from `at`; nothing when the rest is
// anything else.
std::optional<Time> timeToEnd(QStringView text, qsizetype at)
{
    Time time;
    at = skipSpaces(text, at);
    const qsizetype hours = digitsAt(text, at);
    // Without 1 or 2 hour digits and a colon, no time is read and only blanks may follow. Blank
    // text therefore gives a Time whose given flag is false.
    if (hours >= 1 && hours <= 2 && at + hours < text.size() && text[at + hours] == u':') {
        const qsizetype minutesAt = at + hours + 1;
        const qsizetype minutes = digitsAt(text, minutesAt);
        if (minutes >= 1 && minutes <= 2) {
            time.given = true;
            time.hour = numberOf(text.sliced(at, hours));
            time.minute = numberOf(text.sliced(minutesAt, minutes));
            at = minutesAt + minutes;
            if (at < text.size() && text[at] == u':') {
                const qsizetype seconds = digitsAt(text, at + 1);
                // A second colon must be followed by one or two digits of seconds.
                if (seconds < 1 || seconds > 2)
                    return std::nullopt;
                time.second = numberOf(text.sliced(at + 1, seconds));
                at += 1 + seconds;
            }
            at = skipSpaces(text, at);
            // AM or PM may follow the time directly or after blanks, in any case.
            if (at + 1 < text.size() && QStringView(u"AaPp").contains(text[at])
                && (text[at + 1] == u'M' || text[at + 1] == u'm')) {
                time.meridiem = text.sliced(at, 2);
                at += 2;
            }
        }
    }
    // Anything but blanks left over rejects the whole rest.
    return skipSpaces(text, at) == text.size() ? std::optional<Time>(time) : std::nullopt;
}

struct DateParts {
    QStringView first, second, third; // the numbers in their order; empty: no date
};

// The date "n{1,4}S n{1,2}S n{1,4}" (S "/" or "-", the same twice) at `at` and the time after it.
// The third number gives back digits from its end while the rest is then a time ("3/5/2110:30"
// reads year 211 at 0:30), as a pattern match would.
std::optional<std::pair<DateParts, Time>> dateAndTime(QStringView text, qsizetype at)
{
    const qsizetype first = digitsAt(text, at);
    // The first number needs at least one byte after it for the separator.
    if (first < 1 || first > 4 || at + first >= text.size())
        return std::nullopt;
    const QChar separator = text[at + first];
    if (separator != u'/' && separator != u'-')
        return std::nullopt;
    const qsizetype secondAt = at + first + 1;
    const qsizetype second = digitsAt(text, secondAt);
    // The second separator must match the first, so "3/5-2020" fails.
    if (second < 1 || second > 2 || secondAt + second >= text.size() || text[secondAt + second] != separator)
        return std::nullopt;
    const qsizetype thirdAt = secondAt + second + 1;
    // The third number starts with up to four digits and gives back one at a time. "1/2/20201"
    // fails every try, because no tail of it ("1", "01", ...) reads as a time.
    for (qsizetype third = std::min<qsizetype>(digitsAt(text, thirdAt), 4); third >= 1; --third) {
        if (const auto time = timeToEnd(text, thirdAt + third))
            return std::make_pair(
                DateParts {text.sliced(at, first), text.sliced(secondAt, second), text.sliced(thirdAt, third)}, *time);
    }
    return std::nullopt;
}

} // namespace

std::optional<value::Date> parseDateLiteral(const QString& input)
{
    const QStringView text(input);
    const qsizetype start = skipSpaces(text, 0);
    DateParts date;
    Time time;
    // A date, with or without a time, is tried first, then a time alone.
    if (const auto both = dateAndTime(text, start)) {
        date = both->first;
        time = both->second;
    } else if (const auto alone = timeToEnd(text, start)) {
        time = *alone;
    } else {
        return std::nullopt;
    }
    // Blank text passes timeToEnd with no time given and is rejected here.
    if (date.first.isEmpty() && !time.given)
        return std::nullopt;
    try {
        int year = 0, month = 0, day = 0;
        if (!date.first.isEmpty()) {
            // A first number of three or four digits is a year, read as year-month-day, and the
            // day may then have only two digits: "2020-1-123" fails.
            if (date.first.size() > 2) {
                year = numberOf(date.first);
                month = numberOf(date.second);
                day = numberOf(date.third);
                if (date.third.size() > 2)
                    return std::nullopt;
            } else {
                // Otherwise the order is month/day/year. When the month exceeds 12 and the day
                // does not, they trade places, so "25/12/20" is 25 December 2020.
                month = numberOf(date.first);
                day = numberOf(date.second);
                year = windowYear(date.third);
                if (month > 12 && day <= 12)
                    std::swap(month, day);
            }
        }
        int hour = time.hour;
        if (time.given) {
            if (!time.meridiem.isEmpty()) {
                if (hour < 1 || hour > 12)
                    return std::nullopt;
                const bool pm = time.meridiem[0] == u'p' || time.meridiem[0] == u'P';
                // 12 AM becomes hour 0 and 12 PM stays 12; 1 PM becomes 13.
                hour = hour % 12 + (pm ? 12 : 0);
            }
            if (hour > 23 || time.minute > 59 || time.second > 59)
                return std::nullopt;
        }
        if (date.first.isEmpty())
            return value::Date((hour * 3600 + time.minute * 60 + time.second) / 86400.0);
        return value::Date::fromYmdHms(year, month, day, hour, time.minute, time.second);
    } catch (const value::Error&) {
        return std::nullopt;
    }
}

} // namespace jet::sql
