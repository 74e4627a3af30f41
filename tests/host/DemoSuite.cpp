/*
 * Copies each demo file into the folder, creating the folder first, and returns the paths of only
 * those copies that succeeded; a file already present there is not overwritten.
 */
#include "host/DemoSuite.h"

#include "support/AddinFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hosttest {

QStringList copyDemoSuite(const QString& folder)
{
    QStringList copies;
    QDir().mkpath(folder);
    for (const QString& file : addintest::demoFiles().files) {
        const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
        if (QFile::copy(file, copy))
            copies << copy;
    }
    return copies;
}

} // namespace hosttest
