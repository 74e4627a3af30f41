/*
 * Joins a grouped count with its noun; 0, like 2, takes the plural.
 */
#include "ui/CountText.h"

#include "value/Format.h"

namespace ui {

QString CountText(qint64 count, const QString& one, const QString& many)
{
    return value::GroupedNumber(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

} // namespace ui
