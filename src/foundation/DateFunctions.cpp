/*
 * Computes date stamps, week numbers, period bounds and German date texts on value::Date, mostly
 * by converting to and from QDate. Private helpers build calendar days as optional Dates, limited
 * to the years 100 to 9999. The (year, n) variants turn an empty result into Null, while the Date
 * variants pass it through required, which raises Error 5. Week numbering rests on WeekOneStart,
 * the Monday three days before a year's first Thursday.
 */
#include "foundation/DateFunctions.h"

#include "foundation/TextFunctions.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"

#include <optional>

namespace foundation {

namespace {

using value::Date;
using value::Variant;

// A calendar day as a Date; nullopt outside the platform's range.
std::optional<Date> civilDate(int year, int month, int day)
{
    // QDate accepts far wider years, so the 100..9999 bound is checked here. An impossible day
    // such as 30 February is left to isValid.
    if (year < 100 || year > 9999)
        return std::nullopt;
    const QDate d(year, month, day);
    if (!d.isValid())
        return std::nullopt;
    return Date::fromQDate(d);
}

Variant dateOrNull(const std::optional<Date>& d)
{
    return d ? Variant(*d) : Variant::null();
}

std::optional<Date> quarterStart(int year, int quarter)
{
    if (quarter < 1 || quarter > 4)
        return std::nullopt;
    // Quarter q starts in month 3q-2, so quarter 3 gives 1 July.
    return civilDate(year, 3 * quarter - 2, 1);
}

std::optional<Date> quarterEnd(int year, int quarter)
{
    // These are the last days of March, June, September and December. None depends on leap years,
    // so the table needs no year.
    static const int lastDay[] = {31, 30, 30, 31};
    if (quarter < 1 || quarter > 4)
        return std::nullopt;
    return civilDate(year, 3 * quarter, lastDay[quarter - 1]);
}

std::optional<Date> halfYearStart(int year, int half)
{
    if (half < 1 || half > 2)
        return std::nullopt;
    return civilDate(year, half == 1 ? 1 : 7, 1);
}

std::optional<Date> halfYearEnd(int year, int half)
{
    if (half < 1 || half > 2)
        return std::nullopt;
    return half == 1 ? civilDate(year, 6, 30) : civilDate(year, 12, 31);
}

// Raises Error 5 when a bound of a valid date leaves the platform's range.
Date required(const std::optional<Date>& d)
{
    if (!d)
        throw value::Error(value::err::InvalidProcedureCall);
    return *d;
}

}  // namespace

QString DateStamp(Date date)
{
    // Blanks keep the stamp at its 15-character width when there is no date.
    if (date.serial() == 0.0)
        return QString(15, u' ');
    return StrNumPad(date.year(), 4, {}) + StrNumPad(date.month(), 2, {}) + StrNumPad(date.day(), 2, {}) +
        QStringLiteral(" ") + StrNumPad(date.hour(), 2, {}) + StrNumPad(date.minute(), 2, {}) +
        StrNumPad(date.second(), 2, {});
}

QString DateStampDay(Date date)
{
    // The first 8 characters are the day part; Trim turns the 8 blanks of date 0 into "".
    return Trim(DateStamp(date).left(8));
}

Date WeekOneStart(int year)
{
    QDate day = required(civilDate(year, 1, 1)).toQDate();
    // The first Thursday falls on 1 to 7 January, and its Monday is 3 days earlier. For 2021
    // (Thursday 7 January), week 1 starts on 4 January.
    while (day.dayOfWeek() != Qt::Thursday)
        day = day.addDays(1);
    return Date::fromQDate(day.addDays(-3));
}

Date WeekOneStartOf(int year)
{
    return WeekOneStart(year);
}

int WeekOfYear(Date date)
{
    const QDate day = date.toQDate();
    const qint64 n = WeekOneStart(day.year()).toQDate().daysTo(day);
    if (n >= 0)
        return int(n / 7 + 1);
    // Days before this year's week 1 count from the previous year's. 1 January 2021 is 368 days
    // after 30 December 2019, giving 368/7 + 1 = 53.
    return int(WeekOneStart(day.year() - 1).toQDate().daysTo(day) / 7 + 1);
}

int WeekNumber(Date date)
{
    return WeekOfYear(date);
}

Variant WeekStartOf(int year, int week)
{
    // Checking the year first gives Null for an out-of-range year before WeekOneStartOf can raise.
    // The catch also turns an Error from building the start Date into Null.
    if (week < 1 || week > 53 || !civilDate(year, 1, 1))
        return Variant::null();
    try {
        return Variant(Date::fromQDate(WeekOneStartOf(year).toQDate().addDays(7 * (week - 1))));
    } catch (const value::Error&) {
        return Variant::null();
    }
}

Date WeekStart(Date date)
{
    const QDate day = date.toQDate();
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so stepping back dayOfWeek-1 days lands on
    // Monday; a Sunday steps back 6. Going through QDate drops the time of day.
    return Date::fromQDate(day.addDays(1 - day.dayOfWeek()));
}

Date WeekEnd(Date date)
{
    return Date::fromQDate(WeekStart(date).toQDate().addDays(6));
}

Date MonthStart(Date date)
{
    return required(civilDate(date.year(), date.month(), 1));
}

Date MonthEnd(Date date)
{
    // One month after the 1st, minus a day, gives the last day without a month-length table.
    // February 2024 gives 1 March minus 1, which is 29 February.
    return Date::fromQDate(MonthStart(date).toQDate().addMonths(1).addDays(-1));
}

Date QuarterStart(Date date)
{
    // Integer division maps months 1..12 to quarters 1..4: May gives 1 + 4/3 = 2.
    return required(quarterStart(date.year(), 1 + (date.month() - 1) / 3));
}

Date QuarterEnd(Date date)
{
    return required(quarterEnd(date.year(), 1 + (date.month() - 1) / 3));
}

Date HalfYearStart(Date date)
{
    // Months 1..6 give half 1, and months 7..12 give half 2.
    return required(halfYearStart(date.year(), 1 + (date.month() - 1) / 6));
}

Date HalfYearEnd(Date date)
{
    return required(halfYearEnd(date.year(), 1 + (date.month() - 1) / 6));
}

Date YearStart(Date date)
{
    return required(civilDate(date.year(), 1, 1));
}

Date YearEnd(Date date)
{
    return required(civilDate(date.year(), 12, 31));
}

Variant QuarterStartOf(int year, int quarter)
{
    return dateOrNull(quarterStart(year, quarter));
}

Variant QuarterEndOf(int year, int quarter)
{
    return dateOrNull(quarterEnd(year, quarter));
}

Variant HalfYearStartOf(int year, int half)
{
    return dateOrNull(halfYearStart(year, half));
}

Variant HalfYearEndOf(int year, int half)
{
    return dateOrNull(halfYearEnd(year, half));
}

QString DateFormat(const Variant& date, const QString& format)
{
    if (!value::IsDate(date))
        return {};
    const Date d = value::CDate(date);
    // A value that converts to serial 0 counts as no date, even when given as text.
    if (d.serial() == 0.0)
        return {};
    if (format.isEmpty())
        return date.isString() ? date.stringValue() : value::CStr(date);
    return value::Format(Variant(d), format);
}

QString DateShort(const Variant& date)
{
    return DateFormat(date, QStringLiteral("dd.mm.yy"));
}

QString DateLong(const Variant& date)
{
    return DateFormat(date, QStringLiteral("dd.mm.yyyy"));
}

QString DateRangeText(const Variant& from, const Variant& to)
{
    const bool hasFrom = value::IsDate(from);
    const bool hasTo = value::IsDate(to);
    if (hasFrom && hasTo) {
        const Date first = value::CDate(from);
        const Date last = value::CDate(to);
        // The full serial, time included, is compared. The same day at two times therefore gives
        // "Von" and "bis" with the same date twice.
        if (first < last)
            return QStringLiteral("Von ") + DateLong(from) + QStringLiteral(" bis ") + DateLong(to);
        if (first == last)
            return QStringLiteral("Am ") + DateLong(from);
        return QStringLiteral("Nie");
    }
    if (hasFrom)
        return QStringLiteral("Von ") + DateLong(from);
    if (hasTo)
        return QStringLiteral("Bis ") + DateLong(to);
    return {};
}

}  // namespace foundation
