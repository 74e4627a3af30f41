/*
 * Builds the dialect's error values and implements the Nesting depth guard.
 */
#include "jet/sql/SqlError.h"

namespace jet::sql {

QString quoteFragment(const QString& text)
{
    QString t = text.simplified();
    if (t.size() > 60)
        t = t.left(57) + QStringLiteral("...");
    return QStringLiteral("'") + t + QStringLiteral("'");
}

value::Error syntaxError(const QString& fragment)
{
    return value::Error(value::err::SyntaxErrorInExpression,
        QStringLiteral("Syntaxfehler in Abfrageausdruck ") + quoteFragment(fragment) + QStringLiteral("."));
}

value::Error sqlError(int number, const QString& text)
{
    return value::Error(number, text);
}

Nesting::Nesting(int& depth, int limit, const QString& refusal)
    : m_depth(depth)
{
    // The counter is restored before throwing, because a destructor never runs for an object whose
    // constructor threw.
    if (++m_depth > limit) {
        --m_depth;
        throw sqlError(value::err::SyntaxErrorInExpression, refusal);
    }
}

} // namespace jet::sql
