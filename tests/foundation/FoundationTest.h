#pragma once
// Helpers of the foundation tests: readable QString output and the number of a raised error.

#include "value/Error.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* out)
{
    *out << '"' << s.toStdString() << '"';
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
