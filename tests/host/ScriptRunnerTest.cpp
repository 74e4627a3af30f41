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

TEST_F(ScriptRunnerTest, EveryLedgerCommandAnswersFromAScript)
{
    const Outcome outcome = run(R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_ViewAccountStatement", "answers": {"AccountChooser": {"Accounts": "1020", "StatementType": 2}}},
        {"command": "F_ViewAccountDetail", "answers": {"AccountChooser": {"Accounts": "0015", "DetailStatement": true}}},
        {"command": "F_ViewAccountPlan"},
        {"command": "F_ViewAccountCatalog", "answers": {"AccountCatalogDialog": {"Masters": "1100"}}},
        {"command": "F_ViewBalanceEvolution", "answers": {"BalanceEvolutionDialog": {"Account": "1021"}}},
        {"command": "F_AccountsAnalyze", "answers": {"AccountsAnalyzeDialog": {"InactiveSince": "01.12.2026"}}},
        {"doubleClick": {"sheet": "Kontenkatalog", "cell": "B7"}}]})");
    EXPECT_TRUE(outcome.ok) << outcome.progress.toStdString();
    for (const char* sheet : {"Auszug  1020", "Konto 0015", "Kontoplan Bilanz", "Kontoplan Erfolgsrechnung",
             "Kontenkatalog", "Saldoentwicklung 1021", "Inaktive Klienten"})
        EXPECT_TRUE(outcome.sheets.contains(QString::fromUtf8(sheet)))
            << sheet << " in " << outcome.sheets.join(", ").toStdString();
}
