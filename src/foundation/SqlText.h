#pragma once
// SQL literals of the Access dialect: quoted texts, "#mm/dd/yyyy#" dates and date-range conditions.
// Every text literal of the system's SQL goes through StrQuote, every date through SqlDate.

#include "value/Variant.h"

#include <QString>

namespace foundation {

// The quote text, the text with every occurrence of the quote text doubled, the quote text.
// An empty quote text gives the text unchanged. Error 6 for a text longer than 32,767 characters.
QString StrQuote(const QString& text, const QString& quote = QStringLiteral("\""));

// The text as a LIKE pattern that matches exactly that text: the wildcards "*", "?", "#" and the
// opening bracket "[" each put in brackets ("[*]", "[?]", "[#]", "[[]"). Quote the result with StrQuote.
QString LikeEscape(const QString& text);

// A comma-separated list of IDs ("3, 7") rewritten from its numbers ("3,7"), for an IN list: only
// digits, signs and commas reach the SQL. Empty items are skipped. Error 13 for an item that is no
// whole number.
QString SqlIdList(const QString& list);

// "#", two-digit month, "/", two-digit day, "/", four-digit year, "#"; the time of day is dropped.
// Takes a date or a value that converts to one (a text under the current locale).
// Error 94 for Null, Error 13 for a value that is no date.
QString SqlDate(const value::Variant& date);

// The period condition of the views' queries on the field (inserted unchanged):
// "(field Between #..# AND #..#)" with both bounds, "(field >= #..#)" with From alone,
// "(field <= #..#)" with To alone, "" without bounds. A bound that is no date counts as absent.
QString SqlDatePeriod(const QString& field, const value::Variant& from = value::Variant::missing(),
    const value::Variant& to = value::Variant::missing());

// The selection's condition on the field (inserted unchanged): "(field=#..#)" for equal bounds,
// "(field BETWEEN #..# AND #..#)", "(field>=#..#)" for From alone, "(field<=#..#)" for To alone,
// "FALSE" when To lies before From (compared with the time of day), "" without bounds.
// A bound that is no date (Missing, Null, Empty, a number, an unreadable text) counts as absent.
// Never fails.
QString SqlDateRange(const QString& field, const value::Variant& from = value::Variant::missing(),
    const value::Variant& to = value::Variant::missing());

}  // namespace foundation
