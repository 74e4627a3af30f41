#pragma once
// Formatting a value with a format pattern, as the platform's Format function and the spreadsheet's
// number formats display values. One engine serves both dialects:
// - sections "positive;negative;zero;text"; a negative value in the negative section loses its sign;
// - digit placeholders 0 and #, the decimal point ".", grouping "," between digits, scaling "," before
//   the point, percent "%", exponents "E+00"/"E-0";
// - literals in double quotes, after a backslash, and the characters $ - + ( ) : / blank;
// - date and time tokens d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss AM/PM A/P; "m" after an
//   hour or before a second is the minute; "/" and ":" print the locale's date and time separators;
// - "@" places the text; "General" (and the empty pattern) the general number text.
// The spreadsheet dialect also knows [Red]-style colour and [condition] brackets (ignored), "_x"
// (a blank of x's width) and "*x" (fill, shown as nothing).
// Numbers are shown with the locale's decimal and grouping marks.

#include "value/Locale.h"
#include "value/Variant.h"

namespace value {

enum class FormatDialect { Basic, Spreadsheet };

// The platform's Format(value, pattern). Null and Empty give "" (unless a section applies to Empty's 0).
// Named formats: "General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific",
// "Short Date", "Medium Date", "Long Date", "Short Time", "Medium Time", "Long Time",
// "Yes/No", "True/False", "On/Off". Texts that read as numbers or dates are formatted as those.
QString Format(const Variant& v, const QString& pattern = {}, const Locale& locale = Locale::current());

// The text a spreadsheet cell shows for a value with a number format ("General" when empty).
QString FormatCell(const Variant& v, const QString& numberFormat, const Locale& locale = Locale::current());

}  // namespace value
