#pragma once
// tlx5 demo-data --out DIR [--bookings N]: writes the demo Finance years into DIR.

#include <QStringList>

// The exit code: 0 done, 1 the data could not be written, 2 wrong arguments.
int runDemoData(const QStringList& arguments);
