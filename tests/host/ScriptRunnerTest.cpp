// The runner of the headless host in this process: what a step does to the add-in's workbooks.

#include "host/HostSession.h"
#include "host/RunScript.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedHostServices.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "support/AddinFixture.h"
#include "support/ValueTesting.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        ASSERT_EQ(testsupport::copyDemo(addintest::demoFiles(), folder.path()).size(), 2);
    }
    void TearDown() override { platform::setClock(nullptr); }

    struct Outcome {
        bool ok = false;
        QString progress;
        QStringList sheets; // of every workbook after the run
    };

    Outcome run(const char* json)
    {
        host::ScriptedHostServices services;
        host::HostSession session({folder.path(), folder.filePath(QStringLiteral("trace.log"))});
        Outcome outcome;
        {
            QTextStream progress(&outcome.progress);
            host::ScriptRunner runner(session, services, progress, QString());
            outcome.ok = runner.run(host::RunScript::parse(json), QString());
        }
        for (const auto& workbook : session.application()->Workbooks().items())
            for (const auto& sheet : workbook->Sheets().items())
                outcome.sheets << sheet->Name();
        return outcome;
    }

    QTemporaryDir folder;
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 6, 15, 10, 0, 0)};
    platform::ScopedMemorySettings settings;
};

} // namespace

TEST_F(ScriptRunnerTest, ARightClickCarriesOutTheChosenItem)
{
    const Outcome closed = run(R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_ViewEntryJournalComplete"}, {"command": "F_ViewEntryJournalLimited"},
        {"rightClick": {"sheet": "Erfassungsjournal", "cell": "E5", "choose": "DelPage"}}]})");
    EXPECT_TRUE(closed.ok) << closed.progress.toStdString();
    EXPECT_FALSE(closed.sheets.contains("Erfassungsjournal")) << closed.sheets.join(", ").toStdString();
    EXPECT_TRUE(closed.sheets.contains("Journal"));

    // A choice on a sheet whose right-click shows no menu fails the step, and is not left over for
    // the next menu.
    const Outcome missing = run(R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_ViewEntryJournalComplete"},
        {"rightClick": {"sheet": "Tabelle1", "cell": "A1", "choose": "DelPage"}},
        {"rightClick": {"sheet": "Erfassungsjournal", "cell": "E5"}}]})");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.progress.contains("Schritt 2: Rechtsklick Tabelle1!A1 (")) << missing.progress.toStdString();
    EXPECT_TRUE(missing.progress.contains("FEHLER: Menüeintrag nicht angeboten: DelPage"));
    EXPECT_TRUE(missing.sheets.contains("Erfassungsjournal")) << missing.sheets.join(", ").toStdString();
}

TEST_F(ScriptRunnerTest, ModuleDatabasesNamedByTheScriptLetTheirCommandsPassTheirGuard)
{
    // Without the module databases the time-and-fee and payment-import commands return silently.
    const char* const steps = R"("steps": [{"command": "R_PersonsView"}, {"command": "X_Import"}]})";
    const Outcome silent = run(qPrintable(QStringLiteral(R"({"database": "Alpenblick 2026.tdb5f", )") + steps));
    EXPECT_TRUE(silent.ok) << silent.progress.toStdString();

    // Opened at the start, by a name in the suite folder and by a path, their guards pass: the
    // commands reach their body, which answers that it is not built yet.
    const QStringList modules = testsupport::copyDemoModules(addintest::demoFiles(), folder.filePath("Module"));
    const Outcome passed = run(qPrintable(QStringLiteral(R"({"database": "Alpenblick 2026.tdb5f",
        "modules": {"Reporting": "Module/Alpenblick.tdb5r", "Remitex": "%1"}, )")
                                              .arg(modules[1])
        + steps));
    EXPECT_FALSE(passed.ok);
    EXPECT_TRUE(passed.progress.startsWith("Start ")) << passed.progress.toStdString();
    EXPECT_FALSE(passed.progress.section('\n', 0, 0).contains("FEHLER")) << passed.progress.toStdString();
    EXPECT_TRUE(passed.progress.contains("Befehl noch nicht verfügbar: R_PersonsView"))
        << passed.progress.toStdString();
    EXPECT_TRUE(passed.progress.contains("Befehl noch nicht verfügbar: X_Import"));

    // A module database that does not open fails the start, in German.
    const Outcome missing = run(R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Reporting": "Fehlt.tdb5r"}})");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(
        missing.progress.contains("Die Reporting Datenbank ist nicht geöffnet: " + folder.filePath("Fehlt.tdb5r")))
        << missing.progress.toStdString();
    EXPECT_TRUE(missing.progress.contains("Fehlermeldung: Die Datenbankdatei konnte nicht geöffnet werden:"));
}
