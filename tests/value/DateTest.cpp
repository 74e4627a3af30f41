/*
 * Pins Date as a day serial counted from 1899-12-30, with the time as a fraction of a day. It
 * covers years 100 to 9999, month and day rollover in Date::serial, and the errors for dates it
 * cannot hold.
 */
#include "value/Conversions.h"
#include "value/Date.h"
#include "value/Error.h"

#include <gtest/gtest.h>

using namespace value;

TEST(Date, SerialsAroundTheEpoch)
{
    struct Case {
        int y, m, d;
        double serial;
    };
    // 1900-03-01 at serial 61 shows that no 29 February 1900 is counted between the epoch and
    // March.
    const Case cases[] = {
        {1899, 12, 30, 0},      {1899, 12, 31, 1},      {1899, 12, 29, -1},    {1900, 1, 1, 2},
        {1900, 3, 1, 61},       {2026, 12, 14, 46370},  {100, 1, 1, -657434},  {9999, 12, 31, 2958465},
        {999, 12, 31, -328717}, {1000, 1, 1, -328716},  {1582, 10, 15, -115858},
    };
    for (const Case& c : cases) {
        const Date d = Date::fromYmd(c.y, c.m, c.d);
        EXPECT_DOUBLE_EQ(d.serial(), c.serial) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.year(), c.y);
        EXPECT_EQ(d.month(), c.m);
        EXPECT_EQ(d.day(), c.d);
    }
}

TEST(Date, NegativeSerialsCarryTheirTimeForwards)
{
    // The fraction runs forward from the start of the day: -1.25 is day -1, which is 1899-12-29,
    // plus a quarter day, which is 06:00.
    const Date d(-1.25);  // 1899-12-29 06:00
    EXPECT_EQ(d.day(), 29);
    EXPECT_EQ(d.hour(), 6);
    EXPECT_EQ(Date::fromYmdHms(1899, 12, 29, 6, 0, 0).serial(), -1.25);
    EXPECT_EQ(Date::fromYmdHms(2026, 1, 1, 18, 0, 0).serial(), 46023.75);
}

TEST(Date, DateSerialRollsOver)
{
    // Date::serial carries month 13 into January of the next year and day 0 back to the last day
    // of the prior month, and maps years below 100 into a window: 26 gives 2026 and 99 gives 1999.
    EXPECT_EQ(Date::serial(2026, 13, 1), Date::fromYmd(2027, 1, 1));
    EXPECT_EQ(Date::serial(2026, 3, 0), Date::fromYmd(2026, 2, 28));
    EXPECT_EQ(Date::serial(2026, 0, 1), Date::fromYmd(2025, 12, 1));
    EXPECT_EQ(Date::serial(2026, -11, 1), Date::fromYmd(2025, 1, 1));
    EXPECT_EQ(Date::serial(26, 1, 1), Date::fromYmd(2026, 1, 1));
    EXPECT_EQ(Date::serial(99, 1, 1), Date::fromYmd(1999, 1, 1));
    EXPECT_EQ(Date::serial(999, 1, 1), Date::fromYmd(999, 1, 1));
    EXPECT_EQ(Date::fromYmd(2026, 12, 13).weekday(), 1);  // a Sunday
}

TEST(Date, InvalidDatesRaiseFive)
{
    auto number = [](auto f) {
        try {
            f();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    };
    // fromYmd neither rolls over nor maps short years, so 29 February 2023 and year 99 raise; a
    // serial past 9999-12-31 raises when its year is read.
    EXPECT_EQ(number([] { Date::fromYmd(2023, 2, 29); }), err::InvalidProcedureCall);
    EXPECT_EQ(number([] { Date::fromYmd(99, 12, 31); }), err::InvalidProcedureCall);
    EXPECT_EQ(number([] { Date::serial(10000, 1, 1); }), err::InvalidProcedureCall);
    EXPECT_EQ(number([] { Date(3e6).year(); }), err::InvalidProcedureCall);
}

TEST(Date, TextsOfYearsBelowAThousand)
{
    EXPECT_EQ(CStr(Variant(Date::fromYmd(999, 12, 31))), "31.12.0999");
    EXPECT_EQ(CDate(Variant("31.12.0999")), Date::fromYmd(999, 12, 31));
}
