#pragma once
// Date stamps, week numbers, period bounds and the German date texts of titles and selections.
//
// Dates are the platform's day counts (value::Date); date 0 stands for "no date" in stamps and texts.
// An "optional date" is a Variant that counts as a date when it holds a Date or a text that reads as
// one under the current locale; Missing, Null, Empty and numbers are no date.
// Weeks run from Monday to Sunday; week 1 of a year holds its first Thursday. Late-December days on or
// after the next year's week 1 keep counting (week 53), so WeekOfYear pairs with WeekStartOf.
// The bounds by (year, n) give a Date, or Null for a number outside its range or a year outside
// 100..9999; they never fail. Functions taking a Date raise Error 5 when a result leaves 100..9999.

#include "value/Variant.h"

#include <QString>

namespace foundation {

// "yyyymmdd hhnnss" (hours 0 to 23), zero-padded; 15 blanks for date 0.
QString DateStamp(value::Date date);
// "yyyymmdd", or "" for date 0.
QString DateStampDay(value::Date date);

// The Monday of week 1 of the year (29 December of the year before to 4 January).
value::Date WeekOneStart(int year);
value::Date WeekOneStartOf(int year);
// 1 to 53: whole weeks since WeekOneStart of the date's year, plus 1; dates before it count from the
// previous year's week 1 (1 January 2021 is week 53).
int WeekOfYear(value::Date date);
int WeekNumber(value::Date date);
// WeekOneStartOf(year) + 7 * (week - 1) days for week 1 to 53; Null otherwise.
value::Variant WeekStartOf(int year, int week);
// The Monday on or before the date, without time of day; WeekEnd is that Monday plus 6 days.
value::Date WeekStart(value::Date date);
value::Date WeekEnd(value::Date date);

// Period bounds of the date's month, quarter, half-year and year, without time of day.
value::Date MonthStart(value::Date date);
value::Date MonthEnd(value::Date date);
value::Date QuarterStart(value::Date date);
value::Date QuarterEnd(value::Date date);
value::Date HalfYearStart(value::Date date);
value::Date HalfYearEnd(value::Date date);
value::Date YearStart(value::Date date);
value::Date YearEnd(value::Date date);
// Quarters 1 to 4 and halves 1 to 2 of a year; Null for any other number.
value::Variant QuarterStartOf(int year, int quarter);
value::Variant QuarterEndOf(int year, int quarter);
value::Variant HalfYearStartOf(int year, int half);
value::Variant HalfYearEndOf(int year, int half);

// "" for no date or date 0; the standard text (short date, with the time when there is one; a text
// unchanged) for an empty format; otherwise the date formatted with the pattern ("dd.mm.yyyy").
// Never fails.
QString DateFormat(const value::Variant& date, const QString& format);
// DateFormat with "dd.mm.yy" and "dd.mm.yyyy".
QString DateShort(const value::Variant& date = value::Variant::missing());
QString DateLong(const value::Variant& date = value::Variant::missing());
// "Von <from> bis <to>", "Am <from>" (equal), "Nie" (To before From), "Von <from>", "Bis <to>" or "",
// the dates written by DateLong and compared with their time of day.
QString DateRangeText(
    const value::Variant& from = value::Variant::missing(), const value::Variant& to = value::Variant::missing());

}  // namespace foundation
