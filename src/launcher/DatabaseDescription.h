#pragma once
// The texts that describe the open Finance business year in the launcher windows.

#include "value/Date.h"

#include <QString>

namespace launcher {

// Three lines joined by CRLF: "Datenbank: " and the file's base name shortened to 40 characters
// keeping the last 4; "Geschäftsjahr: " begin " - " end in the system's date format; "Mandant: " and
// the client's name shortened to 40 characters (its first 37 and "...").
QString CurrentDatabaseText(
    const QString& databaseName, value::Date yearBegin, value::Date yearEnd, const QString& clientName);

// The older window's year label: "Geschäftsjahr:  " (two blanks) begin " - " end as "dd.mm.yy", and
// " (a)" for a year state of 3 or more.
QString OlderYearText(value::Date yearBegin, value::Date yearEnd, int yearState);

} // namespace launcher
