/*
 * Implements a decimal value held as a sign, a string of significant digits and a point position,
 * meaning 0.digits × 10^point. Each constructor produces raw digits and then calls normalize.
 * normalize strips leading and trailing zeros and keeps zero as empty digits with point 0. round
 * edits the digit string directly and normalizes again. The two digit readers pad with zeros
 * wherever the string runs out.
 */
#include "value/DecimalNumber.h"

#include <cmath>

namespace value {

DecimalNumber DecimalNumber::fromDouble(double x, int significantDigits)
{
    DecimalNumber n;
    // Zero, NaN and infinities all yield the zero number.
    if (x == 0 || !std::isfinite(x))
        return n;
    n.m_negative = x < 0;
    // "d.dddde+XX": the mantissa's digits and the power of its first digit.
    const QString text = QString::number(std::fabs(x), 'e', significantDigits - 1);
    const int e = int(text.indexOf('e'));
    n.m_digits = text.left(e).remove('.');
    // The exponent counts places after the first digit, and the point counts digits before it,
    // hence + 1.
    n.m_point = text.mid(e + 1).toInt() + 1;
    n.normalize();
    return n;
}

DecimalNumber DecimalNumber::fromInteger(std::int64_t x)
{
    DecimalNumber n;
    n.m_negative = x < 0;
    // The negation is done unsigned, so INT64_MIN yields its magnitude without overflow.
    const std::uint64_t magnitude = x < 0 ? std::uint64_t(0) - std::uint64_t(x) : std::uint64_t(x);
    n.m_digits = QString::number(magnitude);
    n.m_point = int(n.m_digits.size());
    n.normalize();
    return n;
}

DecimalNumber DecimalNumber::fromCurrency(Currency c)
{
    DecimalNumber n = fromInteger(c.units());
    // Units are ten-thousandths. 125000 units normalizes to "125" with point 6, and the shift
    // makes point 2, which is 12.5.
    n.shift(-4);
    return n;
}

void DecimalNumber::normalize()
{
    int lead = 0;
    while (lead < m_digits.size() && m_digits[lead] == '0')
        ++lead;
    m_digits.remove(0, lead);
    // Dropping leading zeros moves the point. Trailing zeros never affect it.
    m_point -= lead;
    while (!m_digits.isEmpty() && m_digits.back() == '0')
        m_digits.chop(1);
    if (m_digits.isEmpty())
        m_point = 0;
}

void DecimalNumber::round(int decimals)
{
    // keep is the index of the first dropped digit. For 2.675 ("2675", point 1) at 2 decimals,
    // keep is 3. The digit '5' rounds up, so "267" becomes "268", which is 2.68.
    const int keep = m_point + decimals;
    if (keep >= m_digits.size())
        return;
    // When even the first digit lies beyond the next place, the value rounds to zero: 0.004 at 1
    // decimal gives keep -1.
    if (keep < 0) {
        m_digits.clear();
        m_point = 0;
        return;
    }
    const bool up = m_digits[keep] >= '5';
    m_digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && m_digits[i] == '9')
            m_digits[i--] = '0';
        if (i >= 0) {
            m_digits[i] = QChar(m_digits[i].unicode() + 1);
        } else {
            // The carry ran past every digit. For 9.96 at 1 decimal, "99" becomes "00", and then
            // "100" with point 2, which is 10.
            m_digits.prepend('1');
            ++m_point;
        }
    }
    normalize();
}

QString DecimalNumber::integerDigits() const
{
    if (m_point <= 0)
        return {};
    QString text = m_digits.left(m_point);
    // Digits ending before the point are padded: "12" with point 4 gives "1200".
    if (text.size() < m_point)
        text += QString(m_point - text.size(), '0');
    return text;
}

QString DecimalNumber::fractionDigits(int count) const
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int index = m_point + i;
        // Indexes before the first digit give leading zeros. 0.05 ("5", point -1) gives "050" for
        // a count of 3.
        text += index >= 0 && index < m_digits.size() ? m_digits[index] : QChar('0');
    }
    return text;
}

}  // namespace value
