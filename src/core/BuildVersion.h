#pragma once
// The add-in's version numbers and release date, as Handler.Version reports them.

#include <QString>

namespace core {

inline constexpr int VersionMajor = 5;
inline constexpr int VersionMinor = 2;
inline constexpr int VersionRevision = 1;
inline constexpr const char* ReleaseDate = "24.03.2021";

// "05.02.001 - 24.03.2021": major and minor as two digits, the revision as three.
QString BuildVersion();

}  // namespace core
