// Several programs of the suite adding recent files to one settings file at once keep every entry.

#include "platform/KeyTreeFile.h"
#include "platform/SettingsStore.h"
#include "suite/interface/ProgramSettingsStorage.h"
#include "suite/interface/RecentFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Eight processes each add two entries to the same settings file at the same time, and all
// sixteen, named as the writer forms them, must be in the list afterwards.
TEST(RecentFilesProcesses, EightProgramsAddingAtOnceKeepAllTheirEntries)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("tarvelo/settings.conf");
    const int programs = 8;
    const int adds = 2;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int p = 0; p < programs; ++p) {
        writers.push_back(std::make_unique<QProcess>());
        // RECENT_FILES_WRITER is the writer program's path; its arguments are the settings file,
        // the name pN and the count.
        writers.back()->start(
            QStringLiteral(RECENT_FILES_WRITER), {path, QStringLiteral("p%1").arg(p), QString::number(adds)});
    }
    for (const auto& writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(120000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
    }
    platform::SettingsStore store(std::make_shared<platform::KeyTreeFile>(path));
    // The global settings point at a store on the same file while RecentFiles reads it, and are
    // reset afterwards so later tests do not see this store.
    platform::setSettings(&store);
    const QStringList items = suite::RecentFiles(std::make_shared<suite::ProgramSettingsStorage>()).Items();
    platform::setSettings(nullptr);
    EXPECT_EQ(items.size(), programs * adds) << items.join(", ").toStdString();
    for (int p = 0; p < programs; ++p)
        for (int i = 0; i < adds; ++i)
            EXPECT_TRUE(items.contains(QStringLiteral("/daten/p%1-%2.tdb5f").arg(p).arg(i))) << p << " " << i;
}
