/*
 * Tests the launcher's component version text and the starting of outside programs. VersionsText
 * is checked as a pure function, and the fixture tests use the recorded program starter, message
 * boxes and settings of LauncherTest. setOption writes a launcher option through foundation::Opt.
 * program() writes a small executable script into the test folder, so an option set to its path
 * names a real file. The cases cover argument lists, the remote support page, and the messages for
 * missing or refused programs.
 */
#include "launcher/VersionText.h"
#include "launcher/modRemote.h"

#include "core/Globals.h"
#include "foundation/Opt.h"
#include "launcher/LauncherTest.h"
#include "value/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace launcher;

TEST(VersionText, ComponentsThatTellTheirVersionFollowTheAddinsText)
{
    // fixed returns a getter for the given text, and failing throws value::Error, standing for a
    // component that cannot tell its version.
    const auto fixed = [](const char* version) { return [version] { return QString::fromUtf8(version); }; };
    const auto failing = []() -> QString { throw value::Error(value::err::ObjectVariableNotSet); };
    const QList<ComponentVersion> components {
        {"Interface", fixed("5.2.1")}, {"Engine", failing}, {"Reporting", fixed("")}, {"Remitex", fixed("5.0")}};
    // Components follow the given text as "name (version)" joined by CRLF. The throwing Engine is
    // left out entirely, while an empty version still gives "Reporting ()".
    EXPECT_EQ(VersionsText("Handler (1)\r\nExcel (16)", components),
        "Handler (1)\r\nExcel (16)\r\nInterface (5.2.1)\r\nReporting ()\r\nRemitex (5.0)");
    // With an empty leading text, no separator goes in front, so the result starts with the first
    // component.
    EXPECT_EQ(VersionsText("", {{"Engine", failing}, {"Remitex", fixed("5.0")}}), "Remitex (5.0)");
}

class OutsidePrograms : public launchertest::LauncherTest {
protected:
    void setOption(const QString& key, const QString& text)
    {
        foundation::Opt options;
        options.Init(std::nullopt, std::nullopt, std::nullopt, true);
        options.setItem(key, text);
    }
    // An executable file in the test's folder.
    QString program(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        file.close();
        // Owner read, write and execute bits, so the file can be started as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

TEST_F(OutsidePrograms, VersionListOfTheSuitesComponents)
{
    // With the property module reset, the expected list has no entry for it.
    core::goPropertyModule.reset();
    EXPECT_EQ(AddinVersionsText(),
        "Handler (05.02.001 - 24.03.2021)\r\nInterface (5.2.1)\r\nEngine (5.2.1)\r\nReporting (5.2.1)\r\n"
        "Remitex (5.2.1)");
}

TEST_F(OutsidePrograms, ProgramsStartWithArgumentListsFromTheirSettings)
{
    const QString checker = program("Pruefer mit Leerzeichen");
    const QString start = program("start");
    setOption("UpdateChecker", checker);
    setOption("StartProgram", start);
    QString check = QStringLiteral("check");
    // A non-empty text becomes the single argument and an empty one gives no arguments. The path
    // with spaces stays one program, and check itself is left unchanged, as asserted below.
    CheckerStart(check);
    QString none;
    CheckerStart(none);
    StartProgramRun();
    using Start = platform::RecordingProgramStarter::Start;
    const QList<Start> expected {{checker, {"check"}}, {checker, {}}, {start, {}}};
    EXPECT_EQ(programs.started(), expected);
    EXPECT_EQ(check, "check");
    EXPECT_TRUE(boxes.shown().isEmpty());

    RemoteSupportOpen();
    // The support page goes to the opener, and its address is expected in the options as a
    // "String>" value.
    EXPECT_EQ(programs.opened(), QStringList {"https://www.tarvelo.ch/fernwartung"});
    EXPECT_EQ(settings.read("Tarvelo\\TLX5", "Interface\\Options", "RemoteSupportUrl"),
        "String>https://www.tarvelo.ch/fernwartung");
}

TEST_F(OutsidePrograms, AMissingProgramIsToldButNeverStopsTheStart)
{
    setOption("UpdateChecker", "kein-solches-programm-tlx5");
    // The quiet start shows nothing for a missing program, while the normal start below shows one
    // box naming it.
    CheckerStartQuiet();
    EXPECT_TRUE(boxes.shown().isEmpty());
    QString none;
    CheckerStart(none);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(
        boxes.shown()[0].request.text, "Das Programm \"kein-solches-programm-tlx5\" konnte nicht gestartet werden.");
    EXPECT_TRUE(programs.started().isEmpty());

    // Found but refused by the system: the help page that comes with the program opens instead.
    const QString start = program("start");
    setOption("StartProgram", start);
    // failOn makes the recording starter refuse this path, so the launcher opens the help page as
    // a file URL instead.
    programs.failOn(start);
    ASSERT_TRUE(QFileInfo(HelpPageFile()).isFile()) << HelpPageFile().toStdString();
    StartProgramRun();
    EXPECT_EQ(programs.opened(), QStringList {QUrl::fromLocalFile(HelpPageFile()).toString()});
    EXPECT_EQ(boxes.shown().size(), 1);

    // Without the page either, the message says what is missing.
    QTemporaryDir elsewhere;
    // Pointing TARVELO_TEMPLATES at a folder inside an empty temporary directory hides the help
    // page. The variable is unset right after, so later code sees the normal templates again.
    qputenv("TARVELO_TEMPLATES", elsewhere.filePath("templates").toUtf8());
    StartProgramRun();
    qunsetenv("TARVELO_TEMPLATES");
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].request.text, "Das Programm \"" + start
            + "\" konnte nicht gestartet werden.\r\n\r\nDie Hilfeseite fehlt: " + elsewhere.filePath("help/index.html"));
}

TEST(LibraryDate, AMissingFileLeavesTheDateEmpty)
{
    // The result is two CRLF-separated lines, File= and Date=; a missing file leaves Date empty
    // instead of failing.
    EXPECT_EQ(LibraryDateText("/kein/solcher/pfad/libtlx5h1.so"), "File=/kein/solcher/pfad/libtlx5h1.so\r\nDate=");
    EXPECT_TRUE(AddinLibraryFile().endsWith(".so")) << AddinLibraryFile().toStdString();
}
