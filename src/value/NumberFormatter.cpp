/*
 * Writes a number through one parsed format section, and produces the General text. formatNumber
 * maps the section's tokens into a Layout of integer, fraction and exponent placeholders, then
 * scales and rounds the number, to a mantissa and exponent when the section has one. It fills one
 * output string per token: integer digits from the right with grouping, fraction digits from the
 * left, then the padded exponent. It joins the strings in token order with the locale's marks, and
 * generalCellNumber also serves the General token.
 */
#include "value/NumberFormatter.h"

#include <vector>

namespace value {

namespace {

using Kind = FormatToken::Kind;

// Rounds toward minus infinity for positive b: floorDiv(-1, 3) is -((1 + 2) / 3) = -1, where plain
// division gives 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// What an unused placeholder shows: "0" a zero, "?" a blank, "#" nothing.
QString fillOf(const FormatToken& placeholder)
{
    if (placeholder.text == QLatin1String("0"))
        return QStringLiteral("0");
    if (placeholder.text == QLatin1String("?"))
        return QStringLiteral(" ");
    return {};
}

// Where the placeholders of the integer part, the fraction and the exponent stand.
struct Layout {
    // Token indices, left to right; a digit after the exponent token counts for the exponent even
    // past a point.
    std::vector<int> integerSlots;
    std::vector<int> fractionSlots;
    std::vector<int> exponentSlots;
    int point = -1;
    int exponent = -1;
    bool integerHash = false;

    explicit Layout(const std::vector<FormatToken>& tokens)
    {
        for (int i = 0; i < int(tokens.size()); ++i) {
            const FormatToken& t = tokens[i];
            if (t.kind == Kind::Digit) {
                if (exponent >= 0) {
                    exponentSlots.push_back(i);
                } else if (point >= 0) {
                    fractionSlots.push_back(i);
                } else {
                    integerSlots.push_back(i);
                    integerHash = integerHash || t.text != QLatin1String("0");
                }
            } else if (t.kind == Kind::DecimalPoint) {
                point = i;
            } else if (t.kind == Kind::Exponent && exponent < 0) {
                exponent = i;
            }
        }
    }
};

// Scales the number to the mantissa the integer placeholders ask for and rounds it; returns the
// exponent. With several integer placeholders and a "#" among them the exponent is a multiple of
// their count ("##0.0E+0" writes 12.3E+3).
int toMantissa(DecimalNumber& n, const Layout& layout)
{
    const int fraction = int(layout.fractionSlots.size());
    if (n.isZero())
        return 0;
    const int k = int(layout.integerSlots.size());
    // Engineering steps apply only with two or more integer placeholders, one of them not "0";
    // "0.00E+0" puts exactly one digit before the point.
    const bool engineering = k > 1 && layout.integerHash;
    // Trace for 12345 (point position 5) and "##0.0E+0": k is 3 and floorDiv(4, 3) * 3 = 3, so the
    // mantissa becomes 12.345 and rounds to 12.3.
    int e = engineering ? floorDiv(n.pointPosition() - 1, k) * k : n.pointPosition() - k;
    n.shift(-e);
    n.round(fraction);
    // Rounding up may carry into one more integer digit (9.99 to 10.0).
    if (n.pointPosition() > k) {
        const int step = engineering ? k : 1;
        n.shift(-step);
        e += step;
    }
    return e;
}

QString exponentText(const FormatToken& token, int e)
{
    // Keeps the letter's case; a positive exponent gets "+" only from a token ending in "+", so an
    // "E-" token shows no sign for it.
    QString text = token.text.left(1);
    if (e < 0)
        text += '-';
    else if (token.text.endsWith('+'))
        text += '+';
    return text;
}

}  // namespace

QString formatNumber(const FormatSection& section, DecimalNumber number, bool showSign, const Locale& locale)
{
    const std::vector<FormatToken>& tokens = section.tokens;
    const Layout layout(tokens);
    // Keeps the unscaled, unrounded value for the sign and the General token, so -0.001 through
    // "0.00" with showSign still reads "-0.00".
    const DecimalNumber original = number;
    number.shift(section.scale);
    int exponent = 0;
    if (layout.exponent >= 0)
        exponent = toMantissa(number, layout);
    else
        number.round(int(layout.fractionSlots.size()));

    std::vector<QString> out(tokens.size());
    const QString& groupMark = locale.thousandSeparator;
    // With grouping on, appends the mark after a digit whose position from the right is a nonzero
    // multiple of three: in 1234567, "1" at 6 and "4" at 3 give 1'234'567 with the de-CH mark.
    const auto grouped = [&](QChar digit, int position) {
        QString text(digit);
        if (section.grouping && position > 0 && position % 3 == 0)
            text += groupMark;
        return text;
    };

    // Integer digits from the right; the leftmost placeholder takes the digits left over.
    const QString digits = number.integerDigits();
    const int length = int(digits.size());
    const int slotCount = int(layout.integerSlots.size());
    for (int position = 0; position < slotCount; ++position) {
        const int index = layout.integerSlots[slotCount - 1 - position];
        QString text;
        // Only the leftmost placeholder takes the surplus digits: 1234 through "#0" writes "123"
        // there and "4" in the other.
        if (position == slotCount - 1)
            for (int p = length - 1; p >= slotCount; --p)
                text += grouped(digits[length - 1 - p], p);
        if (position < length)
            text += grouped(digits[length - 1 - position], position);
        else if (const QString fill = fillOf(tokens[index]); fill == QLatin1String("0"))
            text += grouped('0', position);
        else
            text += fill;
        out[index] = text;
    }
    // Without integer placeholders the integer digits still show, in front of the point.
    QString leading;
    if (slotCount == 0)
        for (int p = length - 1; p >= 0; --p)
            leading += grouped(digits[length - 1 - p], p);

    // Fraction digits from the left; trailing zeros follow the placeholders' fill.
    const int fractionCount = int(layout.fractionSlots.size());
    const QString fraction = number.fractionDigits(fractionCount);
    int lastSignificant = fractionCount - 1;
    // Trailing zeros past the last nonzero digit take the fill: 1.5 through "0.0#" gives fraction
    // "50" and writes 1.5.
    while (lastSignificant >= 0 && fraction[lastSignificant] == '0')
        --lastSignificant;
    for (int j = 0; j < fractionCount; ++j) {
        const int index = layout.fractionSlots[j];
        out[index] = j <= lastSignificant ? QString(fraction[j]) : fillOf(tokens[index]);
    }

    if (layout.exponent >= 0) {
        // The count of "0" placeholders after the exponent sets its minimum width: exponent 3 with
        // "E+00" writes E+03.
        int zeros = 0;
        for (int index : layout.exponentSlots)
            zeros += tokens[index].text == QLatin1String("0") ? 1 : 0;
        QString e = QString::number(std::abs(exponent));
        if (e.size() < zeros)
            e.prepend(QString(zeros - e.size(), '0'));
        out[layout.exponent] = exponentText(tokens[layout.exponent], exponent);
        if (layout.exponentSlots.empty())
            out[layout.exponent] += e;
        else
            out[layout.exponentSlots.front()] = e;
    }

    // The leading integer digits go before the point, or before the exponent token when there is
    // no point.
    const int leadingAt = layout.point >= 0 ? layout.point : layout.exponent;
    QString text;
    if (showSign && original.isNegative())
        text += locale.negativeSign;
    for (int i = 0; i < int(tokens.size()); ++i) {
        const FormatToken& t = tokens[i];
        if (i == leadingAt)
            text += leading;
        switch (t.kind) {
        case Kind::Digit:
        case Kind::Exponent: text += out[i]; break;
        case Kind::DecimalPoint: text += locale.decimalSeparator; break;
        case Kind::Percent: text += '%'; break;
        // The General token shows the magnitude, since the sign is already written from original.
        case Kind::General: text += generalCellNumber(original.magnitude(), locale); break;
        case Kind::Text: break;
        default: text += t.text;
        }
    }
    return text;
}

QString generalCellNumber(DecimalNumber number, const Locale& locale)
{
    if (number.isZero())
        return QStringLiteral("0");
    const QString sign = number.isNegative() ? locale.negativeSign : QString();
    DecimalNumber fixed = number;
    const int point = number.pointPosition();
    // Fixed notation for point positions -4 to 11, from 0.00001 up to eleven integer digits.
    if (point >= -4 && point <= 11) {
        // Ten digits in all from 1 up, nine decimals below 1: 123.456789012 has point 3, rounds to
        // seven decimals, 123.4567890, and is written 123.456789.
        fixed.round(std::max(0, 10 - std::max(point, 1)));
        if (fixed.pointPosition() <= 11) {
            QString text = fixed.integerDigits();
            if (text.isEmpty())
                text = QStringLiteral("0");
            const int decimals = int(fixed.significantDigits().size()) - fixed.pointPosition();
            if (decimals > 0)
                text += locale.decimalSeparator + fixed.fractionDigits(decimals);
            return sign + text;
        }
    }
    // Exponent form with one integer digit and up to five decimals: 123456789012 gives
    // 1.23457E+11. A mantissa rounding from 9.999996 to 10 moves the exponent up one.
    int e = point - 1;
    number.shift(-e);
    number.round(5);
    if (number.pointPosition() > 1) {
        number.shift(-1);
        ++e;
    }
    const QString& d = number.significantDigits();
    QString text = sign + d.left(1);
    if (d.size() > 1)
        text += locale.decimalSeparator + d.mid(1);
    text += e < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    return text + QString::number(std::abs(e)).rightJustified(2, '0');
}

}  // namespace value
