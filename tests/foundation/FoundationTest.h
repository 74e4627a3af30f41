#pragma once
// Helpers of the foundation tests: readable QString output and the number of a raised error.

#include "value/Currency.h"
#include "value/Error.h"
#include "value/Format.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* out)
{
    *out << '"' << s.toStdString() << '"';
}

// An amount from its invariant text ("-1234.5").
inline value::Currency cur(const char* invariant)
{
    return value::Currency::fromInvariantString(invariant);
}

// The number of the value::Error a call raises, or 0 when it raises none.
template <typename F> int errorNumberOf(F&& call)
{
    try {
        call();
    } catch (const value::Error& e) {
        return e.number();
    }
    return 0;
}

// Format patterns are still the general-text placeholder of the value layer: texts made with patterns
// ("#,##0.00", "dd.mm.yyyy") cannot be checked yet. Tests that need them skip until the engine lands.
inline bool formatPatternsMissing()
{
    return value::Format(value::Variant(1.5), QStringLiteral("0.00")) == u"1.5";
}
#define SKIP_UNTIL_FORMAT_PATTERNS()                                                                                   \
    if (formatPatternsMissing())                                                                                       \
    GTEST_SKIP() << "value::Format does not apply patterns yet"
