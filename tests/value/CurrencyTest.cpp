/*
 * Pins Currency as a fixed-point amount counted in ten-thousandths: exact sums, half-to-even
 * rounding at four decimals when converting or multiplying, the overflow and division errors of
 * its arithmetic, and its locale-free text form.
 */
#include "value/Conversions.h"
#include "value/Currency.h"
#include "value/Error.h"

#include <gtest/gtest.h>

using namespace value;

TEST(Currency, MillionAmountsSumExactly)
{
    // 0.01 .. 10'000.00 in cent steps would drift as doubles; as Currency the sum is exact.
    Currency sum;
    double drift = 0.0;
    for (int i = 1; i <= 1000000; ++i) {
        const Currency amount = Currency::fromUnits(std::int64_t(i) * 100 + 1);  // i.0101 cents
        sum += amount;
        drift += amount.toDouble();
    }
    // sum of i for 1..1e6 = 500000500000 cents*100 units, plus 1e6 units
    EXPECT_EQ(sum.units(), std::int64_t(500000500000LL) * 100 + 1000000);
    // 50000051000000 units divided by 10000 are exactly 5000005100, written without a decimal
    // point because the fraction is zero.
    EXPECT_EQ(sum.toInvariantString(), "5000005100");
    EXPECT_NE(drift, sum.toDouble() + 1e-3);  // doubles are not the reference
}

TEST(Currency, ConversionsRoundHalfEvenAtFourDecimals)
{
    struct Case {
        double in;
        std::int64_t units;
    };
    // Ties go to the even unit: 0.00015 is 1.5 units and gives 2, and 0.00025 is 2.5 units and
    // also gives 2.
    const Case cases[] = {
        {0.00005, 0}, {0.00015, 2}, {0.00025, 2}, {-0.00015, -2}, {2.675, 26750}, {1234.56789, 12345679},
        {922337203685477.0, 9223372036854770000LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.in).units(), c.units) << c.in;
    // Texts round the same way: 0.12345 is 1234.5 units and gives 1234.
    EXPECT_EQ(CCur(Variant("1'234.56785")).units(), 12345678);
    EXPECT_EQ(CCur(Variant("0.12345")).units(), 1234);
}

TEST(Currency, ArithmeticAndOverflow)
{
    const Currency a = Currency::fromUnits(15000);  // 1.5
    const Currency b = Currency::fromUnits(-2500);  // -0.25
    EXPECT_EQ((a + b).units(), 12500);
    EXPECT_EQ((a - b).units(), 17500);
    // 1.5 times -0.25 is -0.375, exactly -3750 units.
    EXPECT_EQ((a * b).units(), -3750);
    EXPECT_EQ((Currency::fromUnits(1) * Currency::fromUnits(5000)).units(), 0);  // 0.00005 -> 0
    EXPECT_EQ((Currency::fromUnits(3) * Currency::fromUnits(5000)).units(), 2);  // 0.00015 -> 0.0002
    EXPECT_DOUBLE_EQ(a / b, -6.0);
    // rounded(n) ties to even too: 1.2345 at three places gives 1.234, 1.235 at two places gives
    // 1.24, and -1.225 gives -1.22.
    EXPECT_EQ(Currency::fromUnits(12345).rounded(3).units(), 12340);
    EXPECT_EQ(Currency::fromUnits(12345).rounded(2).units(), 12300);
    EXPECT_EQ(Currency::fromUnits(12350).rounded(2).units(), 12400);
    EXPECT_EQ(Currency::fromUnits(-12250).rounded(2).units(), -12200);

    auto number = [](auto f) {
        try {
            f();
        } catch (const Error& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { Currency::max() + Currency::fromUnits(1); }), err::Overflow);
    // The range is asymmetric, as the text of the lowest value below shows, so negating min
    // overflows.
    EXPECT_EQ(number([] { -Currency::min(); }), err::Overflow);
    EXPECT_EQ(number([] { Currency::max() * Currency(2); }), err::Overflow);
    EXPECT_EQ(number([] { (void)(Currency(1) / Currency()); }), err::DivisionByZero);
    EXPECT_EQ(number([] { Currency::fromInvariantString("12a"); }), err::TypeMismatch);
}

TEST(Currency, InvariantText)
{
    EXPECT_EQ(Currency::fromUnits(-1).toInvariantString(), "-0.0001");
    EXPECT_EQ(Currency::fromUnits(120000).toInvariantString(), "12");
    EXPECT_EQ(Currency::min().toInvariantString(), "-922337203685477.5808");
    EXPECT_EQ(Currency::fromInvariantString("-0.5").units(), -5000);
}
