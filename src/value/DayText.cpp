/*
 * Writes a day as fixed dd.MM.yyyy text; the Date overload converts through toQDate, dropping
 * time.
 */
#include "value/DayText.h"

namespace value {

QString dayText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString dayText(Date date)
{
    return dayText(date.toQDate());
}

} // namespace value
