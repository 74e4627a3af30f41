/*
 * Builds the launcher's description texts of a business year from the plain values passed in.
 */
#include "launcher/DatabaseDescription.h"

#include "foundation/TextFunctions.h"
#include "value/Conversions.h"
#include "value/Format.h"

namespace launcher {

QString CurrentDatabaseText(
    const QString& databaseName, value::Date yearBegin, value::Date yearEnd, const QString& clientName)
{
    // Lines join with CR LF, not a bare LF.
    const QString CRLF = QStringLiteral("\r\n");
    return QStringLiteral("Datenbank: ") + foundation::StrShorten(foundation::PathBaseName(databaseName), 40, 4) + CRLF
        + QStringLiteral("Geschäftsjahr: ") + value::CStr(yearBegin) + QStringLiteral(" - ") + value::CStr(yearEnd)
        + CRLF + QStringLiteral("Mandant: ") + foundation::StrShorten(clientName, 40, 0);
}

QString OlderYearText(value::Date yearBegin, value::Date yearEnd, int yearState)
{
    // The older label uses this fixed two-digit-year pattern, while the current text takes CStr's
    // form of each date. A year state of 3 or more appends " (a)".
    const QString pattern = QStringLiteral("dd.mm.yy");
    return QStringLiteral("Geschäftsjahr:  ") + value::Format(yearBegin, pattern) + QStringLiteral(" - ")
        + value::Format(yearEnd, pattern) + (yearState >= 3 ? QStringLiteral(" (a)") : QString());
}

} // namespace launcher
