#pragma once
// Formatting a value with a format pattern, as the platform's Format function and the spreadsheet's
// number formats display values. One engine serves both dialects:
// - sections "positive;negative;zero;text"; a negative value in the negative section loses its sign;
//   with one section a negative value shows "-" in front of everything;
// - digit placeholders 0 and #, the decimal point ".", grouping "," between digits, scaling "," after
//   the digits, percent "%", exponents "E+00"/"E-0";
// - literals in double quotes, after a backslash, and every character that is no token;
// - date and time tokens d dd ddd dddd m mm mmm mmmm mmmmm yy yyyy h hh s ss AM/PM am/pm A/P a/p,
//   upper or lower case alike; "m" after an hour or before a second is the minute; "/" and ":"
//   print the locale's date and time separators, "." is a literal in a date; German month and
//   weekday names ("Januar", "Jan", "Sonntag", "So");
// - "@" places the text; "General" (and the empty pattern) the general text.
// Displayed digits round half away from zero on the value as written (2.675 with "0.00" is 2.68).
// The grouping and decimal marks written come from the locale; the pattern always says "," and ".".

#include "value/Locale.h"
#include "value/Variant.h"

namespace value {

enum class FormatDialect { Basic, Spreadsheet };

// The platform's Format(value, pattern):
// - Null and Empty give "".
// - The empty pattern and "General" give CStr's text.
// - Named formats (any case): "General Number", "Currency" (Locale::currencyFormat), "Fixed" (0.00),
//   "Standard" (#,##0.00), "Percent" (0.00%), "Scientific" (0.00E+00), "General Date", "Short Date",
//   "Medium Date" (dd-mmm-yy), "Long Date" (dddd, d. mmmm yyyy), "Short Time" (hh:mm),
//   "Medium Time" (hh:mm AM/PM), "Long Time", "Yes/No", "True/False", "On/Off".
// - Also the tokens n and nn (minutes) and AMPM; "_", "*", "?" and "[" are plain characters.
// - A text that reads as a number (under the locale) or else as a date is formatted as that; other
//   texts show unchanged, or through a text section. Booleans count as -1 and 0.
// - An empty section shows the value with the first section.
// - Error 6 when a date pattern meets a number outside the date range; Error 13 for objects.
QString Format(const Variant& v, const QString& pattern = {}, const Locale& locale = Locale::current());

// A whole number grouped in thousands as the user reads it ("12'345").
QString GroupedNumber(qint64 number);

// The text a spreadsheet cell shows for a value with a number format:
// - Empty and Null give ""; Booleans "WAHR"/"FALSCH" and error values "#DIV/0!", "#N/A", ...
//   whatever the format.
// - "", "General" and "Standard" (any case) give the general text: numbers with at most eleven
//   characters (exponent form beyond, "1.23457E+11"), dates as the short date with " hh:mm" when they
//   have a time, a time alone as the long time; texts unchanged.
// - Also "[Red]"-style colour and other brackets (ignored), "[>=100]" conditions choosing the
//   section (none matching shows nothing), "_x" (a blank), "*x" (nothing), "?" (a digit or a blank).
// - An empty section hides the value; texts show unchanged unless a text section exists.
// - Dates outside what the spreadsheet shows (negative, beyond 9999) give "########".
QString FormatCell(const Variant& v, const QString& numberFormat, const Locale& locale = Locale::current());

// The text of a cell error value by its code (Variant::errorValue); "#N/A" for unknown codes.
QString cellErrorText(int code);

}  // namespace value
