#pragma once
// A number held as its decimal digits, so that display rounding works on the value as written:
// 2.675 rounds to 2.68 and 0.125 to 0.13 (half away from zero), where binary doubles would not.

#include "value/Currency.h"

#include <QString>
#include <cstdint>

namespace value {

class DecimalNumber {
public:
    DecimalNumber() = default;
    // A double by its first significantDigits digits (15 for Double, 7 for Single); finite values only.
    static DecimalNumber fromDouble(double x, int significantDigits = 15);
    static DecimalNumber fromInteger(std::int64_t x);
    static DecimalNumber fromCurrency(Currency c);

    bool isNegative() const { return m_negative; }
    bool isZero() const { return m_digits.isEmpty(); }
    DecimalNumber magnitude() const
    {
        DecimalNumber n = *this;
        n.m_negative = false;
        return n;
    }
    // Digits before the decimal point, counting from the first significant digit: 3 for 123.4,
    // 0 for 0.5, -1 for 0.05. Meaningless for zero.
    int pointPosition() const { return m_point; }
    // The significant digits without leading or trailing zeros ("" for zero).
    const QString& significantDigits() const { return m_digits; }

    // Multiplies by 10^power exactly.
    void shift(int power) { m_point += power; }
    // Rounds half away from zero to the given number of decimals (negative: to tens, hundreds...).
    void round(int decimals);
    // The digits before the point, "" when the magnitude is below 1.
    QString integerDigits() const;
    // Exactly count digits after the point (truncated, not rounded).
    QString fractionDigits(int count) const;

private:
    void normalize();

    bool m_negative = false;
    QString m_digits;
    int m_point = 0;
};

}  // namespace value
