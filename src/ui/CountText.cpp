#include "ui/CountText.h"

namespace ui {

QString CountText(qint64 count, const QString& one, const QString& many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

} // namespace ui
