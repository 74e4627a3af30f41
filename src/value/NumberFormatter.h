#pragma once
// Numbers written through a number section of a format pattern, and the spreadsheet's general
// number text. Decimal and grouping marks come from the locale.

#include "value/DecimalNumber.h"
#include "value/FormatPattern.h"
#include "value/Locale.h"

namespace value {

// The number through the section's placeholders, literals, percent and exponent; the minus sign
// goes in front of everything when showSign is set and the number is negative.
QString formatNumber(const FormatSection& section, DecimalNumber number, bool showSign, const Locale& locale);

// The spreadsheet's General text: eleven characters at most, so ten significant digits (nine below 1),
// no trailing zeros; exponent form "1.23457E+11" above eleven integer digits and below 0.00001.
QString generalCellNumber(DecimalNumber number, const Locale& locale);

}  // namespace value
