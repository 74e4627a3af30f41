#pragma once
// The display settings of one currency and the texts of amounts in it: rounding to the currency's
// step (0.05), a three-section pattern "positive;negative;zero" with optional grouping, bookkeeping
// symbols, arithmetic signs and the currency code, formatted and then given the currency's own
// decimal and grouping marks.
// Every field starts empty or zero; until Decimals, SetRoundAndDec, SetCurrencyAndStyle or
// SetEnvironementSymbols has run the decimal pattern is empty. Copies share nothing.

#include "value/Currency.h"
#include "value/Variant.h"

#include <QString>
#include <cstdint>

namespace foundation {

class Amount {
public:
    // Style bits read by GetFormat.
    static constexpr std::int32_t ArithmeticSigns = 1;  // negArithmetic/PosArithmetic before the sections
    static constexpr std::int32_t BookkeepingSymbols = 2;  // NegBookkeeping/PosBookkeeping after them
    static constexpr std::int32_t Grouping = 8;  // thousands grouping
    static constexpr std::int32_t CurrencyCode = 16;  // the code, placed by CurCodePos

    // The nine texts (Variants taken as texts; Error 94 for Null), then Cur and Decimals.
    // CurCodePos: "0" code before the number, "1" before with a blank, "2" after, "3" after with a
    // blank, anything else nowhere. The system marks are what the platform's formatting writes
    // (the current locale's marks).
    void SetEnvironementSymbols(const value::Variant& DecimalSep, const value::Variant& ThousandSep,
        const value::Variant& SysDecimalSep, const value::Variant& SysThousandSep,
        const value::Variant& NegBookkeepingSymbol, const value::Variant& PosBookkeepingSymbol,
        const value::Variant& negArithmeticSymbol, const value::Variant& PosArithmeticSymbol,
        const value::Variant& CurCodePos, const value::Variant& Cur, std::int16_t Decimals);

    std::int32_t Style() const { return m_style; }
    void setStyle(std::int32_t style) { m_style = style; }

    std::int16_t Decimals() const { return m_decimals; }
    // Sets the decimals, the decimal pattern and the rounding step 1 / 10^decimals (0 for more than
    // four decimals, below the Currency resolution). Error 6 when the step leaves the Currency range.
    void setDecimals(std::int16_t decimals);

    // The multiple of the step nearest to the amount, halves to the higher multiple (also for negative
    // amounts); the amount unchanged for step 0 or beyond about 92,233,720,368.5477.
    // Error 6 for a step beyond that bound.
    value::Currency GetRounded(value::Currency amount) const;

    // Style, Cur, then SetRoundAndDec(round).
    void SetCurrencyAndStyle(const value::Variant& currencyName, value::Currency round, std::int32_t style);
    // The trimmed currency code, each character escaped with a backslash for the pattern.
    void setCur(const value::Variant& currency);
    // The rounding step; the decimals grow to the step's decimal places when those are at least the
    // current decimals.
    void setRound(value::Currency round);
    // The rounding step, and the decimals set to its decimal places.
    void SetRoundAndDec(value::Currency round);

    // The amount rounded to the step, formatted with GetFormat and given DecimalSep (first system
    // decimal mark) and ThousandSep (every system grouping mark, after the decimal mark was set).
    QString GetFormatted(value::Currency amount) const;
    // "positive;negative;zero"; the zero section is the bare decimal pattern.
    QString GetFormat() const;

    Amount Clone() const { return *this; }

private:
    void setDecimalPattern(int decimals);

    std::int32_t m_style = 0;
    std::int16_t m_decimals = 0;
    QString m_decimalPattern;
    value::Currency m_round;
    QString m_currencyText;
    QString m_decimalSep;
    QString m_thousandSep;
    QString m_sysDecimalSep;
    QString m_sysThousandSep;
    QString m_negBookkeepingSymbol;
    QString m_posBookkeepingSymbol;
    QString m_negArithmeticSymbol;
    QString m_posArithmeticSymbol;
    QString m_curCodePos;
};

}  // namespace foundation
