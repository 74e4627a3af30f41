/*
 * Renders a Date by walking the tokens of one parsed format section and appending each token's
 * text, taking German month and weekday names from fixed tables. Day, month and year tokens read
 * the calendar date; hour, minute and second tokens read the rounded seconds of the day. Elapsed
 * tokens count from serial zero, and separators come from the given locale. The section's
 * twelveHour flag switches hours to 1 to 12, while AM/PM markers always look at the 24-hour hour.
 */
#include "value/DateFormatter.h"

#include <cmath>

namespace value {

namespace {

using Kind = FormatToken::Kind;

const char* const MonthNames[] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const char* const WeekdayNames[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                    "Donnerstag", "Freitag", "Samstag"};

// This pads but never truncates: padded(2026, 2) stays "2026".
QString padded(int value, int width) { return QString::number(value).rightJustified(width, '0'); }

QString monthText(int month, int count)
{
    const QString name = QString::fromUtf8(MonthNames[month - 1]);
    // For March: count 1 gives "3", 2 gives "03", 3 gives "Mär" and 4 gives "März". Any other
    // count gives the first letter, "M".
    switch (count) {
    case 1: return QString::number(month);
    case 2: return padded(month, 2);
    case 3: return name.left(3);
    case 4: return name;
    default: return name.left(1);
    }
}

QString dayText(const Date& date, int count)
{
    if (count <= 2)
        return padded(date.day(), count);
    const QString name = QString::fromUtf8(WeekdayNames[date.weekday() - 1]);
    return count == 3 ? name.left(2) : name;
}

// "AM/PM", "am/pm", "A/P", "a/p": the part before the slash before noon, the part after from noon.
QString amPmText(const QString& marker, int hour)
{
    const qsizetype slash = marker.indexOf('/');
    // Without a slash, indexOf gives -1. left(-1) and mid(0) both return the whole marker, so it
    // is written unchanged at any hour.
    return hour < 12 ? marker.left(slash) : marker.mid(slash + 1);
}

// Whole units of that many seconds since the zero serial (never negative in a sheet), the serial
// rounded to the second.
QString elapsedText(const Date& date, qint64 unitSeconds, int count)
{
    // The serial is rounded to whole seconds first. For 1.5 days that is 129600 seconds, which
    // gives 36 hours or 2160 minutes.
    const qint64 seconds = std::llround(date.serial() * 86400.0);
    return QString::number(seconds / unitSeconds).rightJustified(count, '0');
}

}  // namespace

QString formatDate(const FormatSection& section, Date date, const Locale& locale)
{
    QString text;
    for (const FormatToken& t : section.tokens) {
        switch (t.kind) {
        case Kind::Day: text += dayText(date, t.count); break;
        case Kind::Month: text += monthText(date.month(), t.count); break;
        // A count of 2 writes the last two digits, so 2026 gives "26". Any other count writes at
        // least four digits, so year 100 gives "0100".
        case Kind::Year: text += t.count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4); break;
        case Kind::Hour: {
            int hour = date.hour();
            if (section.twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            text += padded(hour, t.count);
            break;
        }
        case Kind::Minute: text += padded(date.minute(), t.count); break;
        case Kind::Second: text += padded(date.second(), t.count); break;
        case Kind::AmPm: text += amPmText(t.text, date.hour()); break;
        case Kind::ElapsedHour: text += elapsedText(date, 3600, t.count); break;
        case Kind::ElapsedMinute: text += elapsedText(date, 60, t.count); break;
        case Kind::ElapsedSecond: text += elapsedText(date, 1, t.count); break;
        case Kind::DateSeparator: text += locale.dateSeparator; break;
        case Kind::TimeSeparator: text += locale.timeSeparator; break;
        case Kind::Percent: text += '%'; break;
        case Kind::Text:
        // Text and General tokens write nothing. Every kind not named above copies its own token
        // text.
        case Kind::General: break;
        default: text += t.text;
        }
    }
    return text;
}

}  // namespace value
