// A run's temporary folder: made for this process alone, gone with its object, and the folders of
// killed runs removed by the next one, without touching anything else in the folder.

#include "platform/OwnTemporaryFolder.h"
#include "support/Leftovers.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using platform::OwnTemporaryFolder;

namespace {

const QString Stem = QStringLiteral("tarvelo-tlx5");

QStringList entriesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

TEST(OwnTemporaryFolder, TheNextFolderRemovesOnlyFoldersOfEndedProcessesOfItsStem)
{
    QTemporaryDir dir;
    const QString left = testsupport::leftoverFolderOfEndedProcess(dir.path(), Stem);
    ASSERT_FALSE(left.isEmpty());
    ASSERT_TRUE(QFile::exists(dir.filePath(left + QStringLiteral("/trace.log"))));
    const long long ended = OwnTemporaryFolder::processOf(left, Stem);
    ASSERT_GT(ended, 0);

    // The folder of a run that goes on (the test's parent), of another machine, of another stem, a
    // file of the ended run's name, and a folder of the older pattern without a process.
    const QString tag = left.section(u'-', 2, 2);
    const QString random = left.section(u'-', 4, 4);
    const QString running = QStringLiteral("%1-%2-%3-%4").arg(Stem, tag).arg(getppid()).arg(random);
    const QString otherMachine
        = QStringLiteral("%1-%2-%3-%4").arg(Stem, tag == "00000000" ? "11111111" : "00000000").arg(ended).arg(random);
    const QString otherStem = QStringLiteral("tarvelo-tlx5-demo-%1-%2-%3").arg(tag).arg(ended).arg(random);
    const QString file = QStringLiteral("%1-%2-%3-Abc123").arg(Stem, tag).arg(ended);
    const QStringList kept = {running, otherMachine, otherStem, QStringLiteral("tarvelo-tlx5-aB3xY9")};
    for (const QString& name : kept) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(name));
        testsupport::writtenFile(dir.filePath(name + QStringLiteral("/trace.log")), "Zeile\n");
    }
    testsupport::writtenFile(dir.filePath(file), "Inhalt");
    EXPECT_EQ(OwnTemporaryFolder::processOf(running, Stem), getppid());
    EXPECT_EQ(OwnTemporaryFolder::processOf(otherMachine, Stem), 0);
    EXPECT_EQ(OwnTemporaryFolder::processOf(otherStem, Stem), 0);

    QStringList expected = kept;
    expected << file;
    QString made;
    {
        const OwnTemporaryFolder next(dir.path(), Stem);
        ASSERT_TRUE(next.isValid()) << next.errorString().toStdString();
        made = QFileInfo(next.path()).fileName();
        EXPECT_EQ(OwnTemporaryFolder::processOf(made, Stem), getpid());
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(next.path()).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode_t(0700));
        testsupport::writtenFile(next.filePath(QStringLiteral("trace.log")), "Zeile\n");
        QStringList withMade = expected;
        withMade << made;
        withMade.sort();
        EXPECT_EQ(entriesIn(dir.path()), withMade);
    }
    expected.sort();
    EXPECT_EQ(entriesIn(dir.path()), expected) << "the folder goes with its object";
}
