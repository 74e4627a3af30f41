#pragma once
// Dates written through a date section of a format pattern, with German month and weekday names:
// "mmmm" Januar, "mmm" Jan, "mmmmm" J, "dddd" Sonntag, "ddd" So. A 24-hour clock unless the
// section has AM/PM; "/" and ":" write the locale's date and time separators.

#include "value/Date.h"
#include "value/FormatPattern.h"
#include "value/Locale.h"

namespace value {

// The date must be valid (Date::isValidSerial); the time is rounded to the second.
QString formatDate(const FormatSection& section, Date date, const Locale& locale);

}  // namespace value
