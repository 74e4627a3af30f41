/*
 * Shortens a list for an error's description, keeping its first ShownBoxLines lines and counting
 * the rest.
 */
#include "ui/BoxList.h"

#include "value/Format.h"

namespace ui {

QString BoxList(const QStringList& lines, const QString& whereAll)
{
    if (lines.size() <= MaxBoxLines)
        return lines.join(QLatin1Char('\n'));
    return lines.mid(0, ShownBoxLines).join(QLatin1Char('\n'))
        + QStringLiteral("\n... und %1 weitere (%2 insgesamt)")
              .arg(value::GroupedNumber(lines.size() - ShownBoxLines), value::GroupedNumber(lines.size()))
        + (whereAll.isEmpty() ? QStringLiteral(".") : QStringLiteral("; ") + whereAll);
}

} // namespace ui
