/*
 * Gives the row words of messages, with their surrounding spaces, for bookings or for Reporting
 * entries.
 */
#include "selection/MarkRowsLayout.h"

namespace selection {

QString MarkRowsLayout::RowsWord() const
{
    return IsReporting ? QStringLiteral(" Einträge ") : QStringLiteral(" Buchungen ");
}

QString MarkRowsLayout::ThisRowWord() const
{
    return IsReporting ? QStringLiteral("Dieser Eintrag ") : QStringLiteral("Diese Buchung ");
}

}  // namespace selection
