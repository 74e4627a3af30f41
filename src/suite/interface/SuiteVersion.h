#pragma once
// The version the suite's objects report (their Version member).

#include <QString>

namespace suite {

// "5.2.1": the project's version.
QString SuiteVersion();

} // namespace suite
