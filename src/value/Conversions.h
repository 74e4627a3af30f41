#pragma once
// The platform's conversion functions over Variant, with its rules:
// - Null raises Error 94 where a value is needed; Empty counts as 0, "" or False.
// - Numbers become integers with round-half-to-even (CLng(2.5) = 2, CLng(3.5) = 4).
// - Texts are read as numbers and dates under the current Locale; a text that is neither raises 13.
// - A result outside the target's range raises 6.
// - Missing (an argument left out) and objects raise 13 where a value is needed.

#include "value/Locale.h"
#include "value/Variant.h"

#include <optional>

namespace value {

QString CStr(const Variant& v);
// CStr under the given locale instead of the current one.
QString CStr(const Variant& v, const Locale& locale);
// CStr where an unset value (Empty), Null and Missing read as "".
QString TextOf(const Variant& v);
std::int32_t CLng(const Variant& v);
std::int16_t CInt(const Variant& v);
std::uint8_t CByte(const Variant& v);
Currency CCur(const Variant& v);
double CDbl(const Variant& v);
float CSng(const Variant& v);
Date CDate(const Variant& v);
bool CBool(const Variant& v);

bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);
inline bool IsNull(const Variant& v) { return v.isNull(); }
inline bool IsMissing(const Variant& v) { return v.isMissing(); }
inline bool IsEmpty(const Variant& v) { return v.isEmpty(); }
inline bool IsObject(const Variant& v) { return v.isObject(); }

// Int rounds down, Fix towards zero; both keep the numeric kind (Currency stays Currency,
// a text becomes Double); Null gives Null.
Variant Int(const Variant& v);
Variant Fix(const Variant& v);
// Round half to even at the given decimals; Currency stays Currency, other numbers give Double,
// Null gives Null. Error 5 for negative decimals.
Variant Round(const Variant& v, int decimals = 0);
double RoundDouble(double x, int decimals = 0);
// Val: the leading number of a text in invariant form ("." decimal), spaces ignored; 0 when none.
double Val(const QString& text);

// Text to number under a locale: sign before or after, parentheses, grouping marks between digits,
// one decimal mark, an exponent, the currency symbol, "&H" and "&O" forms. nullopt when no number.
std::optional<double> parseNumber(const QString& text, const Locale& locale = Locale::current());
// Text to date under a locale: day, month, year in the short date's order with ".", "/", "-" or blanks
// between, ISO "yyyy-mm-dd", month names (German and English), an optional time "h:mm[:ss]" with
// AM/PM; two-digit years 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999. nullopt when none.
std::optional<Date> parseDate(const QString& text, const Locale& locale = Locale::current());

// Number texts as CStr writes them: up to 15 significant digits (7 for Single), the locale's decimal
// mark, exponent form "1E+15" / "1E-05" outside 1e-5 .. 1e15.
QString numberText(double x, int significantDigits = 15, const Locale& locale = Locale::current());
// Date text as CStr writes it: short date, long time, or both; the time alone when the date part is 0.
QString dateText(Date d, const Locale& locale = Locale::current());

}  // namespace value
