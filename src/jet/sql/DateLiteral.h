#pragma once
// The date literal of the dialect: the text between the two "#".

#include "value/Date.h"

#include <QString>
#include <optional>

namespace jet::sql {

// Month/day/year in US order ("03/05/2021", "3-5-21"), or year-month-day ("2021-03-05", a year of
// three or four digits first); either
// followed by an optional time "h:nn[:ss]" with optional AM/PM; or a time alone (a day count below 1).
// Years of one or two digits mean 2000 to 2029 and 1930 to 1999; three and four digits are taken as
// written ("07/07/0999"). A month above 12 with a day of 12 or less is read day first, as the engine
// does. nullopt when the text is no such date or names a day that does not exist.
std::optional<value::Date> parseDateLiteral(const QString& text);

} // namespace jet::sql
