#pragma once
// Helpers for tests of values: the error number a call raises, and QStrings printed as text in
// failure messages.

#include "value/Error.h"

#include <QString>
#include <ostream>

// gtest finds this by argument-dependent lookup, QString living in the global namespace. Every file of
// a test program that prints QStrings must include it: a file without it instantiates gtest's printer
// of QString as one of a container of QChar, and the program may link that one.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace value {

// The number of the value::Error that f raises, 0 when it raises none.
template <typename F> int errorOf(F f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

}  // namespace value
