/*
 * Keeps one currency's rounding step, decimal places, style bits and marks, and turns amounts into
 * text. The setters keep m_decimals, m_decimalPattern and m_round in step but differ in which one
 * leads: setDecimals derives the step from the decimals, SetRoundAndDec derives the decimals from
 * the step, and setRound only ever raises the decimals. GetFormatted rounds with GetRounded,
 * builds the pattern with GetFormat, formats, then swaps the system's marks for the currency's
 * own.
 */
#include "foundation/Amount.h"

#include "foundation/TextFunctions.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/Format.h"

#include <cmath>
#include <cstdint>

namespace foundation {

namespace {

// Amounts whose count of ten-thousandths, times 10,000, still fits the Currency range.
constexpr std::int64_t MaxScalable = INT64_MAX / value::Currency::Scale;

bool scalable(value::Currency c)
{
    return c.units() <= MaxScalable && c.units() >= -MaxScalable;
}

// The digits after the point of the step's invariant text (0.05 has 2, 1 has 0), whatever the locale.
int decimalPlaces(value::Currency step)
{
    const QString text = step.toInvariantString();
    const qsizetype point = text.indexOf(u'.');
    // Counts every character after the point: "0.005" has size 5 and the point at 1, giving 3.
    return point < 0 ? 0 : int(text.size() - point - 1);
}

}  // namespace

void Amount::SetEnvironementSymbols(const value::Variant& DecimalSep, const value::Variant& ThousandSep,
    const value::Variant& SysDecimalSep, const value::Variant& SysThousandSep,
    const value::Variant& NegBookkeepingSymbol, const value::Variant& PosBookkeepingSymbol,
    const value::Variant& negArithmeticSymbol, const value::Variant& PosArithmeticSymbol,
    const value::Variant& CurCodePos, const value::Variant& Cur, std::int16_t Decimals)
{
    m_decimalSep = value::CStr(DecimalSep);
    m_thousandSep = value::CStr(ThousandSep);
    m_sysDecimalSep = value::CStr(SysDecimalSep);
    m_sysThousandSep = value::CStr(SysThousandSep);
    m_negBookkeepingSymbol = value::CStr(NegBookkeepingSymbol);
    m_posBookkeepingSymbol = value::CStr(PosBookkeepingSymbol);
    m_negArithmeticSymbol = value::CStr(negArithmeticSymbol);
    m_posArithmeticSymbol = value::CStr(PosArithmeticSymbol);
    m_curCodePos = value::CStr(CurCodePos);
    setCur(Cur);
    setDecimals(Decimals);
}

void Amount::setDecimals(std::int16_t decimals)
{
    m_decimals = decimals;
    setDecimalPattern(decimals);
    // Decimals 2 give the step 0.01. Any step set earlier is replaced, so SetEnvironementSymbols
    // ends with the step of its Decimals argument.
    m_round = value::Currency::fromDouble(1.0 / std::pow(10.0, decimals));
}

void Amount::setDecimalPattern(int decimals)
{
    // Decimals 2 give "0.00"; 0 gives "0".
    m_decimalPattern =
        decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(std::max(decimals, 0), u'0');
}

value::Currency Amount::GetRounded(value::Currency amount) const
{
    if (m_round.isZero())
        return amount;
    if (!scalable(m_round))
        throw value::Error(value::err::Overflow);
    if (!scalable(amount))
        return amount;
    double x = double(amount.units());
    const double s = double(m_round.units());
    // r is the distance above the multiple below, in ten-thousandths. With step 0.05 (500 units)
    // and amount 1.23 (12300), floor(24.6) is 24 and r is 300. Then 300*100/500 is 60, so x
    // becomes 12500, that is 1.25.
    const double r = x - std::floor(x / s) * s;
    // For -1.225 (-12250), floor gives -25 and r is 250, exactly 50 percent. So x becomes
    // -12250+500-250 = -12000, and the half goes up to -1.20.
    x = r * 100.0 / s >= 50.0 ? x + s - r : x - r;
    return value::Currency::fromUnits(std::int64_t(x));
}

void Amount::SetCurrencyAndStyle(const value::Variant& currencyName, value::Currency round, std::int32_t style)
{
    setStyle(style);
    setCur(currencyName);
    SetRoundAndDec(round);
}

void Amount::setCur(const value::Variant& currency)
{
    m_currencyText.clear();
    // "CHF" becomes "\C\H\F", so any format codes in the name are written as they stand.
    for (QChar c : Trim(value::CStr(currency))) {
        m_currencyText += u'\\';
        m_currencyText += c;
    }
}

void Amount::setRound(value::Currency round)
{
    m_round = round;
    const int places = decimalPlaces(round);
    // With decimals 2, step 1 (0 places) keeps 2 decimals and "0.00"; step 0.001 (3 places) raises
    // them to 3.
    if (places >= m_decimals) {
        m_decimals = std::int16_t(places);
        setDecimalPattern(places);
    }
}

void Amount::SetRoundAndDec(value::Currency round)
{
    m_round = round;
    m_decimals = std::int16_t(decimalPlaces(round));
    setDecimalPattern(m_decimals);
}

QString Amount::GetFormat() const
{
    QString positive = m_decimalPattern;
    QString negative = m_decimalPattern;
    // Grouping goes in front of the pattern, bookkeeping symbols after it, arithmetic signs before
    // that, and the code outermost.
    if (m_style & Grouping) {
        positive.prepend(QStringLiteral("#,##"));
        negative.prepend(QStringLiteral("#,##"));
    }
    if (m_style & BookkeepingSymbols) {
        positive = RTrim(positive + m_posBookkeepingSymbol);
        negative = RTrim(negative + m_negBookkeepingSymbol);
    }
    if (m_style & ArithmeticSigns) {
        positive = LTrim(m_posArithmeticSymbol + positive);
        negative = LTrim(m_negArithmeticSymbol + negative);
    }
    if (m_style & CurrencyCode) {
        const auto place = [this](const QString& section) {
            if (m_curCodePos == u"0")
                return m_currencyText + section;
            if (m_curCodePos == u"1")
                return m_currencyText + u' ' + section;
            if (m_curCodePos == u"2")
                return section + m_currencyText;
            if (m_curCodePos == u"3")
                return section + u' ' + m_currencyText;
            return section;
        };
        positive = place(positive);
        negative = place(negative);
    }
    // Grouping and CurrencyCode, code "CHF", position "1" and pattern "0.00" give "\C\H\F
    // #,##0.00;\C\H\F #,##0.00;0.00".
    return positive + u';' + negative + u';' + QString(m_decimalPattern).remove(u' ');
}

QString Amount::GetFormatted(value::Currency amount) const
{
    const QString pattern = GetFormat();
    QString text = value::Format(value::Variant(GetRounded(amount)), pattern);
    // Only the first system decimal mark is replaced, and this runs before the grouping marks are
    // replaced.
    if (m_sysDecimalSep != m_decimalSep && !m_sysDecimalSep.isEmpty()) {
        const qsizetype at = text.indexOf(m_sysDecimalSep);
        if (at >= 0)
            text.replace(at, m_sysDecimalSep.size(), m_decimalSep);
    }
    // One pass replaces every grouping mark, also when the wanted mark contains the system's.
    if (m_sysThousandSep != m_thousandSep && !m_sysThousandSep.isEmpty())
        text.replace(m_sysThousandSep, m_thousandSep);
    return text;
}

}  // namespace foundation
