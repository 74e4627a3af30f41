#pragma once
// The demo suite of a test program, generated once per number of bookings, and private copies of
// it for tests that change the files.

#include "suite/demo/DemoDataGenerator.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// The demo files with that many bookings per year, in a folder "Alpenblick" of a temporary folder
// that lives as long as the program: oldest year first.
const suite::DemoDataResult& demoFiles(int bookingsPerYear);
// Copies the files into the folder (made when missing); the copies' full paths in the same order.
QStringList copyDemo(const suite::DemoDataResult& demo, const QString& folder);
// Copies the module databases, the suite folder's settings that name them and the payment and ESR files
// to import into the folder (made when missing); the module copies' full paths.
QStringList copyDemoModules(const suite::DemoDataResult& demo, const QString& folder);
// Turns a copied module database into a file of an older schema version, as that version wrote it:
// the tables rebuilt without the columns ("Table.Column") it lacked, their rows kept, and the version
// in its Setup row.
void makeOlderModuleFile(const QString& path, int version, const QStringList& lacking);
// The bytes of a file (empty when it cannot be read): a refusal leaves the copies byte-equal.
QByteArray fileBytes(const QString& path);

} // namespace testsupport
