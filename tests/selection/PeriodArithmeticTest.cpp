/*
 * Checks the date arithmetic behind the range selection against fixed dates, with no window
 * involved. RangeCompute turns a from-side and a to-side input into two optional dates plus exact
 * and noRange flags. DateClamp and DateDefault keep dates inside limits. The period helpers give
 * current indices, list lengths and quick-choice setters. Each test drives a table of cases
 * through one function and compares the results as formatted date text.
 */
#include "foundation/DateFunctions.h"
#include "selection/PeriodArithmetic.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace selection;
using value::Date;

namespace {

// Builds a date from year, month and day so the case tables stay short.
Date d(int y, int m, int day)
{
    return Date::fromYmd(y, m, day);
}

QString text(const OptionalDate& date)
{
    // Formats a set date as long date text and an empty one as "Null", so a failed expectation
    // prints both sides as readable dates.
    return date ? foundation::DateLong(value::Variant(*date)) : QStringLiteral("Null");
}

// Fills one side of the range input with defaults of year 2024, number 0 and count 1. The mode and
// type values are passed through as they stand, and RangeCompute gives them their meaning.
DateSideInput side(int mode, const QString& type, int year = 2024, int number = 0, int count = 1)
{
    DateSideInput s;
    s.mode = mode;
    s.type = type;
    s.year = year;
    s.number = number;
    s.count = count;
    return s;
}

}  // namespace

TEST(PeriodArithmetic, RangeCompute)
{
    struct Case {
        const char* name;
        DateSideInput from;
        DateSideInput to;
        QString expectedFrom;
        QString expectedTo;
        // Expected exact flag: true when both ends are the same day, whether through mode 3 or
        // through the same date picked on both sides; "count 0" gives two different days and is
        // not exact.
        bool exact;
    };
    // Each lambda takes a side by value and returns a changed copy, so a base side from side() can
    // be decorated inline in the table.
    auto withEnd = [](DateSideInput s, bool checked) {
        // The end box picks the first or the last day of the period: month number 1 of 2024 gives
        // 01.02.2024 unchecked and 29.02.2024 checked. Without the box, a Semester on the to side
        // still ends at 31.12.2024.
        s.endShown = true;
        s.endChecked = checked;
        return s;
    };
    auto picked = [](DateSideInput s, Date date) {
        s.picked = date;
        return s;
    };
    auto withYearEnd = [](DateSideInput s, bool checked) {
        s.yearEndShown = true;
        s.yearEndChecked = checked;
        return s;
    };
    // Worked cases: 31.01.2024 plus one month ends 28.02.2024; three days from 30.03 end on 01.04,
    // counting the start day; count 0 ends the day before the start. Two months back to 31.03
    // start on 01.02. Mode 4 on 10.04 spans 03.04 to 16.04. Week number 52 of 2023 rolls over to
    // 01.01.2024.
    const Case cases[] = {
        {"month start", withEnd(side(1, "Monat", 2024, 1), false), side(0, ""), "01.02.2024", "Null", false},
        {"month start, end checked", withEnd(side(1, "Monat", 2024, 1), true), side(0, ""), "29.02.2024", "Null", false},
        {"quarter end", side(0, ""), withEnd(side(1, "Quartal", 2024, 0), true), "Null", "31.03.2024", false},
        {"quarter end unchecked", side(0, ""), withEnd(side(1, "Quartal", 2024, 0), false), "Null", "01.01.2024", false},
        {"quarter end, box hidden", side(0, ""), side(1, "Semester", 2024, 1), "Null", "31.12.2024", false},
        {"end of week", side(0, ""), side(1, "Woche", 2024, 0), "Null", "07.01.2024", false},
        {"year end", side(0, ""), withYearEnd(side(1, "Jahr", 2023), true), "Null", "31.12.2023", false},
        {"year start box", withYearEnd(side(1, "Jahr", 2023), true), side(0, ""), "31.12.2023", "Null", false},
        {"plus one month", picked(side(1, "Datum"), d(2024, 1, 31)), side(2, "Monat", 0, 0, 1), "31.01.2024", "28.02.2024", false},
        {"week either side", picked(side(1, "Datum"), d(2024, 4, 10)), side(4, "Woche", 0, 0, 1), "03.04.2024", "16.04.2024", false},
        {"two months back", side(2, "Monat", 0, 0, 2), picked(side(1, "Datum"), d(2024, 3, 31)), "01.02.2024", "31.03.2024", false},
        {"counted back, open end", side(2, "Monat", 0, 0, 2), side(0, ""), "Null", "Null", false},
        {"count 0", picked(side(1, "Datum"), d(2024, 3, 5)), side(2, "Tag", 0, 0, 0), "05.03.2024", "04.03.2024", false},
        {"exact", picked(side(3, "Datum"), d(2024, 3, 5)), side(0, ""), "05.03.2024", "05.03.2024", true},
        {"equal by chance", picked(side(1, "Datum"), d(2024, 3, 5)), picked(side(1, "Datum"), d(2024, 3, 5)), "05.03.2024",
            "05.03.2024", true},
        {"week 53 of a 52-week year", withEnd(side(1, "Woche", 2023, 52), false), side(0, ""), "01.01.2024", "Null", false},
        {"year plus one from 29 February", picked(side(1, "Datum"), d(2024, 2, 29)), side(2, "Jahr", 0, 0, 1), "29.02.2024",
            "27.02.2025", false},
        {"three days", picked(side(1, "Tag"), d(2024, 3, 30)), side(2, "Tag", 0, 0, 3), "30.03.2024", "01.04.2024", false},
    };
    for (const Case& c : cases) {
        // Every case runs with default-constructed limits, so the second test covers clamping
        // separately.
        const DateRangeResult r = RangeCompute(c.from, c.to, DateLimits {});
        EXPECT_EQ(text(r.from), c.expectedFrom) << c.name;
        EXPECT_EQ(text(r.to), c.expectedTo) << c.name;
        EXPECT_EQ(r.exact, c.exact) << c.name;
        // noRange must hold exactly when both ends are null, as in the counted case with an open
        // end.
        EXPECT_EQ(r.noRange, !r.from && !r.to) << c.name;
    }
}

TEST(PeriodArithmetic, LimitsAndPickerDefaults)
{
    const DateLimits limits {d(2024, 1, 1), d(2024, 12, 31)};
    EXPECT_EQ(text(DateClamp(d(2023, 11, 1), limits)), "01.01.2024");
    EXPECT_EQ(text(DateClamp(d(2025, 1, 1), limits)), "31.12.2024");
    // A null date stays null whatever the limits are.
    EXPECT_FALSE(DateClamp(std::nullopt, limits));
    DateSideInput from = side(1, "Datum");
    from.picked = d(2023, 11, 1);
    // RangeCompute clamps a picked date as well: 01.11.2023 under these limits comes out as
    // 01.01.2024.
    EXPECT_EQ(text(RangeCompute(from, side(0, ""), limits).from), "01.01.2024");

    // With no date and no limits, DateDefault returns the given today with its time dropped, so
    // 15.05.2024 09:00 gives 15.05.2024. With limits, a today past the maximum falls back to
    // 31.12.2024.
    EXPECT_EQ(DateDefault(std::nullopt, DateLimits {}, Date::fromYmdHms(2024, 5, 15, 9, 0, 0)), d(2024, 5, 15));
    EXPECT_EQ(DateDefault(std::nullopt, limits, d(2026, 5, 15)), d(2024, 12, 31));
    // Without limits the picker spans 01.01.1601 to 31.12.9999.
    EXPECT_EQ(PickerMinDate(DateLimits {}), d(1601, 1, 1));
    EXPECT_EQ(PickerMaxDate(DateLimits {}), d(9999, 12, 31));
}

TEST(PeriodArithmetic, CurrentPeriodAndNumberLists)
{
    struct Case {
        const char* type;
        Date today;
        int index;
    };
    // Indices are zero-based: 15.08 is in the third quarter, index 2. The week of 01.01.2024 is
    // index 0, and 30.12.2024 is index 52.
    const Case cases[] = {
        {"Quartal", d(2024, 8, 15), 2}, {"Quartal", d(2024, 12, 1), 3}, {"Semester", d(2024, 6, 30), 0},
        {"Semester", d(2024, 12, 1), 1}, {"Monat", d(2024, 5, 15), 4}, {"Woche", d(2024, 1, 1), 0},
        {"Woche", d(2024, 12, 30), 52},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrentPeriodIndex(QString::fromUtf8(c.type), c.today), c.index) << c.type;
    // Jahr has no index within a year, so the optional result is empty.
    EXPECT_FALSE(CurrentPeriodIndex(QStringLiteral("Jahr"), d(2024, 5, 1)));
    // The week list holds 53 entries so a 53-week year fits; Tag has no list at all.
    EXPECT_EQ(PeriodCount(QStringLiteral("Woche")), 53);
    EXPECT_EQ(PeriodCount(QStringLiteral("Semester")), 2);
    EXPECT_EQ(PeriodCount(QStringLiteral("Tag")), 0);
}

TEST(PeriodArithmetic, QuickChoices)
{
    using K = QuickSetter::Kind;
    struct Case {
        const char* range;
        int before;
        int number;
        Date today;
        K kind;
        int year;
        int periodNumber;
        Date day;
    };
    // Here period numbers are one-based: on 15.05.2024, before 0 gives month 5 and before 1 gives
    // month 4. Tag with number 7 starts on 09.05.2024, which makes seven days ending today.
    const Case cases[] = {
        {"Monat", 1, 1, d(2024, 5, 15), K::Month, 2024, 4, {}},
        {"Monat", 0, 1, d(2024, 5, 15), K::Month, 2024, 5, {}},
        {"Monat", 2, 0, d(2024, 5, 15), K::Month, 2024, 3, {}},
        {"Quartal", 0, 1, d(2024, 12, 15), K::Quarter, 2024, 4, {}},
        {"Quartal", 0, 1, d(2024, 3, 15), K::Quarter, 2024, 1, {}},
        {"Semester", 0, 1, d(2024, 6, 30), K::Semester, 2024, 1, {}},
        {"Semester", 0, 1, d(2024, 12, 1), K::Semester, 2024, 2, {}},
        {"Jahr", 1, 2, d(2024, 6, 30), K::Year, 2022, 0, {}},
        {"Tag", 0, 7, d(2024, 5, 15), K::Day, 0, 0, d(2024, 5, 9)},
        {"Woche", 0, 1, d(2024, 5, 15), K::Week, 2024, 20, {}},
        // Around New Year the week-based year goes with the week number.
        {"Woche", 0, 1, d(2021, 1, 1), K::Week, 2020, 53, {}},
        {"Woche", 1, 1, d(2027, 1, 8), K::Week, 2026, 53, {}},
        {"Woche", 0, 1, d(2024, 12, 31), K::Week, 2024, 53, {}},
        {"sonst", 0, 1, d(2024, 12, 31), K::None, 0, 0, {}},
    };
    for (const Case& c : cases) {
        const QuickSetter q = QuickRangeApply(QString::fromUtf8(c.range), c.before, c.number, c.today);
        EXPECT_EQ(q.kind, c.kind) << c.range;
        // A Day choice carries a date instead of year and number. None carries neither, so only
        // its kind and count are checked.
        if (c.kind == K::Day) {
            EXPECT_EQ(q.day, c.day) << c.range;
        } else if (c.kind != K::None) {
            EXPECT_EQ(q.year, c.year) << c.range << c.before;
            EXPECT_EQ(q.number, c.periodNumber) << c.range << c.before;
        }
        // count echoes the requested number for every kind, None included.
        EXPECT_EQ(q.count, c.number);
    }
    // The week chosen is the week that holds the day.
    const QuickSetter q = QuickRangeApply(QStringLiteral("Woche"), 0, 1, d(2021, 1, 1));
    // Turns the returned week-based year and number back into a date: week 53 of 2020 starts on
    // 28.12.2020, so 01.01.2021 lies inside it.
    EXPECT_EQ(foundation::WeekStartOf(q.year, q.number).dateValue(), d(2020, 12, 28));
}
