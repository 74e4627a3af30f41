#include "GrowthBounds.h"

#include <cstdio>

namespace bench {

QString GrowthBounds::check(const QString& what, double growth, double bound)
{
    if (growth <= bound)
        return QString();
    m_exceeded << QStringLiteral("%1: x%2, bound x%3").arg(what).arg(growth, 0, 'f', 1).arg(bound, 0, 'f', 1);
    return QStringLiteral(" (beyond its bound x%1)").arg(bound, 0, 'f', 1);
}

int GrowthBounds::exitCode(const char* benchmark) const
{
    if (m_exceeded.isEmpty())
        return 0;
    std::fprintf(stderr, "%s: %d growth(s) beyond their bound:\n", benchmark, int(m_exceeded.size()));
    for (const QString& line : m_exceeded)
        std::fprintf(stderr, "  %s\n", line.toUtf8().constData());
    return 1;
}

} // namespace bench
