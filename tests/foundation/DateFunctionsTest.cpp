/*
 * Checks the helpers that put dates and quoted text into SQL conditions, and those that compute
 * stamps, week numbers, period bounds and display texts. A Variant may also carry Null, Missing,
 * Empty, a number or text, and several helpers treat these as no date rather than failing.
 * Locale::Scope shows which outputs ignore the system formatting.
 */
#include "foundation/DateFunctions.h"
#include "foundation/FoundationTest.h"
#include "foundation/SqlText.h"
#include "value/Conversions.h"
#include "value/Locale.h"

#include <gtest/gtest.h>

using namespace foundation;
using value::Date;
using value::Variant;

namespace {

Date ymd(int y, int m, int d)
{
    return Date::fromYmd(y, m, d);
}
Date ymdhms(int y, int m, int d, int h, int mi, int s)
{
    return Date::fromYmdHms(y, m, d, h, mi, s);
}

}  // namespace

TEST(SqlText, StrQuoteDoublesTheQuote)
{
    struct Case {
        QString text;
        QString quote;
        QString expected;
    };
    // The quote wraps the text, and each occurrence inside is doubled. An empty quote returns the
    // text unchanged, and a quote of several characters is handled the same way.
    const Case cases[] = {
        {"it's", "'", "'it''s'"},
        {"", "'", "''"},
        {"a\"b", "\"", "\"a\"\"b\""},
        {"it's", "", "it's"},
        {"C:\\Daten\\Buch.xls", "\"", "\"C:\\Daten\\Buch.xls\""},
        {"a''b", "'", "'a''''b'"},
        {"x<>y", "<>", "<>x<><>y<>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrQuote(c.text, c.quote), c.expected) << c.text.toStdString();
    // The default quote is the double quote.
    EXPECT_EQ(StrQuote("O'Brien"), "\"O'Brien\"");
}

TEST(SqlText, LikeEscapeBracketsTheWildcards)
{
    // Each *, ?, # and [ is put in brackets; a ] on its own stays as it is.
    const std::pair<QString, QString> cases[] = {
        {"Lohn 03", "Lohn 03"},
        {"A*B?C#D[E]", "A[*]B[?]C[#]D[[]E]"},
        {"\"*\"", "\"[*]\""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LikeEscape(text), expected) << text.toStdString();
}

TEST(SqlText, SqlDateWritesAccessLiterals)
{
    // The literal is month/day/year between hashes, with the time dropped and the year padded to
    // four digits.
    EXPECT_EQ(SqlDate(ymdhms(2021, 3, 5, 14, 30, 0)), "#03/05/2021#");
    EXPECT_EQ(SqlDate(ymd(999, 7, 7)), "#07/07/0999#");
    EXPECT_EQ(SqlDate(ymd(100, 1, 1)), "#01/01/0100#");
    EXPECT_EQ(SqlDate(ymd(9999, 12, 31)), "#12/31/9999#");
    EXPECT_EQ(SqlDate("05.03.2021"), "#03/05/2021#");  // read under the Swiss short date
    // Null raises InvalidUseOfNull, and text that does not read as a date raises TypeMismatch.
    EXPECT_EQ(value::errorOf([] { SqlDate(Variant::null()); }), value::err::InvalidUseOfNull);
    EXPECT_EQ(value::errorOf([] { SqlDate("kein Datum"); }), value::err::TypeMismatch);
}

TEST(SqlText, SqlDatePeriodConditionsOfTheViews)
{
    const Date jan1 = ymd(2021, 1, 1);
    const Date jan31 = ymd(2021, 1, 31);
    // Writes Between with spaces around its operators. Empty counts as left out, and an unreadable
    // lone date gives no condition.
    EXPECT_EQ(SqlDatePeriod("B.Date", jan1, jan31), "(B.Date Between #01/01/2021# AND #01/31/2021#)");
    EXPECT_EQ(SqlDatePeriod("B.Date", jan1, Variant::null()), "(B.Date >= #01/01/2021#)");
    EXPECT_EQ(SqlDatePeriod("B.Date", Variant(), jan31), "(B.Date <= #01/31/2021#)");
    EXPECT_EQ(SqlDatePeriod("B.Date", "31.02.2021"), "");
}

TEST(SqlText, SqlDateRangeConditions)
{
    struct Case {
        const char* label;
        Variant from;
        Variant to;
        QString expected;
    };
    const Date jan1 = ymd(2021, 1, 1);
    const Date jan31 = ymd(2021, 1, 31);
    // A To earlier than From yields FALSE, compared by time of day. Equal values yield =, but the
    // same day with a later To still yields a one-day BETWEEN. A number and unreadable text both
    // count as no date.
    const Case cases[] = {
        {"range", jan1, jan31, "(Date BETWEEN #01/01/2021# AND #01/31/2021#)"},
        {"equal", jan1, jan1, "(Date=#01/01/2021#)"},
        {"To a day before From", jan1, ymd(2020, 12, 31), "FALSE"},
        {"From alone", jan1, Variant::missing(), "(Date>=#01/01/2021#)"},
        {"To alone", Variant::missing(), jan31, "(Date<=#01/31/2021#)"},
        {"both Null", Variant::null(), Variant::null(), ""},
        {"both left out", Variant::missing(), Variant::missing(), ""},
        {"same day, To earlier", ymdhms(2021, 1, 1, 12, 0, 0), ymdhms(2021, 1, 1, 8, 0, 0), "FALSE"},
        {"same day, To later", ymdhms(2021, 1, 1, 8, 0, 0), ymdhms(2021, 1, 1, 12, 0, 0),
            "(Date BETWEEN #01/01/2021# AND #01/01/2021#)"},
        {"texts", "01.01.2021", "31.01.2021", "(Date BETWEEN #01/01/2021# AND #01/31/2021#)"},
        {"number, Empty and unreadable text are no date", 44197, "31.02.2021", ""},
        {"Empty From", Variant(), jan31, "(Date<=#01/31/2021#)"},
        {"year below 1000", ymd(999, 7, 7), Variant::null(), "(Date>=#07/07/0999#)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlDateRange("Date", c.from, c.to), c.expected) << c.label;
    // The field text is used as given, even one with angle brackets.
    EXPECT_EQ(SqlDateRange("<DATE_TOKEN>", jan1), "(<DATE_TOKEN>>=#01/01/2021#)");
    EXPECT_EQ(SqlDateRange("Date"), "");
}

TEST(DateFunctions, Stamps)
{
    EXPECT_EQ(DateStamp(ymdhms(2021, 3, 5, 7, 8, 9)), "20210305 070809");
    EXPECT_EQ(DateStamp(ymdhms(999, 12, 31, 23, 59, 59)), "09991231 235959");
    // No date gives fifteen spaces, the width of a full stamp, while the day stamp gives an empty
    // text.
    EXPECT_EQ(DateStamp(Date(0.0)), QString(15, u' '));
    EXPECT_EQ(DateStampDay(ymdhms(2021, 3, 5, 7, 8, 9)), "20210305");
    EXPECT_EQ(DateStampDay(Date(0.0)), "");
    // The time alone (date part 0) is a date, not "no date".
    EXPECT_EQ(DateStamp(Date(0.5)), "18991230 120000");
}

TEST(DateFunctions, WeeksCountFromTheMondayOfWeekOne)
{
    // Week one may start in the previous December, as it does for 2015 and 2026.
    EXPECT_EQ(WeekOneStart(2021), ymd(2021, 1, 4));
    EXPECT_EQ(WeekOneStart(2015), ymd(2014, 12, 29));
    EXPECT_EQ(WeekOneStart(2026), ymd(2025, 12, 29));
    EXPECT_EQ(WeekOneStartOf(2020), ymd(2019, 12, 30));

    struct Case {
        Date date;
        int week;
    };
    // A date is counted from week one of its own calendar year, or of the year before if it comes
    // earlier. Example: the last day of 2024 is 365 days after that year's week-one Monday, so 365
    // / 7 + 1 = 53.
    const Case cases[] = {
        {ymd(2021, 1, 4), 1}, {ymd(2021, 1, 3), 53}, {ymd(2021, 1, 1), 53},
        {ymd(2024, 12, 31), 53},  // not week 1 of 2025
        {ymdhms(2021, 1, 10, 23, 59, 59), 1}, {ymd(2021, 1, 11), 2}, {ymd(2021, 12, 31), 52}, {ymd(2015, 12, 31), 53},
        {ymd(2014, 12, 29), 53},  // counted in 2014, from 2013-12-30
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekOfYear(c.date), c.week) << c.date;
        EXPECT_EQ(WeekNumber(c.date), c.week) << c.date;
    }

    // Weeks outside 1 to 53, week 1 of 10000 and week 53 of 9999 give Null. Week 53 of 2021 starts
    // on the Monday that also opens week one of 2022.
    EXPECT_EQ(WeekStartOf(2021, 0), Variant::null());
    EXPECT_EQ(WeekStartOf(2021, 54), Variant::null());
    EXPECT_EQ(WeekStartOf(2021, 1), Variant(ymd(2021, 1, 4)));
    EXPECT_EQ(WeekStartOf(2021, 53), Variant(ymd(2022, 1, 3)));
    EXPECT_EQ(WeekStartOf(10000, 1), Variant::null());
    EXPECT_EQ(WeekStartOf(9999, 53), Variant::null());
    // WeekStartOf and WeekOfYear agree on the late-December week 53.
    EXPECT_EQ(WeekStartOf(2024, WeekOfYear(ymd(2024, 12, 31))), Variant(WeekStart(ymd(2024, 12, 31))));

    // WeekStart goes back to Monday and WeekEnd forward to Sunday, both without the time of day.
    EXPECT_EQ(WeekStart(ymdhms(2021, 3, 7, 18, 0, 0)), ymd(2021, 3, 1));
    EXPECT_EQ(WeekStart(ymd(2021, 3, 1)), ymd(2021, 3, 1));
    EXPECT_EQ(WeekEnd(ymd(2021, 3, 1)), ymd(2021, 3, 7));
    EXPECT_EQ(WeekEnd(ymdhms(2021, 3, 7, 18, 0, 0)), ymd(2021, 3, 7));
}

TEST(DateFunctions, PeriodBounds)
{
    struct Case {
        const char* call;
        Date got;
        Date expected;
    };
    const Date may15 = ymdhms(2021, 5, 15, 10, 0, 0);
    // Each bound drops the time of day, and month ends follow the month's length, leap years
    // included.
    const Case cases[] = {
        {"MonthStart", MonthStart(may15), ymd(2021, 5, 1)},
        {"MonthEnd", MonthEnd(may15), ymd(2021, 5, 31)},
        {"MonthEnd(10.2.2024)", MonthEnd(ymd(2024, 2, 10)), ymd(2024, 2, 29)},
        {"MonthEnd(10.12.2021)", MonthEnd(ymd(2021, 12, 10)), ymd(2021, 12, 31)},
        {"QuarterStart", QuarterStart(may15), ymd(2021, 4, 1)},
        {"QuarterEnd", QuarterEnd(may15), ymd(2021, 6, 30)},
        {"QuarterEnd(1.10.)", QuarterEnd(ymd(2021, 10, 1)), ymd(2021, 12, 31)},
        {"QuarterStart(31.3.)", QuarterStart(ymd(2021, 3, 31)), ymd(2021, 1, 1)},
        {"HalfYearStart(1.12.)", HalfYearStart(ymd(2021, 12, 1)), ymd(2021, 7, 1)},
        {"HalfYearEnd", HalfYearEnd(may15), ymd(2021, 6, 30)},
        {"HalfYearEnd(1.7.)", HalfYearEnd(ymd(2021, 7, 1)), ymd(2021, 12, 31)},
        {"YearStart", YearStart(may15), ymd(2021, 1, 1)},
        {"YearEnd", YearEnd(may15), ymd(2021, 12, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.call;

    EXPECT_EQ(QuarterStartOf(2021, 3), Variant(ymd(2021, 7, 1)));
    EXPECT_EQ(QuarterEndOf(2021, 3), Variant(ymd(2021, 9, 30)));
    EXPECT_EQ(HalfYearEndOf(2021, 1), Variant(ymd(2021, 6, 30)));
    // Quarter or half-year numbers out of range, and year 10000, give Null rather than an error.
    for (const Variant& none : {QuarterStartOf(2021, 5), QuarterEndOf(2021, 0), HalfYearStartOf(2021, 3),
             HalfYearEndOf(2021, -1), QuarterStartOf(10000, 1)})
        EXPECT_EQ(none, Variant::null());
}

TEST(DateFunctions, DateTextsOfNoDateAndStandardTexts)
{
    // With an empty format, a date with a time gets both and one without gets the date alone.
    // Readable text comes back exactly as given.
    EXPECT_EQ(DateFormat(ymdhms(2021, 3, 5, 14, 30, 0), ""), "05.03.2021 14:30:00");
    EXPECT_EQ(DateFormat(ymd(2021, 3, 5), ""), "05.03.2021");
    EXPECT_EQ(DateFormat(" 5.3.21 ", ""), " 5.3.21 ");
    // Null, Missing, Empty, a plain number, the zero date, its text and unreadable text all give
    // an empty text.
    for (const Variant& none : {Variant::null(), Variant::missing(), Variant(), Variant(44260), Variant(Date(0.0)),
             Variant("30.12.1899"), Variant("abc")}) {
        EXPECT_EQ(DateLong(none), "") << none;
        EXPECT_EQ(DateFormat(none, ""), "") << none;
    }
}

TEST(DateFunctions, DateTexts)
{
    const Date march5 = ymdhms(2021, 3, 5, 14, 30, 0);
    // DateShort writes a two-digit year; DateLong writes four digits, padded below 1000.
    EXPECT_EQ(DateShort(march5), "05.03.21");
    EXPECT_EQ(DateLong(march5), "05.03.2021");
    EXPECT_EQ(DateLong(ymd(999, 7, 7)), "07.07.0999");
    EXPECT_EQ(DateLong("5.3.2021"), "05.03.2021");
    {
        value::Locale::Scope us(value::Locale::enUS());  // the point stays a literal
        EXPECT_EQ(DateLong(march5), "05.03.2021");
    }

    struct Case {
        Variant from;
        Variant to;
        QString expected;
    };
    const Date jan1 = ymd(2021, 1, 1);
    // Equal values read Am, and a To earlier than From reads Nie even on the same day. A later
    // time on the same day still reads Von ... bis.
    const Case cases[] = {
        {jan1, ymd(2021, 12, 31), "Von 01.01.2021 bis 31.12.2021"},
        {jan1, jan1, "Am 01.01.2021"},
        {ymd(2021, 1, 2), jan1, "Nie"},
        {jan1, Variant::missing(), "Von 01.01.2021"},
        {Variant::null(), ymd(2021, 12, 31), "Bis 31.12.2021"},
        {Variant::null(), Variant::missing(), ""},
        {ymdhms(2021, 1, 1, 8, 0, 0), ymdhms(2021, 1, 1, 9, 0, 0), "Von 01.01.2021 bis 01.01.2021"},
        {ymdhms(2021, 1, 1, 9, 0, 0), ymdhms(2021, 1, 1, 8, 0, 0), "Nie"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateRangeText(c.from, c.to), c.expected) << c.from << " / " << c.to;
}
