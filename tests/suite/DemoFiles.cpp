/*
 * Provides the demo years that every test of the program shares, generated once, and lets tests
 * that write to the data work on copies instead.
 */
#include "suite/DemoFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace suitetest {

const suite::DemoDataResult& demoFiles()
{
    // Function-local statics are initialised once, on first call. The folder is built before the
    // result and so outlives it.
    static QTemporaryDir folder;
    static const suite::DemoDataResult result = [] {
        suite::DemoDataOptions options;
        // The subfolder does not exist yet, so the generator, which refuses existing files, can
        // write there.
        options.folder = folder.filePath(QStringLiteral("Mandant"));
        options.bookingsPerYear = DemoBookings;
        return suite::DemoDataGenerator::generate(options);
    }();
    return result;
}

// Copies only the year files, not the module files, under their own names, so the copies keep the
// 'Alpenblick 2025/2026' names and the oldest-first order.
QStringList copyDemo(const QTemporaryDir& folder)
{
    QStringList copies;
    for (const QString& file : demoFiles().files) {
        const QString copy = QDir(folder.path()).filePath(QFileInfo(file).fileName());
        QFile::copy(file, copy);
        copies.append(copy);
    }
    return copies;
}

} // namespace suitetest
