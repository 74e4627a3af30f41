#include "ui/BoxList.h"

#include "value/Format.h"

namespace ui {

namespace {

QString countText(qsizetype count)
{
    return value::Format(double(count), QStringLiteral("#,##0"));
}

} // namespace

QString BoxList(const QStringList& lines, const QString& whereAll)
{
    if (lines.size() <= MaxBoxLines)
        return lines.join(QLatin1Char('\n'));
    return lines.mid(0, ShownBoxLines).join(QLatin1Char('\n'))
        + QStringLiteral("\n... und %1 weitere (%2 insgesamt)")
              .arg(countText(lines.size() - ShownBoxLines), countText(lines.size()))
        + (whereAll.isEmpty() ? QStringLiteral(".") : QStringLiteral("; ") + whereAll);
}

} // namespace ui
