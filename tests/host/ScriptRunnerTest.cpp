// The runner of the headless host in this process: what a step does to the add-in's workbooks.

#include "host/HostSession.h"
#include "host/RunScript.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedHostServices.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/SampleSearchForm.h"
#include "support/ValueTesting.h"
#include "ui/FormUi.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder holding the two demo files, a fake clock at a fixed time
// and settings kept in memory. run() builds a new session for every script, so several runs in one
// test share only the files in the folder.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is set for the whole process. TearDown sets it back to null, so it does not
        // outlive the fixture.
        platform::setClock(&clock);
        // Exactly two demo files must be copied, or the test stops here.
        ASSERT_EQ(testsupport::copyDemo(addintest::demoFiles(), folder.path()).size(), 2);
    }
    void TearDown() override { platform::setClock(nullptr); }

    struct Outcome {
        bool ok = false;
        QString progress;
        QStringList sheets; // of every workbook after the run
        QByteArray log; // run.log
    };

    // Runs one script in a new session and collects its result. The script goes through
    // RunScript::parse, so one that fails to parse throws instead of giving an Outcome.
    Outcome run(const char* json)
    {
        host::ScriptedHostServices services;
        host::HostSession session({folder.path(), folder.filePath(QStringLiteral("trace.log"))});
        Outcome outcome;
        {
            // The inner scope ends the runner and flushes the stream into outcome.progress before
            // run.log is read.
            QTextStream progress(&outcome.progress);
            host::ScriptRunner runner(session, services, progress, folder.filePath(QStringLiteral("run.log")));
            outcome.ok = runner.run(host::RunScript::parse(json), QString());
        }
        QFile log(folder.filePath(QStringLiteral("run.log")));
        // If the run wrote no run.log, the log in the outcome stays empty.
        if (log.open(QIODevice::ReadOnly))
            outcome.log = log.readAll();
        // The sheet names come from every workbook the session's application still has after the
        // run.
        for (const auto& workbook : session.application()->Workbooks().items())
            for (const auto& sheet : workbook->Sheets().items())
                outcome.sheets << sheet->Name();
        return outcome;
    }

    QTemporaryDir folder;
    // Every run in these tests sees 15 June 2026, 10:00:00 as the time.
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 6, 15, 10, 0, 0)};
    platform::ScopedMemorySettings settings;
};

} // namespace

TEST_F(ScriptRunnerTest, ARightClickCarriesOutTheChosenItem)
{
    // The two journal commands run first, and then DelPage, chosen from the right-click menu at
    // E5, closes Erfassungsjournal; Journal stays.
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
    // In step 2, Tabelle1 offers no menu, so the choice fails the run. Step 3 right-clicks with no
    // choice, and the unused DelPage is not taken for it, which is why Erfassungsjournal survives.
    EXPECT_FALSE(missing.ok);
    // A step's progress line reads "Schritt n: label (" and then its details.
    EXPECT_TRUE(missing.progress.contains("Schritt 2: Rechtsklick Tabelle1!A1 (")) << missing.progress.toStdString();
    EXPECT_TRUE(missing.progress.contains("FEHLER: Menüeintrag nicht angeboten: DelPage"));
    EXPECT_TRUE(missing.sheets.contains("Erfassungsjournal")) << missing.sheets.join(", ").toStdString();
}

TEST_F(ScriptRunnerTest, ControlCharactersReachTheLogWrittenOut)
{
    // A sheet name from the script with an escape sequence: the log shows it as \x1b, as the
    // progress does, and holds no control character but line ends.
    const Outcome outcome = run(R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"activate": {"sheet": "Blatt\u001b[2J\u0007"}}]})");
    // The step with that sheet name fails the run, so ok is false.
    EXPECT_FALSE(outcome.ok);
    // The escape and the bell are written as \x1b and \x07 in the log.
    EXPECT_TRUE(outcome.log.contains("Aktivieren Blatt\\x1b[2J\\x07")) << outcome.log.toStdString();
    // Counts the bytes below 0x20 other than the line feed. A tab or a carriage return would count
    // too, and none may appear.
    EXPECT_EQ(std::count_if(outcome.log.begin(), outcome.log.end(),
                  [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; }),
        0);
}

TEST_F(ScriptRunnerTest, ModuleDatabasesNamedByTheScriptLetTheirCommandsPassTheirGuard)
{
    // Without the module databases the billing and payment-import commands return silently.
    const char* const steps = R"("steps": [{"command": "B_SetsView"}, {"command": "X_Import"}]})";
    // Without module databases both commands pass silently, so the run succeeds.
    const Outcome silent = run(qPrintable(QStringLiteral(R"({"database": "Alpenblick 2026.tdb5f", )") + steps));
    EXPECT_TRUE(silent.ok) << silent.progress.toStdString();

    // Opened at the start, by a name in the suite folder and by a path, their guards pass: the
    // commands reach their body: the billing command writes its sheet, the import asks for its file.
    const QStringList modules = testsupport::copyDemoModules(addintest::demoFiles(), folder.filePath("Module"));
    const Outcome passed = run(qPrintable(QStringLiteral(R"({"database": "Alpenblick 2026.tdb5f",
        "modules": {"Reporting": "Module/Alpenblick.tdb5r", "Remitex": "%1"}, )")
                                              .arg(modules[1])
        + steps));
    // The run fails because the import's file dialog, RemitexImportFile, gets no answer in this
    // script.
    EXPECT_FALSE(passed.ok);
    EXPECT_TRUE(passed.progress.startsWith("Start ")) << passed.progress.toStdString();
    // The first progress line is the start, which opens the modules; it must carry no FEHLER.
    EXPECT_FALSE(passed.progress.section('\n', 0, 0).contains("FEHLER")) << passed.progress.toStdString();
    EXPECT_TRUE(passed.progress.contains("Schritt 1: B_SetsView: BESR Einstellungen")) << passed.progress.toStdString();
    EXPECT_TRUE(passed.progress.contains("RemitexImportFile")) << passed.progress.toStdString();

    // A module database that does not open fails the start, in German.
    const Outcome missing = run(R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Reporting": "Fehlt.tdb5r"}})");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(
        missing.progress.contains("Die Reporting Datenbank ist nicht geöffnet: " + folder.filePath("Fehlt.tdb5r")))
        << missing.progress.toStdString();
    EXPECT_TRUE(missing.progress.contains("Fehlermeldung: Die Datenbankdatei konnte nicht geöffnet werden:"));
}

TEST_F(ScriptRunnerTest, EveryPaymentImportCommandAnswersFromAScript)
{
    // The module copies sit directly in the suite folder, so "Alpenblick.tdb5x" is found by its
    // bare name.
    testsupport::copyDemoModules(addintest::demoFiles(), folder.path());
    const Outcome outcome = run(R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Remitex": "Alpenblick.tdb5x"},
        "steps": [
        {"command": "X_EditSender", "answers": {"SenderList": {"Insert": [{"Key": "CH0809000000250012345",
            "AccountCode": "1021"}]}}},
        {"command": "X_EditReceiver", "answers": {"ReceiverList": {"cancel": true}}},
        {"command": "X_EditReceiverDefault", "answers": {"ReceiverDefault": {"AccountCode": "2000"}}},
        {"command": "X_Import", "answers": {"RemitexImportFile": {"Path": "Zahlungen Dezember 2026.xml"}}},
        {"command": "X_EditImportData", "answers": {"ImportDataList": {"cancel": true}}},
        {"command": "X_Analyze"},
        {"command": "X_Transfer", "answers": {"RemitexTransfer": {}}},
        {"command": "X_Book", "answers": {"RemitexBook": {"Tag": "RX April"}}},
        {"command": "X_ViewSender"},
        {"command": "X_ViewReceiver"},
        {"command": "X_ViewImportData", "answers": {"ImportJournalChooser": {"Status": "D"}}},
        {"command": "X_ViewPayData"},
        {"command": "X_ViewBookedData"},
        {"doubleClick": {"sheet": "RX Buchungsjournale", "cell": "D6"}},
        {"command": "X_BookingText", "answers": {"BookingTextEdit": {"cancel": true}}}]})");
    // Every command of the payment-import module must succeed with the answers given. The sheets
    // listed include both a plain and a " (1)" name for three of the journals.
    EXPECT_TRUE(outcome.ok) << outcome.progress.toStdString();
    for (const char* sheet :
        {"RX Zahlkonten", "RX Empfängerkonten", "RX Importjournal", "RX Importjournal (1)", "RX Erfassungsjournal",
            "RX Erfassungsjournal (1)", "RX Buchungsjournal", "RX Buchungsjournal (1)", "RX Buchungsjournale"})
        EXPECT_TRUE(outcome.sheets.contains(QString::fromUtf8(sheet)))
            << sheet << " in " << outcome.sheets.join(", ").toStdString();
}

TEST_F(ScriptRunnerTest, AnAddinsFormIsAnsweredByItsNameAndLoggedWithWhatItShowedAndTook)
{
    host::ScriptedHostServices services;
    host::HostSession session({folder.path(), folder.filePath(QStringLiteral("trace.log"))});
    // A form of the add-in's own, shown on a double-click on any sheet of a new workbook.
    testsupport::SampleSearchForm sample;
    // One entry per showing: what runForm returned.
    QList<bool> shown;
    // The sheets' double-click subscriptions, held until the test ends.
    std::vector<xl::Subscription> clicks;
    // Every sheet of each new workbook gets a double-click handler that shows the form and cancels
    // the double click, which the log reports as "Doppelklick abgebrochen: Ja".
    const xl::Subscription added = session.application()->events().NewWorkbook.subscribe(
        [&](const std::shared_ptr<xl::Workbook>& workbook) {
            for (const auto& sheet : workbook->Sheets().items())
                clicks.push_back(sheet->events().BeforeDoubleClick.subscribe([&](const xl::Range&, bool& cancel) {
                    shown << ui::formUi().runForm(sample.form());
                    cancel = true;
                }));
        });
    const QString logFile = folder.filePath(QStringLiteral("run.log"));
    QString progress;
    bool ok = false;
    {
        QTextStream out(&progress);
        host::ScriptRunner runner(session, services, out, logFile);
        // Step 1 answers the form twice. The object answer is refused at txtStart ("zwei" is no
        // number), so the form shows again, and the text answer confirms it. Step 2 cancels, and
        // step 3 has no answer at all.
        ok = runner.run(host::RunScript::parse(R"({"database": "Alpenblick 2026.tdb5f", "steps": [
            {"doubleClick": {"sheet": "Tabelle1", "cell": "B2"}, "answers": {"frmSampleSearch": [
                {"txtSearch": "Miete", "chkCondAND": true, "txtStart": "zwei"},
                "txtStart=2, lstJournals=\"Key0,Key7\""]}},
            {"doubleClick": {"sheet": "Tabelle1", "cell": "B2"}, "answers": {"frmSampleSearch": {"cancel": true}}},
            {"doubleClick": {"sheet": "Tabelle1", "cell": "B2"}}]})"),
            QString());
    }
    EXPECT_FALSE(ok); // the third showing had no answer
    // Only the confirmed step 1 returns true; the cancelled and the unanswered showings both
    // return false.
    EXPECT_EQ(shown, (QList<bool> {true, false, false}));
    // txtSearch keeps "Miete" from the refused first answer. lstJournals "Key0,Key7" selects
    // exactly those two, so Key3 is switched off and Key7 on, the two items whose events were
    // recorded.
    EXPECT_EQ(sample.searchText(), QStringLiteral("Miete"));
    EXPECT_EQ(sample.journals(), QStringList({"Key0", "Key7"}));
    EXPECT_EQ(sample.itemEvents, QStringList({"Key3", "Key7"}));

    QFile file(logFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList log = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QString form = QStringLiteral("Dialog frmSampleSearch \"Suchen im Text nach ...\": ");
    // The form's state before any answer.
    const QString first = QStringLiteral(R"({"chkCondAND":false,"dtFrom":"2026-01-01",)"
                                         R"("lstJournals":{"Key0":true,"Key3":true,"Key7":false},)"
                                         R"("optMark":0,"optType":0,"txtSearch":"","txtStart":"1"})");
    // The state at the second showing: the refused answer's changes to chkCondAND and txtSearch
    // remain, txtStart is back at "1".
    const QString refused = QStringLiteral(R"({"chkCondAND":true,"dtFrom":"2026-01-01",)"
                                           R"("lstJournals":{"Key0":true,"Key3":true,"Key7":false},)"
                                           R"("optMark":0,"optType":0,"txtSearch":"Miete","txtStart":"1"})");
    // The state after confirming, which the form shows again in steps 2 and 3.
    const QString taken = QStringLiteral(R"({"chkCondAND":true,"dtFrom":"2026-01-01",)"
                                         R"("lstJournals":{"Key0":true,"Key3":false,"Key7":true},)"
                                         R"("optMark":0,"optType":0,"txtSearch":"Miete","txtStart":"2"})");
    // Each showing: what it showed and how it ended, then the fields the answer changed, one a line.
    const QString text = log.join(QLatin1Char('\n'));
    // Each block must appear as consecutive lines of the log. Step 3 ends with the cancel "ohne
    // Antwort" and then the error line for the unanswered dialog.
    for (const QStringList& block : {
             QStringList {QStringLiteral("== Schritt 1: Doppelklick Tabelle1!B2"),
                 QStringLiteral("Doppelklick abgebrochen: Ja"),
                 QStringLiteral("Meldung [Zahl]: Kann die Zahl nicht erkennen! / Bitte nochmals eingeben! -> OK"),
                 form + first + QStringLiteral(" -> Eingabe in txtStart abgelehnt"),
                 QStringLiteral("  chkCondAND: false -> true"), QStringLiteral(R"(  txtSearch: "" -> "Miete")"),
                 form + refused + QStringLiteral(" -> bestätigt"), QStringLiteral("  lstJournals.Key3: true -> false"),
                 QStringLiteral("  lstJournals.Key7: false -> true"), QStringLiteral(R"(  txtStart: "1" -> "2")"),
                 QStringLiteral("Blätter: keine")},
             QStringList {form + taken + QStringLiteral(" -> abgebrochen"), QStringLiteral("Blätter: keine")},
             QStringList {
                 form + taken + QStringLiteral(" -> ohne Antwort abgebrochen"), QStringLiteral("Blätter: keine")},
             QStringList {QStringLiteral("FEHLER: Dialog ohne Antwort: frmSampleSearch")},
         })
        EXPECT_TRUE(text.contains(block.join(QLatin1Char('\n')))) << block.join(QLatin1Char('\n')).toStdString() << "\n"
                                                                  << text.toStdString();
    // The progress names step 3 as the one that failed.
    EXPECT_TRUE(progress.contains(QStringLiteral("Schritt 3: Doppelklick Tabelle1!B2 (")));
}

TEST_F(ScriptRunnerTest, EveryLedgerCommandAnswersFromAScript)
{
    // The last step double-clicks a cell of Kontenkatalog, the sheet that F_ViewAccountCatalog
    // writes earlier in the same run.
    const Outcome outcome = run(R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_ViewAccountStatement", "answers": {"AccountChooser": {"Accounts": "1020", "StatementType": 2}}},
        {"command": "F_ViewAccountDetail", "answers": {"AccountChooser": {"Accounts": "0015", "DetailStatement": true}}},
        {"command": "F_ViewAccountPlan"},
        {"command": "F_ViewAccountCatalog", "answers": {"AccountCatalogDialog": {"Masters": "1100"}}},
        {"command": "F_ViewBalanceEvolution", "answers": {"BalanceEvolutionDialog": {"Account": "1021"}}},
        {"command": "F_AccountsAnalyze", "answers": {"AccountsAnalyzeDialog": {"InactiveSince": "01.12.2026"}}},
        {"doubleClick": {"sheet": "Kontenkatalog", "cell": "B7"}}]})");
    // Every command got the answers it asked for, so the run passes and each listed sheet exists,
    // names written exactly as checked.
    EXPECT_TRUE(outcome.ok) << outcome.progress.toStdString();
    for (const char* sheet : {"Auszug  1020", "Konto 0015", "Kontoplan Bilanz", "Kontoplan Erfolgsrechnung",
             "Kontenkatalog", "Saldoentwicklung 1021", "Inaktive Klienten"})
        EXPECT_TRUE(outcome.sheets.contains(QString::fromUtf8(sheet)))
            << sheet << " in " << outcome.sheets.join(", ").toStdString();
}

TEST_F(ScriptRunnerTest, EveryTimeAndFeeCommandAnswersFromAScript)
{
    // The Reporting database is copied into a subfolder and named relative to the suite folder.
    testsupport::copyDemoModules(addintest::demoFiles(), folder.filePath("Module"));
    const Outcome outcome = run(R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Reporting": "Module/Alpenblick.tdb5r"},
      "steps": [
        {"command": "R_PersonsView"}, {"command": "R_ProjectTypesView"}, {"command": "R_DepartmentsView"},
        {"command": "R_TemplatesView"}, {"command": "R_TemplatesFinanceView"}, {"command": "R_TypeChargesView"},
        {"command": "R_TypeExpensesView"},
        {"command": "R_PersonsEdit", "answers": {"ReportingPersonChoose": {"cancel": true}}},
        {"command": "R_ProjectTypesEdit", "answers": {"ReportingProjectTypeChoose": {"cancel": true}}},
        {"command": "R_DepartmentsEdit", "answers": {"ReportingDepartmentChoose": {"cancel": true}}},
        {"command": "R_TemplatesEdit", "answers": {"ReportingTemplateChoose": {"cancel": true}}},
        {"command": "R_TemplatesFinanceEdit", "answers": {"ReportingTemplateFinanceChoose": {"cancel": true}}},
        {"command": "R_TypeChargesEdit", "answers": {"ReportingTypeChargesChoose": {"cancel": true}}},
        {"command": "R_TypeExpensesEdit", "answers": {"ReportingTypeExpensesChoose": {"cancel": true}}},
        {"command": "R_PersonsDefault", "answers": {"ReportingPersonChoose": {"Item": 1}}},
        {"command": "R_PersonsClear"},
        {"command": "R_EntriesNew", "answers": {"ReportingEntry": {"cancel": true}}},
        {"command": "R_EntriesChargesSelect", "answers": {"frmMultiSelect": {"txtAcc": "11001"}}},
        {"command": "R_EntriesChargesLast"},
        {"command": "R_EntriesChargesProjectAll", "answers": {"EntryReport": {}}},
        {"command": "R_EntriesChargesProject", "answers": {"EntryReport": {"Project": "11004"}}},
        {"command": "R_EntriesChargesPersonProjects", "answers": {"EntryReport": {}}},
        {"command": "R_EntriesChargesPersonEntries", "answers": {"EntryReport": {}}},
        {"command": "R_EntriesChargesDepartment", "answers": {"ReportingDepartmentChoose": {"Item": 1}, "EntryReport": {}}},
        {"command": "R_EntriesChargesProjectType", "answers": {"ReportingProjectTypeChoose": {"Item": -1}, "EntryReport": {}}},
        {"command": "R_EntriesChargesTypeCharges", "answers": {"ReportingTypeChargesChoose": {"Item": 1}, "EntryReport": {}}},
        {"command": "R_EntriesChargesTypeExpenses", "answers": {"ReportingTypeExpensesChoose": {"Item": -1}, "EntryReport": {}}},
        {"command": "R_EntriesStructuredProjectAll", "answers": {"EntryReport": {}}},
        {"command": "R_EntriesStructuredProject", "answers": {"EntryReport": {"Project": "11001", "Structured": true}}},
        {"command": "R_Project", "answers": {"EntryReport": {"Project": "11005"}}},
        {"command": "R_EntriesWorkSelect", "answers": {"frmMultiSelect": {"btnSelWork": true}}},
        {"command": "R_EntriesWorkProjectAll", "answers": {"EntryReport": {}}},
        {"command": "R_EntriesWorkProject", "answers": {"EntryReport": {"Project": "11001", "WorkType": true}}},
        {"command": "R_EntriesWorkPersonProjects", "answers": {"EntryReport": {}}},
        {"command": "R_EntriesWorkPersonEntries", "answers": {"EntryReport": {}}},
        {"command": "R_EntriesWorkDepartment", "answers": {"ReportingDepartmentChoose": {"Item": -1}, "EntryReport": {}}},
        {"command": "R_EntriesWorkProjectType", "answers": {"ReportingProjectTypeChoose": {"Item": 1}, "EntryReport": {}}},
        {"command": "R_ProjectsChargesProjectAll", "answers": {"EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_ProjectsChargesPersonProjects", "answers": {"EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_ProjectsChargesPersonEntries", "answers": {"EntryReport": {}}, "messageBoxes": ["No"]},
        {"command": "R_ProjectsChargesDepartment", "answers": {"ReportingDepartmentChoose": {"Item": -1}, "EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_ProjectsChargesProjectType", "answers": {"ReportingProjectTypeChoose": {"Item": -1}, "EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_ProjectsWorkProjectAll", "answers": {"EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_ProjectsWorkPersonProjects", "answers": {"EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_ProjectsWorkPersonEntries", "answers": {"EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_ProjectsWorkDepartment", "answers": {"ReportingDepartmentChoose": {"Item": -1}, "EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_ProjectsWorkProjectType", "answers": {"ReportingProjectTypeChoose": {"Item": -1}, "EntryReport": {}}, "messageBoxes": ["Yes"]},
        {"command": "R_Project3", "answers": {"EntryPeriod": {"Projects": "11004", "FeesChronological": true}}},
        {"command": "R_ProjectsEdit", "answers": {"ReportingProject": {"cancel": true}}},
        {"command": "R_ProjectsAll", "answers": {"ProjectSelection": {"Group": 2}}},
        {"command": "R_ClientsAll"},
        {"command": "R_ClientsEdit", "answers": {"ReportingClientChoose": {"cancel": true}}},
        {"command": "R_ClientsNew", "answers": {"ReportingClient": {"cancel": true}}},
        {"command": "R_ExtrasTransfer", "messageBoxes": ["OK"]},
        {"command": "R_ExtrasArchive", "answers": {"ReportingArchive": {"cancel": true}}},
        {"command": "R_ExtrasArchiveDelete", "messageBoxes": ["No"]},
        {"command": "R_ExtrasCalculatorShow", "answers": {"Calculator": {"cancel": true}}},
        {"command": "R_ExportList"},
        {"command": "R_ExportEdit", "answers": {"ProjectExportFields": {"cancel": true}}}]})");
    // All these commands must pass with the answers and message replies given per step; one dialog
    // without an answer would fail the run.
    EXPECT_TRUE(outcome.ok) << outcome.progress.toStdString();
    for (const char* sheet : {"Personen", "Eintragsarten Auslagen", "Gebühren Auswahl", "Gebühren G", "Gebühren C 11004",
             "Gebühren S 11001", "Arbeit C 11001", "Gebühren alle G", "Arbeit alle T", "Klienten", "Geschäftsliste", "Exportfelder"})
        EXPECT_TRUE(outcome.sheets.contains(QString::fromUtf8(sheet)))
            << sheet << " in " << outcome.sheets.join(", ").toStdString();
}

TEST_F(ScriptRunnerTest, EveryAccountTreeCommandAnswersFromAScript)
{
    // The two OK replies are given at the start level; no step here lists message replies of its
    // own.
    const Outcome outcome = run(R"({"database": "Alpenblick 2026.tdb5f", "messageBoxes": ["OK", "OK"], "steps": [
        {"command": "F_ViewSum", "answers": {"SumDialog": {"Accounts": "100"}}},
        {"command": "F_ViewResult", "answers": {"ResultDialog": {"Accounts": "E", "WithPrevious": true}}},
        {"command": "F_ViewOpenBalances"},
        {"command": "F_ViewClotureBalance"},
        {"command": "F_ViewBalanceAndIncomeEx", "answers": {"CoverageDialog": {"DetailAccounts": "2030"}}},
        {"command": "F_ViewVat", "answers": {"VatDialog": {"DateFrom": "01.04.2026", "DateTo": "30.06.2026",
            "WithResult": false, "WithConfig": true}}},
        {"command": "F_ViewTaxes"},
        {"doubleClick": {"workbook": "Mappe1", "sheet": "Eröffnungsbilanz", "cell": "C9"}}]})");
    // The run passes and the listed sheets exist, among them those the double-click on
    // Eröffnungsbilanz in Mappe1 may add.
    EXPECT_TRUE(outcome.ok) << outcome.progress.toStdString();
    for (const char* sheet : {"Flüssige Mittel", "Erfolgsrechnung", "Eröffnungsbilanz", "Schlussbilanz",
             "Deckungsnachweis", "2030 Guthaben", "MWST Abrechnung", "MWST Konfiguration", "Steuersätze",
             "Auszug 1000"})
        EXPECT_TRUE(outcome.sheets.contains(QString::fromUtf8(sheet)))
            << sheet << " in " << outcome.sheets.join(", ").toStdString();
}

TEST_F(ScriptRunnerTest, AnUnansweredBookingQuestionBooksNothingAndTheStepReportsIt)
{
    testsupport::copyDemoModules(addintest::demoFiles(), folder.path());
    const QString year = folder.filePath(QStringLiteral("Alpenblick 2026.tdb5f"));
    // Counts the closing bookings in the year's database, opened read-only, so the count can be
    // compared before and after the run.
    const auto closingBookings = [&year] {
        suite::SqliteDb db(year, suite::SqliteDb::Mode::ReadOnly);
        return db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE Tags LIKE '%LiegAbschluss%'"));
    };
    const qint64 before = closingBookings();
    const Outcome outcome = run(R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Reporting": "Alpenblick.tdb5r"},
        "steps": [{"command": "L_ImmoTransferResult"}]})");
    // The question the command asks gets no answer, so the step fails.
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.progress.contains(
        QStringLiteral("Meldung ohne Antwort: Abschlussbuchungen der Liegenschaften per 31.12.2026 buchen?")))
        << outcome.progress.toStdString();
    // Nothing was booked and no closing sheet was written.
    EXPECT_EQ(closingBookings(), before);
    EXPECT_FALSE(outcome.sheets.join(' ').contains(QStringLiteral("Abschluss(L)")));
}

// A booking run that could not book what it should fails its step (tlx5 run ends with 1), after booking
// the good ones; what its rules leave open does not. An unanswered question whose Yes deletes takes No.
TEST_F(ScriptRunnerTest, ABookingRunFailsItsStepWhenTheBooksRefusedAPayment)
{
    const QStringList modules = testsupport::copyDemoModules(addintest::demoFiles(), folder.path());
    // Opens the database file read-write and runs one statement against it.
    const auto sql = [](const QString& file, const char* statement) { suite::SqliteDb(file).exec(statement); };
    const QString year = folder.filePath(QStringLiteral("Alpenblick 2026.tdb5f"));
    // Gives the rest of the progress line after "Schritt n: ": first everything after the first
    // occurrence of that text, then up to the line end.
    const auto step = [](const Outcome& outcome, int number) {
        return outcome.progress.section(QStringLiteral("Schritt %1: ").arg(number), 1).section('\n', 0, 0);
    };
    // %1 is filled either with the import step or with nothing. Without it, B_ImportBook is step 1
    // and books what an earlier run read in.
    const QString esr = R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Reporting": "Alpenblick.tdb5r"},
        "steps": [%1{"command": "B_ImportBook", "messageBoxes": ["OK"]}]})";
    const QString import = R"({"command": "B_ImportExecute", "answers": {"BillingEsrImport": {"File":
        "ESR-Zahlungen Dezember 2026.v11"}}, "messageBoxes": ["OK"]}, )";

    // December up to the 5th in a definitive journal: invoice 4's payment is refused, invoice 2's booked.
    sql(year, "INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created) VALUES (9, 46296, 46361, 46300)");
    // Here the import is step 1 and B_ImportBook step 2.
    const Outcome refused = run(qPrintable(esr.arg(import)));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(step(refused, 2).contains(
        "FEHLER: Fehlermeldung: 1 Zahlung verbucht, Total 525.05. / Nicht verbucht wegen eines Fehlers (1):"))
        << refused.progress.toStdString();
    // Without the journal the next run books it; the payment without an invoice stays open and the
    // step passes.
    sql(year, "DELETE FROM DefinitiveJournals WHERE ID = 9");
    // No import step: the payments left in the module database from the first run are booked.
    const Outcome booked = run(qPrintable(esr.arg(QString())));
    EXPECT_TRUE(booked.ok) << booked.progress.toStdString();
    EXPECT_TRUE(booked.log.contains("1 Zahlung verbucht, Total 200.00. / Offen gelassen (1):"))
        << booked.log.toStdString();

    // Left unanswered, "delete all" takes No: the step fails and nothing is deleted.
    const Outcome cleared = run(R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Reporting":
        "Alpenblick.tdb5r"}, "steps": [{"command": "B_ImportClear"}]})");
    // The clearing step fails, since its question had no answer.
    EXPECT_FALSE(cleared.ok);
    EXPECT_TRUE(step(cleared, 1).contains("Meldung ohne Antwort: Alle eingelesenen ESR Zahlungen löschen?"))
        << cleared.progress.toStdString();
    // The module database still holds 4 rows in BesrData, so nothing was deleted.
    EXPECT_EQ(suite::SqliteDb(modules[0], suite::SqliteDb::Mode::ReadOnly)
                  .scalarInt(QStringLiteral("SELECT COUNT(*) FROM BesrData")),
        4);

    // The payment-import module's run: every payment's date in a definitive journal.
    sql(year, "INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created) VALUES (9, 46296, 46387, 46300)");
    // Import, transfer and booking of the payment-import module, with every payment date now
    // inside the definitive journal inserted above.
    const Outcome payments = run(R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Remitex": "Alpenblick.tdb5x"},
        "steps": [{"command": "X_Import", "answers": {"RemitexImportFile": {"Path": "Zahlungen Dezember 2026.xml"}}},
        {"command": "X_Transfer", "answers": {"RemitexTransfer": {}}},
        {"command": "X_Book", "answers": {"RemitexBook": {"Tag": "RX Dezember"}}, "messageBoxes": ["OK"]}]})");
    EXPECT_FALSE(payments.ok);
    // The booking step books nothing and fails.
    EXPECT_TRUE(step(payments, 3).contains("FEHLER: Fehlermeldung: 0 Zahlungen verbucht, Total 0.00."))
        << payments.progress.toStdString();
    // The transfer step before it passes; only the booking step carries the fault.
    EXPECT_FALSE(step(payments, 2).contains("FEHLER")) << payments.progress.toStdString();
}
