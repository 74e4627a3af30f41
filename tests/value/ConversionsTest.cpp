/*
 * Pins how the value conversions read and write Variants under the default Swiss settings:
 * rounding to integers and decimals, numeric and date texts, the text of each kind, and the error
 * number each failing conversion raises. Locale::Scope and Today::Scope change the region or the
 * current date only for their block.
 */
#include "value/Conversions.h"
#include "value/Today.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace value;

// Ties go to the even integer: 2.5 gives 2 and 3.5 gives 4, also for texts and for Currency, where
// 25000 units are 2.5. True converts to -1 and an unset Variant to 0.
TEST(Conversions, BankersRoundingToIntegers)
{
    struct Case {
        Variant in;
        int expected;
    };
    const Case cases[] = {
        {2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},      {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {"2.5", 2}, {"3.5", 4}, {Currency::fromUnits(25000), 2},
        {Currency::fromUnits(35000), 4}, {Currency::fromUnits(-25000), -2}, {true, -1}, {Variant(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLng(c.in), c.expected) << c.in;
    EXPECT_EQ(CInt(Variant(32767.4)), 32767);
}

TEST(Conversions, RoundHalfEvenAtDecimals)
{
    struct Case {
        double in;
        int decimals;
        double expected;
    };
    // RoundDouble also sends ties to the even digit: the exactly representable 0.125 gives 0.12,
    // and -0.125 gives -0.12.
    const Case cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.12}, {0.135, 2, 0.14},
        {2.675, 2, 2.68}, {1.005, 2, 1.0}, {-0.125, 2, -0.12}, {123456.785, 2, 123456.78}, {9.995, 2, 10.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundDouble(c.in, c.decimals), c.expected) << c.in << " @" << c.decimals;
    // Rounding a Currency keeps it a Currency: 1.2345 to three places is a tie and gives 1.234,
    // which is 12340 units. Null passes through, and negative decimals raise an error.
    EXPECT_EQ(Round(Variant(Currency::fromUnits(12345)), 3), Variant(Currency::fromUnits(12340)));
    EXPECT_EQ(Round(Variant::null(), 2), Variant::null());
    EXPECT_EQ(errorOf([] { Round(1.5, -1); }), err::InvalidProcedureCall);
}

// Int floors and Fix truncates: -2.5 gives -3 and -2, and Currency -1.5 gives -2 and -1. The
// result keeps its input's kind, while a text becomes a Double.
TEST(Conversions, IntAndFixKeepTheirKind)
{
    EXPECT_EQ(Int(Variant(-2.5)), Variant(-3.0));
    EXPECT_EQ(Fix(Variant(-2.5)), Variant(-2.0));
    EXPECT_EQ(Int(Variant(Currency::fromUnits(-15000))), Variant(Currency(-2)));
    EXPECT_EQ(Fix(Variant(Currency::fromUnits(-15000))), Variant(Currency(-1)));
    EXPECT_EQ(Int(Variant::null()), Variant::null());
    EXPECT_EQ(Int(Variant("7.9")), Variant(7.0));
}

// The apostrophe groups digits, but only between digits, and a trailing minus or parentheses mark
// a negative; comma decimals are refused and a Fr. prefix is accepted. An unset Variant counts as
// numeric, while Null and Dates do not.
TEST(Conversions, IsNumericUnderSwissSettings)
{
    struct Case {
        const char* text;
        bool numeric;
    };
    const Case cases[] = {
        {"1'234.50", true}, {"1'234'567", true}, {" 12 ", true}, {"-12", true}, {"12-", true},
        {"(12)", true},     {"1.5E3", true},     {"&H1F", true}, {"Fr. 12.50", true},
        {"1,5", false},     {"'123", false},     {"12'", false}, {"", false},  {" ", false},
        {".", false},       {"1.2.3", false},    {"abc", false}, {"1e", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumeric(Variant(c.text)), c.numeric) << c.text;
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_FALSE(IsNumeric(Variant::null()));
    EXPECT_FALSE(IsNumeric(Variant(Date(1.0))));
    EXPECT_DOUBLE_EQ(CDbl(Variant("1'234.50")), 1234.5);
    EXPECT_DOUBLE_EQ(CDbl(Variant("(12)")), -12.0);
}

// Inside the German scope the period groups digits and the comma marks decimals, both when reading
// and when CStr writes.
TEST(Conversions, NumbersUnderOtherRegions)
{
    Locale::Scope de(Locale::deDE());
    EXPECT_TRUE(IsNumeric(Variant("1.234,5")));
    EXPECT_DOUBLE_EQ(CDbl(Variant("1.234,5")), 1234.5);
    EXPECT_EQ(CStr(Variant(1.5)), "1,5");
    EXPECT_EQ(CStr(Variant(Currency::fromUnits(12500))), "1,25");
}

// Two-digit years fall into a window: 26 gives 2026 but 30 gives 1930. Impossible days such as
// 29.2.2023 are refused, a three-digit year stays as written, and a bare number is not a date.
TEST(Conversions, IsDateOfRegionalTexts)
{
    struct Case {
        const char* text;
        bool isDate;
        int y, m, d;
    };
    const Case cases[] = {
        {"31.12.2026", true, 2026, 12, 31}, {"1.1.26", true, 2026, 1, 1},    {"1.1.30", true, 1930, 1, 1},
        {"29.2.2024", true, 2024, 2, 29},   {"29.2.2023", false, 0, 0, 0},   {"2026-03-04", true, 2026, 3, 4},
        {"4. März 2026", true, 2026, 3, 4}, {"31.12.999", true, 999, 12, 31}, {"32.1.2026", false, 0, 0, 0},
        {"abc", false, 0, 0, 0},            {"", false, 0, 0, 0},            {"12", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDate(Variant(c.text)), c.isDate) << c.text;
        if (c.isDate) {
            const Date d = CDate(Variant(c.text));
            EXPECT_EQ(d.year(), c.y) << c.text;
            EXPECT_EQ(d.month(), c.m) << c.text;
            EXPECT_EQ(d.day(), c.d) << c.text;
        }
    }
    const Date withTime = CDate(Variant("31.12.2026 14:30"));
    EXPECT_EQ(withTime.hour(), 14);
    EXPECT_EQ(withTime.minute(), 30);
    EXPECT_TRUE(IsDate(Variant("14:30:15")));
    EXPECT_FALSE(IsDate(Variant(45000)));
}

// Doubles print with up to 15 significant digits and switch to exponent form for 1e15 and 0.00001,
// but not for the 15-digit 123456789012345. A Date shows only its date at midnight, and only its
// time when its day part is zero.
TEST(Conversions, CStrOfEveryKind)
{
    struct Case {
        Variant in;
        const char* expected;
    };
    const Case cases[] = {
        {Variant(), ""},
        {true, "True"},
        {false, "False"},
        {42, "42"},
        {1.5, "1.5"},
        {-0.25, "-0.25"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.00001, "1E-05"},
        {1.0 / 3.0, "0.333333333333333"},
        {Currency::fromUnits(-12345678), "-1234.5678"},
        {Currency(3), "3"},
        {Date::fromYmd(2026, 12, 31), "31.12.2026"},
        {Date::fromYmdHms(2026, 1, 2, 3, 4, 5), "02.01.2026 03:04:05"},
        {Date(0.5), "12:00:00"},
        {Date(0.0), "00:00:00"},
        {"text", "text"},
        {Variant::errorValue(2007), "Error 2007"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStr(c.in), QString::fromUtf8(c.expected)) << c.in;
}

// TextOf reads unset, Null and Missing as an empty text, where CStr raises on Null.
TEST(Conversions, TextOfReadsUnsetNullAndMissingAsEmpty)
{
    EXPECT_EQ(TextOf(Variant()), QString());
    EXPECT_EQ(TextOf(Variant::null()), QString());
    EXPECT_EQ(TextOf(Variant::missing()), QString());
    EXPECT_THROW(CStr(Variant::null()), value::Error);
    EXPECT_EQ(TextOf(Currency(3)), QStringLiteral("3"));
    EXPECT_EQ(TextOf(Date::fromYmd(2026, 12, 31)), QStringLiteral("31.12.2026"));
}

// Limits apply after rounding half to even: 2147483647.5 becomes 2147483648 and overflows, while
// -2147483648.4 rounds to the lowest Long and fits.
TEST(Conversions, ErrorNumbersRaised)
{
    EXPECT_EQ(errorOf([] { CStr(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CLng(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CCur(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CDate(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CLng(Variant("abc")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CDbl(Variant("")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CDate(Variant("kein Datum")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CBool(Variant("vielleicht")); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CLng(Variant::missing()); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { CLng(Variant(2147483647.5)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CLng(Variant(-2147483648.6)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CInt(Variant(32767.5)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CByte(Variant(-1)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CCur(Variant(1e16)); }), err::Overflow);
    EXPECT_EQ(errorOf([] { CDate(Variant(3e6)); }), err::Overflow);
    EXPECT_EQ(CLng(Variant(-2147483648.4)), -2147483647 - 1);
}

// CBool takes English and German words and any nonzero numeric text; IsNull is false for an unset
// Variant.
TEST(Conversions, BooleansAndMissing)
{
    EXPECT_TRUE(CBool(Variant("True")));
    EXPECT_FALSE(CBool(Variant("falsch")));
    EXPECT_TRUE(CBool(Variant("2")));
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_TRUE(IsMissing(Variant::missing()));
    EXPECT_FALSE(IsMissing(Variant::null()));
    EXPECT_FALSE(IsNull(Variant()));
}

// Val skips spaces, reads up to the first character that cannot continue a number, and gives 0
// when no number leads: " 1 2 3abc" is 123 and "3.5.6" is 3.5.
TEST(Conversions, ValReadsTheLeadingNumber)
{
    EXPECT_DOUBLE_EQ(Val(" 1 2 3abc"), 123.0);
    EXPECT_DOUBLE_EQ(Val("-1.5e2x"), -150.0);
    EXPECT_DOUBLE_EQ(Val("abc"), 0.0);
    EXPECT_DOUBLE_EQ(Val("&H10"), 16.0);
    EXPECT_DOUBLE_EQ(Val("3.5.6"), 3.5);
}

// A text without a year takes the year of the pinned today, 2031. The inner scope makes 2028
// current, so 29.2 is valid there; on leaving it, 2031 returns and 29.2 is refused.
TEST(Conversions, ADateWithoutAYearTakesTheInjectedToday)
{
    value::Today::Scope pinned(QDate(2031, 6, 1));
    for (const char* text : {"5.3", "5. März"}) {
        const Date d = CDate(Variant(text));
        EXPECT_EQ(d.year(), 2031) << text;
        EXPECT_EQ(d.month(), 3) << text;
        EXPECT_EQ(d.day(), 5) << text;
    }
    {
        value::Today::Scope leapYear(QDate(2028, 1, 1));
        EXPECT_TRUE(IsDate(Variant("29.2")));
    }
    EXPECT_FALSE(IsDate(Variant("29.2")));
}
