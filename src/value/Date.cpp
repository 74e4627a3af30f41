/*
 * Converts between Date's day serial and Qt's calendar types, with serial 0 anchored at Julian day
 * 2415019, which is 1899-12-30. The truncated serial is the day number and the fraction's
 * magnitude is the time. A negative serial therefore holds its time away from zero: compose builds
 * serials that way, and secondsOfDay reads them back by absolute value. Constructors validate
 * through QDate and isValidSerial and raise Error 5 outside 0100-01-01 to 9999-12-31.
 */
#include "value/Date.h"

#include "value/Error.h"

#include <cmath>

namespace value {

namespace {

// Julian day number of 1899-12-30.
constexpr qint64 EpochJulianDay = 2415019;

// Whole seconds of the time part, rounded to the nearest second.
int secondsOfDay(double serial)
{
    // For -1.25 the day is -1 and the fraction is 0.25. That is 21600 seconds, which is 06:00.
    double frac = std::fabs(serial - std::trunc(serial));
    int secs = int(std::lround(frac * 86400.0));
    // Rounding a fraction just under a whole day can reach 86400. It is held at 23:59:59 so it
    // never spills into the next day.
    return secs >= 86400 ? 86399 : secs;
}

// Truncation is toward zero, so -1.25 belongs to day -1, not -2.
qint64 dayNumber(double serial) { return qint64(std::trunc(serial)); }

void checkRange(double serial)
{
    if (!Date::isValidSerial(serial))
        throw Error(err::InvalidProcedureCall);
}

// Serial of a day number and seconds of the day: the time is added away from zero for
// negative days, as the platform stores such dates.
double compose(qint64 days, int seconds)
{
    const double time = seconds / 86400.0;
    // Day -1 with 6 hours gives -1.25, not -0.75. Day 0 counts as non-negative.
    return days < 0 ? double(days) - time : double(days) + time;
}

}  // namespace

bool Date::isValidSerial(double serial)
{
    // The lower bound allows a time on the first day, which lies below MinSerial. The small upper
    // slack admits MaxSerial despite its rounded double value.
    return std::isfinite(serial) && serial >= MinSerial - 0.99999 && serial <= MaxSerial + 1e-9;
}

Date Date::fromYmd(int year, int month, int day)
{
    const QDate d(year, month, day);
    // QDate accepts years below 100, so the explicit year test enforces the range. isValid rejects
    // days such as 31 February.
    if (year < 100 || year > 9999 || !d.isValid())
        throw Error(err::InvalidProcedureCall);
    return fromQDate(d);
}

Date Date::fromYmdHms(int year, int month, int day, int hour, int minute, int second)
{
    const Date d = fromYmd(year, month, day);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw Error(err::InvalidProcedureCall);
    // Time parts do not roll over here; each must already lie in its clock range.
    return Date(compose(dayNumber(d.m_serial), hour * 3600 + minute * 60 + second));
}

Date Date::serial(int year, int month, int day)
{
    // Only years 0 to 99 are remapped. Negative years and years 100 to 9999 pass unchanged and are
    // checked below.
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    // Roll months over into years, then count days from the first of that month.
    long long y = year;
    long long m = month - 1;
    // This is floor division for negative month offsets. Month 0 gives m = -1, so y drops by one
    // ((11 + 1) / 12 = 1) and m becomes 11, which is December. Month 13 gives m = 12, so y rises
    // by one and m becomes 0, which is January.
    y += m >= 0 ? m / 12 : -((11 - m) / 12);
    m = ((m % 12) + 12) % 12;
    if (y < 100 || y > 9999)
        throw Error(err::InvalidProcedureCall);
    const QDate first(int(y), int(m) + 1, 1);
    // day is an offset from the first of the month. Day 0 is the last day of the previous month,
    // and day 32 runs into the next month.
    const double serial = double(first.toJulianDay() - EpochJulianDay) + double(day) - 1.0;
    // A large day offset can still leave the range even when the year passed.
    checkRange(serial);
    return Date(serial);
}

Date Date::timeSerial(int hour, int minute, int second)
{
    const long long total = (long long)hour * 3600 + (long long)minute * 60 + second;
    // There is no range check. TimeSerial(25, 0, 0) gives 90000 / 86400 ≈ 1.0417, a day and an
    // hour; negative totals give negative serials.
    return Date(double(total) / 86400.0);
}

Date Date::fromQDate(const QDate& date)
{
    if (!date.isValid())
        throw Error(err::InvalidProcedureCall);
    // 1899-12-31 gives serial 1.
    const double serial = double(date.toJulianDay() - EpochJulianDay);
    checkRange(serial);
    return Date(serial);
}

Date Date::fromQDateTime(const QDateTime& dateTime)
{
    const Date d = fromQDate(dateTime.date());
    const QTime t = dateTime.time();
    // Only whole seconds are carried over; the QTime's milliseconds are dropped.
    return Date(compose(dayNumber(d.m_serial), t.hour() * 3600 + t.minute() * 60 + t.second()));
}

QDate Date::toQDate() const
{
    checkRange(m_serial);
    // A time that rounds up to midnight stays on its day.
    return QDate::fromJulianDay(EpochJulianDay + dayNumber(m_serial));
}

QTime Date::toQTime() const
{
    const int secs = secondsOfDay(m_serial);
    // This uses the same rounded seconds as hour(), minute() and second(), so all of them agree.
    return QTime(secs / 3600, (secs / 60) % 60, secs % 60);
}

QDateTime Date::toQDateTime() const { return QDateTime(toQDate(), toQTime()); }

int Date::year() const { return toQDate().year(); }
int Date::month() const { return toQDate().month(); }
int Date::day() const { return toQDate().day(); }
int Date::hour() const { return secondsOfDay(m_serial) / 3600; }
int Date::minute() const { return (secondsOfDay(m_serial) / 60) % 60; }
int Date::second() const { return secondsOfDay(m_serial) % 60; }
// Qt numbers Monday 1 to Sunday 7. % 7 + 1 maps Sunday to 1, Monday to 2 and Saturday to 7.
int Date::weekday() const { return toQDate().dayOfWeek() % 7 + 1; }
Date Date::datePart() const { return Date(double(dayNumber(m_serial))); }
// A fraction that rounds to zero seconds, such as under half a second, counts as no time.
bool Date::hasTime() const { return secondsOfDay(m_serial) != 0; }

}  // namespace value
