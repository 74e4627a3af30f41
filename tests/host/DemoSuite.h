#pragma once
// The demo client's folder for the host's tests: private copies of the demo years.

#include <QStringList>

namespace hosttest {

// Copies the demo years (generated once per test program) into the folder; their paths, 2025 first.
QStringList copyDemoSuite(const QString& folder);

} // namespace hosttest
