#pragma once
// The growth goals a benchmark checks: each growth for ten times the books (or for each unit the books
// grow by) against the bound it states. A growth beyond its bound is marked where it is printed, and
// the benchmark then ends with a failure, so that `make bench` fails.

#include <QString>
#include <QStringList>

namespace bench {

class GrowthBounds {
public:
    // Records the growth of `what`; "" within the bound, else " (beyond its bound xB)" for its line.
    QString check(const QString& what, double growth, double bound);
    // The same for a growth in a unit (bytes for each further cell): " (beyond its bound of B unit)".
    QString check(const QString& what, double growth, double bound, const QString& unit);
    // The growths beyond their bounds, a line each: "what: x12.3, bound x10.0" (in a unit: "what: 40.2
    // bytes, bound 32.0").
    const QStringList& exceeded() const { return m_exceeded; }
    // Prints the growths beyond their bounds to standard error; 1 when there is one, else 0.
    int exitCode(const char* benchmark) const;

private:
    // Records the line of a growth beyond its bound.
    void exceed(const QString& what, const QString& growth, const QString& bound);

    QStringList m_exceeded;
};

} // namespace bench
