// tlx5 demo-data as a user starts it: the bookings it accepts, and a run that is killed halfway.

#include "host/HostCommands.h"
#include "suite/demo/DemoDataGenerator.h"
#include "suite/demo/DemoBillingWriter.h"
#include "suite/demo/DemoModuleWriter.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Outcome of one run; status stays -1 when the run timed out or did not exit normally, and out and
// err then stay empty.
struct Finished {
    int status = -1;
    QString out;
    QString err;
};

// Runs the built program with the given arguments and waits up to 300000 ms (five minutes) for it
// to end.
Finished tlx5(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TLX5_PROGRAM), arguments);
    Finished finished;
    if (!process.waitForFinished(300000))
        return finished;
    // A crash maps to -1 rather than to its exit code, so a crashed run fails the checks for
    // status 2 or 0.
    finished.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    finished.out = QString::fromUtf8(process.readAllStandardOutput());
    finished.err = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

} // namespace

TEST(DemoDataProgram, BookingsBeyondWhatASheetHoldsAreRefusedAndHelpSaysTheLimit)
{
    QTemporaryDir work;
    // Each value is refused: the largest int, one more than 450000, zero and a number in exponent
    // form; the message repeats the input as typed, e.g. "1e3".
    for (const char* bookings : {"2147483647", "450001", "0", "1e3"}) {
        const Finished run = tlx5({"demo-data", "--out", work.filePath("x"), "--bookings", bookings});
        EXPECT_EQ(run.status, 2) << bookings;
        EXPECT_EQ(run.err.trimmed(), QStringLiteral("Ungültige Anzahl Buchungen: %1 (1 bis 450000 je Jahr)").arg(bookings));
    }
    // No refused run may create the output folder.
    EXPECT_FALSE(QDir(work.filePath("x")).exists());
    const Finished help = tlx5({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("ANZAHL: Buchungen je Jahr, 1 bis 450000 (Vorgabe 600).")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("tlx5 demo-data --out ORDNER [--bookings ANZAHL] [--entries LEISTUNGEN]\n"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("LEISTUNGEN: zusätzliche Zeit- und Honorareinträge je Jahr, 0 bis 2000000 (Vorgabe 0)."))
        << help.out.toStdString();
}

TEST(DemoDataProgram, ARunKilledHalfwayLeavesNoYearThatBlocksTheNext)
{
    QTemporaryDir work;
    const QDir folder(work.filePath("Alpenblick"));
    QProcess big;
    big.start(QStringLiteral(TLX5_PROGRAM), {"demo-data", "--out", folder.path(), "--bookings", "300000"});
    // Killed while the first year is being written.
    const QDeadlineTimer deadline(120000);
    while (folder.entryList(QDir::Files).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    QThread::msleep(200);
    big.kill();
    big.waitForFinished();
    // Neither year's file may exist under its final name after the kill; on failure the files that
    // are there are printed.
    for (int year : {2025, 2026})
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(suite::DemoDataGenerator::fileName(year))))
            << folder.entryList(QDir::Files).join(", ").toStdString();

    // A second, small run into the same folder must succeed despite what the killed run left.
    const Finished again = tlx5({"demo-data", "--out", folder.path(), "--bookings", "50"});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    // The exact listing of files, in QDir's default name order, so any file left over from the
    // killed run fails the check.
    EXPECT_EQ(folder.entryList(QDir::Files),
        QStringList({suite::DemoDataGenerator::fileName(2025), suite::DemoDataGenerator::fileName(2026),
            suite::DemoModuleWriter::ReportingFile, suite::DemoModuleWriter::RemitexFile,
            suite::DemoBillingWriter::EsrFileName, "suite.conf", "Zahlungen Dezember 2026.xml"}));
}

TEST(GuiSuiteFolder, WithoutAFolderTheGuiTakesTheDemosBooksWhenTheyExist)
{
    QTemporaryDir data;
    // XDG_DATA_HOME points at an empty temporary folder so that the demo folder cannot exist yet,
    // and it is set back at the end.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // No folder given and no demo folder on disk: the result is empty.
    EXPECT_EQ(host::suiteFolderOrDemo(QString()), QString());
    const QString demo = data.filePath(QStringLiteral("tarvelo/demo/Alpenblick"));
    EXPECT_EQ(host::demoSuiteFolder(), demo);
    ASSERT_TRUE(QDir().mkpath(demo));
    // Once the demo folder exists, an empty folder argument gives the demo folder.
    EXPECT_EQ(host::suiteFolderOrDemo(QString()), demo);
    // A folder that is given is returned as it is, even when the demo folder exists.
    EXPECT_EQ(host::suiteFolderOrDemo(QStringLiteral("/daten/Kunden")), QStringLiteral("/daten/Kunden"));
    qputenv("XDG_DATA_HOME", previous);
}
