/*
 * Turns the two sides of the date-range criterion into dates. startDate and endDate map a side's
 * type, year and 0-based number to the first or last day of its period. The shown end-of-period or
 * end-of-year box can then move that date onto a period bound. RangeCompute combines the two sides
 * with counted periods through PeriodsAdd and then clamps both dates to the host's limits. An open
 * date stays open through every step, and QuickRangeApply turns a quick choice into the year and
 * 1-based number a setter takes.
 */
#include "selection/PeriodArithmetic.h"

#include "foundation/DateFunctions.h"

namespace selection {

namespace {

using value::Date;

const QString kDatum = QStringLiteral("Datum");
const QString kTag = QStringLiteral("Tag");
const QString kWoche = QStringLiteral("Woche");
const QString kMonat = QStringLiteral("Monat");
const QString kQuartal = QStringLiteral("Quartal");
const QString kSemester = QStringLiteral("Semester");
const QString kJahr = QStringLiteral("Jahr");

// A year outside 100 to 9999, such as the default 0, gives the side no date.
bool validYear(int year)
{
    return year >= 100 && year <= 9999;
}

// The month must be 1 to 12. For example, Quartal number 1 asks for month 3*1+1 = 4, which gives 1
// April.
OptionalDate firstOfMonth(int year, int month)
{
    if (!validYear(year) || month < 1 || month > 12)
        return std::nullopt;
    return Date::fromYmd(year, month, 1);
}

// The week is passed 1-based, and a Null from WeekStartOf becomes an open date.
OptionalDate weekStart(int year, int week)
{
    if (!validYear(year))
        return std::nullopt;
    const value::Variant v = foundation::WeekStartOf(year, week);
    return v.isNull() ? std::nullopt : OptionalDate(v.dateValue());
}

// Shifts go through QDate. Its addMonths keeps the day of month unless the target month is
// shorter, in which case it takes that month's last day.
Date addDays(Date d, int days)
{
    return Date::fromQDate(d.toQDate().addDays(days));
}

Date addMonths(Date d, int months)
{
    return Date::fromQDate(d.toQDate().addMonths(months));
}

// The first or last day of the period of the type that holds the date.
Date periodBound(Date d, const QString& type, bool last)
{
    if (type == kWoche)
        return last ? foundation::WeekEnd(d) : foundation::WeekStart(d);
    if (type == kMonat)
        return last ? foundation::MonthEnd(d) : foundation::MonthStart(d);
    if (type == kQuartal)
        return last ? foundation::QuarterEnd(d) : foundation::QuarterStart(d);
    if (type == kSemester)
        return last ? foundation::HalfYearEnd(d) : foundation::HalfYearStart(d);
    // Any other type, Jahr among them, falls through to the year bounds.
    return last ? foundation::YearEnd(d) : foundation::YearStart(d);
}

// These are the types that split a year into numbered periods, unlike Datum, Tag and Jahr.
bool isPeriodOfYear(const QString& type)
{
    return type == kWoche || type == kMonat || type == kQuartal || type == kSemester;
}

// The types a side can count in.
bool isCountType(const QString& type)
{
    // Datum is left out, so a counting start side of that type gets no date in RangeCompute.
    return type == kTag || type == kJahr || isPeriodOfYear(type);
}

// Datum and Tag take the picker's date without its time. The period types take the first day of
// period number+1, so Semester number 1 of 2024 gives month 6*1+1 = 7, which is 1 July 2024.
OptionalDate startDate(const DateSideInput& s)
{
    OptionalDate d;
    if (s.type == kDatum || s.type == kTag)
        return s.picked.datePart();
    if (s.type == kWoche)
        d = weekStart(s.year, s.number + 1);
    else if (s.type == kMonat)
        d = firstOfMonth(s.year, s.number + 1);
    else if (s.type == kQuartal)
        d = firstOfMonth(s.year, 3 * s.number + 1);
    else if (s.type == kSemester)
        d = firstOfMonth(s.year, 6 * s.number + 1);
    else if (s.type == kJahr)
        d = firstOfMonth(s.year, 1);
    if (!d)
        return d;
    // A shown box picks the bound: ticked moves the date to the period's last day, unticked keeps
    // its first day.
    if (isPeriodOfYear(s.type) && s.endShown)
        d = periodBound(*d, s.type, s.endChecked);
    else if (s.type == kJahr && s.yearEndShown)
        d = periodBound(*d, s.type, s.yearEndChecked);
    return d;
}

// Quarters and half-years start from their last month here. For example, Quartal number 2 gives
// month 3*2+3 = 9, and MonthEnd later turns that into 30 September.
OptionalDate endDate(const DateSideInput& s)
{
    OptionalDate d;
    if (s.type == kDatum || s.type == kTag)
        return s.picked.datePart();
    // A week's end is built from its start through WeekEnd, which is why the month-end step below
    // leaves Woche alone.
    if (s.type == kWoche) {
        d = weekStart(s.year, s.number + 1);
        if (d)
            d = foundation::WeekEnd(*d);
    } else if (s.type == kMonat) {
        d = firstOfMonth(s.year, s.number + 1);
    } else if (s.type == kQuartal) {
        d = firstOfMonth(s.year, 3 * s.number + 3);
    } else if (s.type == kSemester) {
        d = firstOfMonth(s.year, 6 * s.number + 6);
    } else if (s.type == kJahr) {
        d = firstOfMonth(s.year, 12);
    }
    if (!d)
        return d;
    // Every remaining type holds a first of month at this point, so MonthEnd moves it to that
    // month's last day.
    if (s.type != kWoche)
        d = foundation::MonthEnd(*d);
    // When its box is shown but unticked, the end is pulled back to the first day of its period.
    if (isPeriodOfYear(s.type) && s.endShown)
        d = periodBound(*d, s.type, s.endChecked);
    else if (s.type == kJahr && s.yearEndShown)
        d = periodBound(*d, s.type, s.yearEndChecked);
    return d;
}

}  // namespace

int PeriodCount(const QString& type)
{
    if (type == kWoche)
        return 53;
    if (type == kMonat)
        return 12;
    if (type == kQuartal)
        return 4;
    if (type == kSemester)
        return 2;
    return 0;
}

// Woche adds multiples of seven days, and a negative n goes back in time. Datum and unknown types
// return the date unchanged.
OptionalDate PeriodsAdd(OptionalDate date, const QString& type, int n)
{
    if (!date)
        return date;
    if (type == kTag)
        return addDays(*date, n);
    if (type == kWoche)
        return addDays(*date, 7 * n);
    if (type == kMonat)
        return addMonths(*date, n);
    if (type == kQuartal)
        return addMonths(*date, 3 * n);
    if (type == kSemester)
        return addMonths(*date, 6 * n);
    if (type == kJahr)
        return Date::fromQDate(date->toQDate().addYears(n));
    return date;
}

DateRangeResult RangeCompute(const DateSideInput& from, const DateSideInput& to, const DateLimits& limits)
{
    DateRangeResult r;
    // The start of modes 1 and 3 is computed first because end modes 2 and 4 count from it.
    if (from.mode == 1 || from.mode == 3) {
        r.exact = from.mode == 3;
        r.from = startDate(from);
    }
    if (to.mode == 1) {
        r.to = endDate(to);
    } else if (to.mode == 2 || to.mode == 4) {
        // Mode 2 counts forward from the start and then steps back one day, so the range holds
        // exactly count periods. For example, 1 March with 2 Monat gives 1 May minus a day, which
        // is 30 April.
        r.to = PeriodsAdd(r.from, to.type, to.count);
        if (r.to)
            r.to = addDays(*r.to, -1);
        // Mode 4 also moves the start back by the same count. Without a start date, both sides
        // stay open.
        if (to.mode == 4)
            r.from = PeriodsAdd(r.from, to.type, -to.count);
    }
    // A counting start is rebuilt from the end alone, as the day after end minus count periods.
    // For example, 30 April 2023 with 2 Monat gives 28 February, and one day later that is 1
    // March.
    if (from.mode == 2) {
        r.from.reset();
        if (r.to && isCountType(from.type)) {
            r.from = PeriodsAdd(r.to, from.type, -from.count);
            r.from = addDays(*r.from, 1);
        }
    }
    // Clamping comes before the exact check, so two dates pulled onto the same limit also count as
    // exact.
    r.from = DateClamp(r.from, limits);
    r.to = DateClamp(r.to, limits);
    // Equal dates mark the range exact. An Exakt start with different dates instead collapses the
    // end onto the start, even when the start is open.
    if (r.from && r.to && *r.from == *r.to)
        r.exact = true;
    else if (r.exact)
        r.to = r.from;
    // noRange is set only when both dates are open.
    r.noRange = !r.from && !r.to;
    return r;
}

// A date outside the limits moves onto the nearer limit, and an open limit leaves that side free.
OptionalDate DateClamp(OptionalDate date, const DateLimits& limits)
{
    if (!date)
        return date;
    if (limits.min && *date < *limits.min)
        date = limits.min;
    if (limits.max && *date > *limits.max)
        date = limits.max;
    return date;
}

// Unlike DateClamp, this never returns an open date: an open input starts from today.
Date DateDefault(OptionalDate date, const DateLimits& limits, Date today)
{
    Date d = date ? date->datePart() : today.datePart();
    if (limits.min && d < *limits.min)
        d = *limits.min;
    if (limits.max && d > *limits.max)
        d = *limits.max;
    return d;
}

Date PickerMinDate(const DateLimits& limits)
{
    return limits.min ? *limits.min : Date::fromYmd(1601, 1, 1);
}

Date PickerMaxDate(const DateLimits& limits)
{
    return limits.max ? *limits.max : Date::fromYmd(9999, 12, 31);
}

// The indices are 0-based to match a side's number. In May, Monat gives 4, Quartal gives (5-1)/3 =
// 1 and Semester gives 0.
std::optional<int> CurrentPeriodIndex(const QString& type, Date today)
{
    if (type == kWoche)
        return foundation::WeekNumber(today) - 1;
    if (type == kMonat)
        return today.month() - 1;
    if (type == kQuartal)
        return (today.month() - 1) / 3;
    if (type == kSemester)
        return (today.month() - 1) / 6;
    return std::nullopt;
}

int WeekYear(Date date)
{
    const int year = date.year();
    // Only early-January days can fall back a year. A late-December day keeps its calendar year
    // whatever its week number.
    return date.datePart() < foundation::WeekOneStart(year) ? year - 1 : year;
}

QuickSetter QuickRangeApply(const QString& range, int before, int number, Date today)
{
    const Date now = today.datePart();
    // shift is how many periods back the first period lies, with a number of 0 treated as one
    // period. For example, before 0 and number 3 give 1-0-3 = -2, meaning today's period and the
    // two before it; before 1 and number 1 give -1, the previous period.
    const int shift = (1 - before) - (number == 0 ? 1 : number);
    QuickSetter q;
    q.count = number;
    if (range == kTag) {
        q.kind = QuickSetter::Kind::Day;
        q.day = addDays(now, shift);
    } else if (range == kWoche) {
        const Date d = addDays(now, 7 * shift);
        q.kind = QuickSetter::Kind::Week;
        // The week number and year both come from the shifted day, so a week in early January can
        // be filed under the previous year.
        q.year = WeekYear(d);
        q.number = foundation::WeekNumber(d);
    } else if (range == kMonat) {
        const Date d = addMonths(now, shift);
        q.kind = QuickSetter::Kind::Month;
        q.year = d.year();
        q.number = d.month();
    } else if (range == kQuartal) {
        const Date d = addMonths(now, 3 * shift);
        q.kind = QuickSetter::Kind::Quarter;
        q.year = d.year();
        // Quarters and half-years are returned 1-based here, unlike CurrentPeriodIndex: August
        // gives (8-1)/3+1 = 3.
        q.number = (d.month() - 1) / 3 + 1;
    } else if (range == kSemester) {
        const Date d = addMonths(now, 6 * shift);
        q.kind = QuickSetter::Kind::Semester;
        q.year = d.year();
        q.number = (d.month() - 1) / 6 + 1;
    } else if (range == kJahr) {
        // Jahr sets only the year and leaves number at 0.
        const Date d = Date::fromQDate(now.toQDate().addYears(shift));
        q.kind = QuickSetter::Kind::Year;
        q.year = d.year();
    }
    return q;
}

}  // namespace selection
