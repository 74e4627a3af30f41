#pragma once
// The date arithmetic of the date-range criterion: the two dates that follow from the choices of its
// start and end side, the host's limits, the current period of a number list, and the translation
// of a quick choice into a setter. Pure functions of their inputs; an open side is std::nullopt.
//
// Period types: "Datum" (a picked date), "Tag", "Woche", "Monat", "Quartal", "Semester", "Jahr".

#include "value/Date.h"

#include <QString>
#include <optional>

namespace selection {

using OptionalDate = std::optional<value::Date>;

// One side of the criterion as the computation reads it.
struct DateSideInput {
    int mode = 0;  // start: 0 "(leer)", 1 "Datum", 2 "Anzahl", 3 "Exakt"; end: 0, 1, 2, 4 "Bereich"
    QString type;  // the chosen period type, or ""
    int year = 0;
    int number = 0;  // 0-based period number
    int count = 0;
    bool endShown = false;  // the end-of-period box
    bool endChecked = false;
    bool yearEndShown = false;  // the end-of-year box
    bool yearEndChecked = false;
    value::Date picked;  // the date picker's value
};

struct DateRangeResult {
    OptionalDate from;
    OptionalDate to;
    bool exact = false;
    bool noRange = true;
};

struct DateLimits {
    OptionalDate min;
    OptionalDate max;
};

// The entries of a period's number list: 53, 12, 4, 2; 0 for the other types.
int PeriodCount(const QString& type);
// The date plus n periods of the type ("Tag" days, "Woche" weeks, months, quarters, half-years,
// years; a day beyond a shorter month is cut back to its last day); other types add nothing.
OptionalDate PeriodsAdd(OptionalDate date, const QString& type, int n);
// The two dates of the criterion.
DateRangeResult RangeCompute(const DateSideInput& from, const DateSideInput& to, const DateLimits& limits);
// A date moved onto the limits; Null stays Null.
OptionalDate DateClamp(OptionalDate date, const DateLimits& limits);
// A date picker's starting value: today for Null, the date otherwise, without time, within the limits.
value::Date DateDefault(OptionalDate date, const DateLimits& limits, value::Date today);
// The limits handed to the date pickers: the host's, else 1 January 1601 and 31 December 9999.
value::Date PickerMinDate(const DateLimits& limits);
value::Date PickerMaxDate(const DateLimits& limits);
// The 0-based index of today's period in a number list ("Woche", "Monat", "Quartal", "Semester").
std::optional<int> CurrentPeriodIndex(const QString& type, value::Date today);
// The year a week number belongs to: a January day before the Monday of its year's week 1 lies in
// the previous year's last week.
int WeekYear(value::Date date);

// What a quick choice sets: SetDay(day, count), SetWeek/SetMonth/SetQuarter/SetSemester(year,
// number, count) or SetYear(year, count).
struct QuickSetter {
    enum class Kind { None, Day, Week, Month, Quarter, Semester, Year } kind = Kind::None;
    value::Date day;
    int year = 0;
    int number = 0;
    int count = 0;
};
// The quick choice (period kind, periods before the current one, number of periods; 0 = no end).
QuickSetter QuickRangeApply(const QString& range, int before, int number, value::Date today);

}  // namespace selection
