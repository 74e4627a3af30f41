#pragma once
// Readable QStrings in test failures.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* out)
{
    *out << '"' << s.toStdString() << '"';
}
