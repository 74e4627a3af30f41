// Files replaced whole beside their target: the mode kept, nothing left behind, and the temporary files
// of killed processes removed by the next one, without touching anything else in the folder.

#include "platform/OwnTemporaryFile.h"
#include "platform/ReplacementFile.h"
#include "support/Leftovers.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using platform::OwnTemporaryFile;
using platform::ReplacementFile;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

struct UmaskScope {
    explicit UmaskScope(mode_t mask)
        : saved(::umask(mask))
    {
    }
    ~UmaskScope() { ::umask(saved); }
    mode_t saved;
};

} // namespace

TEST(OwnTemporaryFile, TheNextFileRemovesOnlyLeftoversOfEndedProcessesOfItsOwnPattern)
{
    QTemporaryDir dir;
    const QString left = testsupport::leftoverOfEndedProcess(dir.path(), QStringLiteral("Mappe1 - Auszug 1020.pdf"));
    ASSERT_FALSE(left.isEmpty());
    EXPECT_TRUE(left.startsWith(QStringLiteral(".Mappe1 - Auszug 1020.pdf.tlx5-"))) << left.toStdString();
    const long long ended = OwnTemporaryFile::processOf(left);
    ASSERT_GT(ended, 0);

    // The same pattern of a process that runs (the test's parent), of another machine, the older
    // pattern without a process, and a file of the user's.
    const QRegularExpression parts(QStringLiteral("^(.*\\.tlx5-)([0-9a-f]{8})-(\\d+)(-.*)$"));
    const auto match = parts.match(left);
    ASSERT_TRUE(match.hasMatch());
    const QString running = match.captured(1) + match.captured(2) + QStringLiteral("-%1").arg(getppid()) + match.captured(4);
    const QString otherMachine = match.captured(1) + (match.captured(2) == "00000000" ? "11111111" : "00000000") + '-'
        + match.captured(3) + match.captured(4);
    const QStringList kept = {running, otherMachine, QStringLiteral(".Bericht.pdf.1a2b3c4d.tmp"),
        QStringLiteral("Bericht.pdf"), QStringLiteral(".x.tlx5-zz-1-00000000.tmp")};
    for (const QString& name : kept)
        testsupport::writtenFile(dir.filePath(name), "Inhalt");
    EXPECT_EQ(OwnTemporaryFile::processOf(running), getppid());
    EXPECT_EQ(OwnTemporaryFile::processOf(otherMachine), 0);

    QString made;
    {
        OwnTemporaryFile next;
        ASSERT_EQ(next.create(dir.path(), QStringLiteral("Bericht.pdf")), 0);
        made = QFileInfo(next.path()).fileName();
        EXPECT_EQ(modeOf(next.path()), mode_t(0600));
        QStringList expected = kept;
        expected << made;
        expected.sort();
        EXPECT_EQ(filesIn(dir.path()), expected);
    }
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected) << "the file goes with its object";
}

TEST(OwnTemporaryFile, AVeryLongStemStillMakesAFile)
{
    QTemporaryDir dir;
    OwnTemporaryFile file;
    ASSERT_EQ(file.create(dir.path(), QString(240, u'ä') + QStringLiteral(".pdf")), 0);
    EXPECT_TRUE(QFileInfo::exists(file.path()));
}

TEST(ReplacementFile, ReplacesTheTargetWholeKeepingItsModeAndLeavesNothingWhenNotCommitted)
{
    QTemporaryDir dir;
    const UmaskScope mask(027);
    const QString target = dir.filePath(QStringLiteral("Bericht.xlsx"));
    testsupport::writtenFile(target, "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);

    // Not committed: the target stays as it was, the temporary file goes.
    {
        ReplacementFile file(target);
        ASSERT_EQ(file.create(), 0);
        EXPECT_EQ(QFileInfo(file.temporaryPath()).absolutePath(), QFileInfo(target).absolutePath());
        testsupport::writtenFile(file.temporaryPath(), "halb");
    }
    EXPECT_EQ(filesIn(dir.path()), QStringList({"Bericht.xlsx"}));
    EXPECT_EQ(testsupport::fileBytes(target), "alt");

    // Committed over a 0600 file: its content and its mode.
    ReplacementFile file(target);
    ASSERT_EQ(file.create(), 0);
    testsupport::writtenFile(file.temporaryPath(), "neu");
    ASSERT_EQ(file.commit(), 0);
    EXPECT_EQ(testsupport::fileBytes(target), "neu");
    EXPECT_EQ(modeOf(target), mode_t(0600));
    EXPECT_EQ(filesIn(dir.path()), QStringList({"Bericht.xlsx"}));

    // A new file: read and write as the umask allows.
    const QString fresh = dir.filePath(QStringLiteral("Neu.pdf"));
    ReplacementFile made(fresh);
    ASSERT_EQ(made.create(), 0);
    ASSERT_EQ(made.commit(), 0);
    EXPECT_EQ(modeOf(fresh), mode_t(0640));

    // A folder that is not there: the error number.
    ReplacementFile nowhere(dir.filePath(QStringLiteral("fehlt/Bericht.xlsx")));
    EXPECT_EQ(nowhere.create(), ENOENT);
}
