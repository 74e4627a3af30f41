#pragma once
// The program that opens a file (platform::programLookup()).

#include <QString>

namespace foundation {

// The program's path, or "". When the file cannot be found (2) or no program is associated with its
// type (31), raises that number as value::Error if raiseErrors is set and otherwise returns "".
QString ExecutableFind(const QString& fileName, const QString& folder, bool raiseErrors);

} // namespace foundation
