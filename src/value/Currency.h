#pragma once
// Currency: a 64-bit count of ten-thousandths, exact in sums and differences.
// Arithmetic that leaves the range raises Error 6 (overflow); conversions from floating point
// round half to even at the fourth decimal, as the language did.

#include <QString>
#include <compare>
#include <cstdint>

namespace value {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units: Currency(12) is 12.0000.
    constexpr explicit Currency(int whole) : m_units(std::int64_t(whole) * Scale) {}

    static constexpr Currency fromUnits(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_units = tenThousandths;
        return c;
    }
    // Rounds half to even at four decimals; Error 6 outside the range or for NaN/infinity.
    static Currency fromDouble(double value);
    // Invariant text: optional sign, digits, optional "." and up to any number of decimals
    // (rounded half to even at four). Error 13 when the text is no such number.
    static Currency fromInvariantString(const QString& text);

    static Currency max() { return fromUnits(INT64_MAX); }
    static Currency min() { return fromUnits(INT64_MIN); }

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return double(m_units) / double(Scale); }
    // Invariant text without trailing zeros: "12.5", "-0.0001", "3".
    QString toInvariantString() const;

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // Product of two amounts, rounded half to even to four decimals.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, std::int64_t factor);
    // Quotient as double (as the language divides Currency by Currency).
    friend double operator/(Currency a, Currency b);

    friend constexpr auto operator<=>(Currency a, Currency b) = default;

    Currency abs() const { return m_units < 0 ? -*this : *this; }
    // Rounds half to even to the given number of decimals (0 to 4).
    Currency rounded(int decimals) const;
    bool isZero() const { return m_units == 0; }

private:
    std::int64_t m_units = 0;
};

}  // namespace value
