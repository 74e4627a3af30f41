/*
 * Shortens a path by cutting its head, then its last part, until the measure fits the width.
 */
#include "ui/PathCompaction.h"

namespace ui {

QString CompactPath(const QString& path, int width, const std::function<int(const QString&)>& measure)
{
    const QString dots = QStringLiteral("...");
    if (measure(path) <= width)
        return path;
    const qsizetype lastSeparator = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (lastSeparator >= 0) {
        const QString tail = path.mid(lastSeparator);
        // Cuts the head from the right; measured in characters, "/home/anna/Documents/Berichte" at
        // width 25 gives "/home/anna/Do.../Berichte".
        for (qsizetype keep = lastSeparator - 1; keep >= 0; --keep) {
            const QString candidate = path.left(keep) + dots + tail;
            if (measure(candidate) <= width)
                return candidate;
        }
    }
    // Without a separator the whole path is cut; when not even one kept character fits, only "..."
    // remains.
    const QString name = path.mid(lastSeparator + 1);
    for (qsizetype keep = name.size() - 1; keep > 0; --keep) {
        const QString candidate = name.left(keep) + dots;
        if (measure(candidate) <= width)
            return candidate;
    }
    return dots;
}

} // namespace ui
