/*
 * Each check compares a growth with its bound and returns the note for the caller's printed line.
 * A growth beyond the bound also adds a line through exceed, and exitCode later prints those lines
 * and returns the exit status.
 */
#include "GrowthBounds.h"

#include <cstdio>

namespace bench {

namespace {

QString figure(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

QString GrowthBounds::check(const QString& what, double growth, double bound)
{
    // A growth equal to its bound is within it: 10.0 against 10 gives an empty note and records
    // nothing.
    if (growth <= bound)
        return QString();
    // Both figures get one decimal: growth 12.34 with bound 10 records "what: x12.3, bound x10.0".
    exceed(what, u'x' + figure(growth), u'x' + figure(bound));
    return QStringLiteral(" (beyond its bound x%1)").arg(figure(bound));
}

QString GrowthBounds::check(const QString& what, double growth, double bound, const QString& unit)
{
    if (growth <= bound)
        return QString();
    exceed(what, figure(growth) + u' ' + unit, figure(bound));
    return QStringLiteral(" (beyond its bound of %1 %2)").arg(figure(bound), unit);
}

void GrowthBounds::exceed(const QString& what, const QString& growth, const QString& bound)
{
    m_exceeded << QStringLiteral("%1: %2, bound %3").arg(what, growth, bound);
}

int GrowthBounds::exitCode(const char* benchmark) const
{
    // With nothing recorded, nothing is printed and the benchmark exits 0.
    if (m_exceeded.isEmpty())
        return 0;
    std::fprintf(stderr, "%s: %d growth(s) beyond their bound:\n", benchmark, int(m_exceeded.size()));
    for (const QString& line : m_exceeded)
        std::fprintf(stderr, "  %s\n", line.toUtf8().constData());
    return 1;
}

} // namespace bench
