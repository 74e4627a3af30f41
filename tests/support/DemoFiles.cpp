#include "support/DemoFiles.h"

#include "suite/demo/DemoBillingWriter.h"
#include "suite/demo/DemoRemitexWriter.h"
#include "suite/interface/SuiteFolderSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace testsupport {

const suite::DemoDataResult& demoFiles(int bookingsPerYear)
{
    struct Generated {
        QTemporaryDir folder;
        suite::DemoDataResult result;
    };
    static std::map<int, std::unique_ptr<Generated>> generated;
    auto& slot = generated[bookingsPerYear];
    if (!slot) {
        slot = std::make_unique<Generated>();
        suite::DemoDataOptions options;
        options.folder = slot->folder.filePath(QStringLiteral("Alpenblick"));
        options.bookingsPerYear = bookingsPerYear;
        slot->result = suite::DemoDataGenerator::generate(options);
    }
    return slot->result;
}

namespace {

QStringList copyFiles(const QStringList& files, const QString& folder)
{
    QStringList copies;
    QDir().mkpath(folder);
    for (const QString& file : files) {
        const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
        if (!QFile::copy(file, copy))
            qFatal("demo file not copied: %s", qPrintable(copy));
        copies.append(copy);
    }
    return copies;
}

} // namespace

QStringList copyDemo(const suite::DemoDataResult& demo, const QString& folder)
{
    return copyFiles(demo.files, folder);
}

QStringList copyDemoModules(const suite::DemoDataResult& demo, const QString& folder)
{
    const QDir demoFolder(QFileInfo(demo.moduleFiles.value(0)).absolutePath());
    copyFiles({demoFolder.filePath(suite::SuiteFolderSettings::FileName),
                  demoFolder.filePath(suite::DemoRemitexWriter::PaymentFileName),
                  demoFolder.filePath(suite::DemoBillingWriter::EsrFileName)},
        folder);
    return copyFiles(demo.moduleFiles, folder);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
