/*
 * Implements Currency's arithmetic and conversions on a 64-bit count of ten-thousandths, and
 * raises Error 6 whenever a result leaves that range. A double is turned into its shortest decimal
 * text and passed to the invariant-string parser. That parser builds an exact 128-bit numerator
 * over a power of ten and hands it to the shared half-to-even divider. Multiplication of two
 * amounts and rounded() use the same divider, so all of these paths round half to even. Addition,
 * subtraction and integer scaling use the compiler's checked builtins instead.
 */
#include "value/Currency.h"

#include "value/Error.h"

#include <QLocale>

#include <cmath>

namespace value {

namespace {

[[noreturn]] void overflow() { throw Error(err::Overflow); }

// The builtin reports wrap-around instead of leaving it undefined, so any sum outside int64 raises
// Error 6.
std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

// Divides a 128-bit value by a positive divisor, rounding half to even.
std::int64_t divideRoundHalfEven(__int128 numerator, __int128 divisor)
{
    __int128 q = numerator / divisor;
    __int128 r = numerator % divisor;
    // Comparing twice the remainder's magnitude with the divisor avoids a fractional half. For 25
    // / 10, q = 2 and twice = 10 equals the divisor with q even, so 2 stays. For 35 / 10, q = 3 is
    // odd and becomes 4. For -35 / 10, q = -3 moves to -4 because the step follows the numerator's
    // sign.
    __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > divisor || (twice == divisor && (q % 2) != 0))
        q += numerator < 0 ? -1 : 1;
    // The check comes after rounding, because rounding can carry the quotient one step past the
    // int64 range.
    if (q > INT64_MAX || q < INT64_MIN)
        overflow();
    return std::int64_t(q);
}

}  // namespace

Currency Currency::fromDouble(double value)
{
    // NaN and infinities raise Error 6, not 13.
    if (!std::isfinite(value))
        overflow();
    const double scaled = value * double(Scale);
    // The scaled value is compared with 2^63 so amounts beyond the count's range fail before the
    // text route.
    if (scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
        overflow();
    // Round the shortest decimal text of the double, so 0.125 and 2.675 round as written.
    return fromInvariantString(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

Currency Currency::fromInvariantString(const QString& text)
{
    // Leading and trailing blanks are allowed; the sign is optional and only one is read.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        negative = t[i] == '-';
        ++i;
    }
    __int128 whole = 0;
    int digits = 0;
    while (i < t.size() && t[i].isDigit()) {
        whole = whole * 10 + (t[i].unicode() - '0');
        // Checking after each digit keeps the integer part within int64, the largest whole amount
        // that could pass.
        if (whole > __int128(INT64_MAX))
            overflow();
        ++i;
        ++digits;
    }
    __int128 frac = 0;
    __int128 fracScale = 1;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i].isDigit()) {
            // Only the first eighteen decimals are kept. Later digits are still consumed, so they
            // are dropped before rounding rather than rejected.
            if (fracScale < __int128(1000000000000000000LL)) {
                frac = frac * 10 + (t[i].unicode() - '0');
                fracScale *= 10;
            }
            ++i;
            ++digits;
        }
    }
    // Text with no digit at all, or with any character left over, raises Error 13. Both "5." and
    // ".5" pass.
    if (digits == 0 || i != t.size())
        throw Error(err::TypeMismatch);
    // For "12.345": whole 12, frac 345 and fracScale 1000 give 12345. Times Scale that is
    // 123450000, divided by 1000 it is 123450 units.
    __int128 numerator = whole * fracScale + frac;
    if (negative)
        numerator = -numerator;
    // numerator / fracScale * Scale, rounded
    return fromUnits(divideRoundHalfEven(numerator * Scale, fracScale));
}

QString Currency::toInvariantString() const
{
    const bool negative = m_units < 0;
    // The negation is done in unsigned arithmetic, so INT64_MIN yields its magnitude without
    // signed overflow.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(m_units) : static_cast<unsigned long long>(m_units);
    QString result = QString::number(magnitude / Scale);
    unsigned long long frac = magnitude % Scale;
    if (frac != 0) {
        // The remainder is padded to four digits before trailing zeros are cut. 125000 units gives
        // frac 5000, which becomes "5", so the result is "12.5". 1 unit gives "0001", so the
        // result is "0.0001".
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0'))
            f.chop(1);
        result += '.' + f;
    }
    return negative ? '-' + result : result;
}

Currency Currency::operator-() const
{
    // INT64_MIN has no positive counterpart, so negating it overflows.
    if (m_units == INT64_MIN)
        overflow();
    return fromUnits(-m_units);
}

Currency& Currency::operator+=(Currency other)
{
    m_units = checkedAdd(m_units, other.m_units);
    return *this;
}

Currency& Currency::operator-=(Currency other)
{
    std::int64_t r;
    if (__builtin_sub_overflow(m_units, other.m_units, &r))
        overflow();
    m_units = r;
    return *this;
}

Currency operator*(Currency a, Currency b)
{
    // The 128-bit product carries eight decimals, and dividing by Scale returns it to four. For
    // 1.5 × 2.5: 15000 × 25000 = 375000000, divided by 10000 that is 37500, which is 3.75.
    return Currency::fromUnits(divideRoundHalfEven(__int128(a.m_units) * b.m_units, Currency::Scale));
}

Currency operator*(Currency a, std::int64_t factor)
{
    std::int64_t r;
    // A whole factor keeps the result in exact units, so there is no rounding. For example max() *
    // 2 raises Error 6.
    if (__builtin_mul_overflow(a.m_units, factor, &r))
        overflow();
    return Currency::fromUnits(r);
}

double operator/(Currency a, Currency b)
{
    if (b.m_units == 0)
        throw Error(err::DivisionByZero);
    // The scale cancels in the quotient, so the raw unit counts are divided as doubles.
    return double(a.m_units) / double(b.m_units);
}

Currency Currency::rounded(int decimals) const
{
    // Four or more decimals is already the stored precision.
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        throw Error(err::InvalidProcedureCall);
    // step is 10^(4 - decimals). For 1.2345 to 2 decimals, step is 100: 12345 / 100 has remainder
    // 45, and 90 < 100, so it rounds to 123, which becomes 12300, that is 1.23.
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return fromUnits(divideRoundHalfEven(__int128(m_units), step) * step);
}

}  // namespace value
