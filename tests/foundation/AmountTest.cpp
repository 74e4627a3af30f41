/*
 * Checks the Amount formatter. It builds a three-section pattern (positive; negative; zero) from
 * style bits, wanted marks and a currency code, formats values by swapping the system's marks for
 * the wanted ones, and rounds to a step. Locale::Scope fixes the system formatting for a block, so
 * the marks to replace are known.
 */
#include "foundation/Amount.h"
#include "foundation/FoundationTest.h"
#include "value/Locale.h"

#include <gtest/gtest.h>

using namespace foundation;
using value::Currency;
using value::Locale;

namespace {

// Swiss marks wanted, on a system whose formatting writes "." and ",".
Amount swissFranc()
{
    Amount amount;
    // Sets a wanted point and apostrophe, a system point and comma, a trailing " -" bookkeeping
    // minus, a leading arithmetic "-", the code after the number with a space, and two decimals.
    amount.SetEnvironementSymbols(".", "'", ".", ",", " -", "", "-", "", "3", "CHF", 2);
    return amount;
}

}  // namespace

TEST(Amount, PatternAndTextForEachStyleBit)
{
    Locale::Scope system(Locale::enUS());
    struct Case {
        int style;
        QString pattern;
        QString negative;
        QString positive;
    };
    // Bit 1 adds the arithmetic minus, bit 2 the bookkeeping suffix, bit 8 grouping, and bit 16
    // the code, escaped letter by letter; bit 4 changes nothing with these symbols. Example: 27 =
    // 16 + 8 + 2 + 1 puts both signs and the code on the negative section, and the zero section
    // stays bare.
    const Case cases[] = {
        {0, "0.00;0.00;0.00", "1234.50", "1234.50"},
        {1, "0.00;-0.00;0.00", "-1234.50", "1234.50"},
        {2, "0.00;0.00 -;0.00", "1234.50 -", "1234.50"},
        {4, "0.00;0.00;0.00", "1234.50", "1234.50"},
        {8, "#,##0.00;#,##0.00;0.00", "1'234.50", "1'234.50"},
        {16, "0.00 \\C\\H\\F;0.00 \\C\\H\\F;0.00", "1234.50 CHF", "1234.50 CHF"},
        {26, "#,##0.00 \\C\\H\\F;#,##0.00 - \\C\\H\\F;0.00", "1'234.50 - CHF", "1'234.50 CHF"},
        {25, "#,##0.00 \\C\\H\\F;-#,##0.00 \\C\\H\\F;0.00", "-1'234.50 CHF", "1'234.50 CHF"},
        {27, "#,##0.00 \\C\\H\\F;-#,##0.00 - \\C\\H\\F;0.00", "-1'234.50 - CHF", "1'234.50 CHF"},
    };
    Amount amount = swissFranc();
    for (const Case& c : cases) {
        amount.setStyle(c.style);
        EXPECT_EQ(amount.GetFormat(), c.pattern) << c.style;
        EXPECT_EQ(amount.GetFormatted(cur("-1234.5")), c.negative) << c.style;
        EXPECT_EQ(amount.GetFormatted(cur("1234.5")), c.positive) << c.style;
        // An empty Currency formats as zero.
        EXPECT_EQ(amount.GetFormatted(Currency()), "0.00") << c.style;
    }
}

TEST(Amount, SymbolsAreTrimmedTowardsTheNumberAndTheCodePlacedByPosition)
{
    Amount amount;
    amount.SetEnvironementSymbols(".", "'", ".", ",", " CR  ", "  ", "  (", " +", "0", " EUR ", 2);
    amount.setStyle(Amount::ArithmeticSigns | Amount::BookkeepingSymbols);
    // Spaces on the outer side of each symbol are dropped and those next to the number are kept.
    // So " CR  " becomes " CR" after the number, and "  (" becomes "(" before it.
    EXPECT_EQ(amount.GetFormat(), "+0.00;(0.00 CR;0.00");

    struct Case {
        const char* position;
        QString pattern;
    };
    // Positions 0 and 1 put the trimmed code before the number, without and with a space; 2 and 3
    // put it after. An unknown position leaves the code out.
    const Case cases[] = {
        {"0", "\\E\\U\\R0.00;\\E\\U\\R0.00;0.00"},
        {"1", "\\E\\U\\R 0.00;\\E\\U\\R 0.00;0.00"},
        {"2", "0.00\\E\\U\\R;0.00\\E\\U\\R;0.00"},
        {"3", "0.00 \\E\\U\\R;0.00 \\E\\U\\R;0.00"},
        {"9", "0.00;0.00;0.00"},
    };
    for (const Case& c : cases) {
        amount.SetEnvironementSymbols(".", "'", ".", ",", "", "", "", "", c.position, " EUR ", 2);
        amount.setStyle(Amount::CurrencyCode);
        EXPECT_EQ(amount.GetFormat(), c.pattern) << c.position;
    }
}

TEST(Amount, DecimalsAndRoundingSteps)
{
    Amount amount;
    // With no decimals set, the pattern has three empty sections.
    EXPECT_EQ(amount.GetFormat(), ";;");
    amount.setDecimals(0);
    EXPECT_EQ(amount.GetFormat(), "0;0;0");
    EXPECT_EQ(amount.GetRounded(cur("1.5")), Currency(2));
    amount.setDecimals(3);
    EXPECT_EQ(amount.GetFormat(), "0.000;0.000;0.000");
    EXPECT_EQ(amount.GetRounded(cur("1.2345")), cur("1.235"));
    amount.setDecimals(5);  // 1 / 10^5 is below the Currency resolution: no rounding
    EXPECT_EQ(amount.Decimals(), 5);
    EXPECT_EQ(amount.GetRounded(cur("1.2349")), cur("1.2349"));

    // SetRoundAndDec takes the decimals from the step's places: 0.05 gives 2, and 1 gives 0.
    amount.SetRoundAndDec(cur("0.05"));
    EXPECT_EQ(amount.Decimals(), 2);
    EXPECT_EQ(amount.GetFormat(), "0.00;0.00;0.00");
    EXPECT_EQ(amount.GetRounded(cur("1.024")), Currency(1));
    amount.SetRoundAndDec(Currency(1));
    EXPECT_EQ(amount.Decimals(), 0);
    EXPECT_EQ(amount.GetFormat(), "0;0;0");

    struct RoundCase {
        const char* step;
        int decimals;
        const char* amount;
        const char* rounded;
    };
    // setRound raises the decimals to the step's places but never lowers them: 0.001 lifts 2 to 3,
    // while 0.5 leaves 2.
    const RoundCase rounds[] = {
        {"0.05", 2, "1.03", "1.05"},
        {"0.001", 3, "1.0004", "1"},
        {"0.5", 2, "1.26", "1.5"},
    };
    for (const RoundCase& c : rounds) {
        amount.setDecimals(2);
        amount.setRound(cur(c.step));
        EXPECT_EQ(amount.Decimals(), c.decimals) << c.step;
        EXPECT_EQ(amount.GetRounded(cur(c.amount)), cur(c.rounded)) << c.step;
    }
}

TEST(Amount, StepPlacesDoNotDependOnTheRegionalDecimalMark)
{
    Locale::Scope germany(Locale::deDE());
    Amount amount;
    // Here the decimal mark is a comma, yet 0.05 still counts two places.
    amount.SetEnvironementSymbols(",", ".", ",", ".", "", "", "-", "", "3", "EUR", 2);
    amount.SetRoundAndDec(cur("0.05"));
    EXPECT_EQ(amount.Decimals(), 2);
    amount.setDecimals(0);
    amount.setRound(cur("0.05"));
    EXPECT_EQ(amount.Decimals(), 2);
}

TEST(Amount, GetRoundedGoesToTheNearestMultipleHalvesUp)
{
    Amount amount;
    amount.SetRoundAndDec(cur("0.05"));
    struct Case {
        const char* in;
        const char* out;
    };
    // Halves go up toward positive: 1.025 becomes 1.05, but -1.025 becomes -1. 92233720368.5477
    // still rounds, while 92233720368.5478 and the lowest Currency come back unrounded.
    const Case cases[] = {
        {"1.024", "1"},
        {"1.025", "1.05"},
        {"1.074", "1.05"},
        {"-1.025", "-1"},
        {"-1.03", "-1.05"},
        {"-1.074", "-1.05"},
        {"0", "0"},
        {"92233720368.5477", "92233720368.55"},
        {"92233720368.5478", "92233720368.5478"},
        {"-922337203685477.5808", "-922337203685477.5808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(amount.GetRounded(cur(c.in)), cur(c.out)) << c.in;

    // A zero step means no rounding, and a step this large makes even 1 raise Overflow.
    amount.SetRoundAndDec(Currency());
    EXPECT_EQ(amount.GetRounded(cur("1.2345")), cur("1.2345"));
    amount.SetRoundAndDec(cur("92233720368.5478"));
    EXPECT_EQ(value::errorOf([&] { amount.GetRounded(Currency(1)); }), value::err::Overflow);
}

TEST(Amount, MarksAreReplacedDecimalFirst)
{
    Locale::Scope germany(Locale::deDE());  // the system writes "," and "."
    Amount amount;
    amount.SetEnvironementSymbols(".", "'", ",", ".", "", "", "", "", "", "", 2);
    amount.setStyle(Amount::Grouping);
    // The decimal point set first is itself a system grouping mark.
    EXPECT_EQ(amount.GetFormatted(cur("1234.5")), "1'234'50");

    amount.SetEnvironementSymbols(",", "..", ",", ".", "", "", "", "", "", "", 2);
    // The decimal mark is replaced first, then grouping: the system's "1.234.567,50" keeps its
    // comma, then each "." becomes "..".
    EXPECT_EQ(amount.GetFormatted(cur("1234567.5")), "1..234..567,50");

    // Rounded to the step; marks left alone where they are the wanted ones.
    amount.SetEnvironementSymbols(",", ".", ",", ".", "", "", "-", "", "3", "EUR", 2);
    amount.SetRoundAndDec(cur("0.05"));
    amount.setStyle(Amount::ArithmeticSigns | Amount::Grouping);
    // -1234.57 is nearer -1234.55 than -1234.60, so the value is rounded before the marks are
    // applied.
    EXPECT_EQ(amount.GetFormatted(cur("-1234.57")), "-1.234,55");
}

TEST(Amount, CloneIsIndependent)
{
    Locale::Scope system(Locale::enUS());
    Amount original = swissFranc();
    original.SetCurrencyAndStyle("CHF", cur("0.05"), 26);
    // The clone keeps its CHF settings after the original is switched to EUR, style 0 and step
    // 0.01.
    const Amount clone = original.Clone();
    for (const char* a : {"1.024", "-1.025", "1234.57", "0"}) {
        EXPECT_EQ(clone.GetFormatted(cur(a)), original.GetFormatted(cur(a))) << a;
        EXPECT_EQ(clone.GetRounded(cur(a)), original.GetRounded(cur(a))) << a;
    }
    EXPECT_EQ(clone.GetFormatted(cur("1234.57")), "1'234.55 CHF");

    original.SetCurrencyAndStyle("EUR", cur("0.01"), 0);
    EXPECT_EQ(clone.GetFormat(), "#,##0.00 \\C\\H\\F;#,##0.00 - \\C\\H\\F;0.00");
    EXPECT_EQ(clone.GetRounded(cur("1.03")), cur("1.05"));
    EXPECT_EQ(original.GetRounded(cur("1.03")), cur("1.03"));
}
