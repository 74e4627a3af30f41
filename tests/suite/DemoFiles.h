#pragma once
// The demo files of a test program, generated once, and private copies of them for tests that
// change them.

#include "suite/demo/DemoDataGenerator.h"

#include <QTemporaryDir>

namespace suitetest {

// Bookings drawn per demo year in the tests.
inline constexpr int DemoBookings = 300;

// The demo files of this test program: oldest year first.
const suite::DemoDataResult& demoFiles();
// Copies the demo files into the folder; the copies' full paths, oldest year first.
QStringList copyDemo(const QTemporaryDir& folder);

} // namespace suitetest
