// The program tlx5 run, started as a user starts it: a script on a copy of the demo client, the
// progress lines, the log, the exit status, and the saved workbook read back with openpyxl.

#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "support/AddinFixture.h"
#include "support/TestFiles.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"
#include "value/Currency.h"
#include "value/Date.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Outcome of one program run: status stays -1 when the run did not finish within the wait or ended
// by a crash, so it never matches the exit codes 0, 1 or 2 the tests expect.
struct Finished {
    int status = -1;
    QString out;
    QString err;
    // Splits standard output into lines and drops empty ones, so a trailing newline adds no blank
    // last line.
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// Returns an empty string when the file cannot be opened, so a missing log makes the contains
// checks fail instead of stopping the test.
QString readText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class RunProgramTest : public ::testing::Test {
protected:
    // Copies the demo suite and its module databases into the temporary folder so no test changes
    // the shipped demo; each copy must report two entries, or the test stops before running the
    // program.
    void SetUp() override
    {
        ASSERT_EQ(testsupport::copyDemo(addintest::demoFiles(), suite()).size(), 2);
        ASSERT_EQ(testsupport::copyDemoModules(addintest::demoFiles(), suite()).size(), 2);
    }

    QString suite() const { return work.filePath(QStringLiteral("Alpenblick")); }
    // The output folder is not created here: only the program makes it, which lets the
    // faulty-script test check that it never appears.
    QString out() const { return work.filePath(QStringLiteral("out")); }

    // Starts the program with the arguments and its own settings, data and state folders.
    Finished tlx5(const QStringList& arguments, const QString& tmpdir = QString()) const
    {
        // Points the three XDG folders and the runtime folder into the temporary folder, so
        // settings, state and data never touch the user's own; TMPDIR is replaced only when a
        // folder is passed.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
            environment.insert(QString::fromLatin1(variable), work.filePath(QString::fromLatin1(variable)));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
        if (!tmpdir.isEmpty())
            environment.insert(QStringLiteral("TMPDIR"), tmpdir);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TLX5_PROGRAM), arguments);
        Finished finished;
        // Waits up to two minutes; on a timeout the result keeps status -1 and empty output.
        if (!process.waitForFinished(120000))
            return finished;
        finished.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        finished.out = QString::fromUtf8(process.readAllStandardOutput());
        finished.err = QString::fromUtf8(process.readAllStandardError());
        return finished;
    }

    // Writes the JSON to script.json in the temporary folder, truncating it, so each case in a
    // loop replaces the one before; all runs of a test share the same suite and output folder.
    Finished runScript(const QByteArray& json) const
    {
        const QString file = work.filePath(QStringLiteral("script.json"));
        QFile script(file);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(json);
        script.close();
        return tlx5({"run", "--suite", suite(), "--script", file, "--out", out()});
    }

    // Holds the suite copy, the output folder, the XDG folders and the script, and is removed with
    // the fixture.
    QTemporaryDir work;
};

// The workbook as openpyxl reads it: each sheet's rows by sheet name.
std::map<QString, QJsonArray> readWorkbook(const QString& fileName)
{
    // Runs dump_xlsx.py with the interpreter named by TLX5_PYTHON or /usr/bin/python3 and reads
    // its JSON, which holds a "sheets" array of name and rows. On a timeout or a nonzero exit it
    // records a failure with the script's error output and returns an empty map, so the caller's
    // sheet count check then fails; a repeated sheet name keeps the later rows.
    QProcess python;
    python.start(qEnvironmentVariable("TLX5_PYTHON", QStringLiteral("/usr/bin/python3")),
        {QStringLiteral(TLX5_SOURCE_DIR "/tests/host/dump_xlsx.py"), fileName});
    std::map<QString, QJsonArray> sheets;
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << python.readAllStandardError().toStdString();
        return sheets;
    }
    const QJsonDocument dump = QJsonDocument::fromJson(python.readAllStandardOutput());
    for (const QJsonValue sheet : dump[QStringLiteral("sheets")].toArray())
        sheets[sheet[QStringLiteral("name")].toString()] = sheet[QStringLiteral("rows")].toArray();
    return sheets;
}

// One row of the query in movementsOf: the booking's ID, the booking's date and document, and the
// movement's signed amount.
struct Movement {
    long entry = 0;
    value::Date date;
    long document = 0;
    value::Currency amount;
};

// The movements of the bookings that meet the condition.
std::map<long, Movement> movementsOf(const QString& database, const QString& condition)
{
    jet::DBEngine engine;
    const auto db = engine.OpenDatabase(database, false, true);
    // The condition is pasted after WHERE unchanged, so it must be a complete SQL condition over
    // Movements or BookEntries columns.
    const auto rs = db->OpenRecordset(
        QStringLiteral(
            "SELECT Movements.ID, Movements.EntryID, BookEntries.Date, BookEntries.DocumentID, Movements.Amount "
            "FROM Movements INNER JOIN BookEntries ON Movements.EntryID = BookEntries.ID WHERE ")
        + condition);
    std::map<long, Movement> movements;
    // Keyed by the movement ID in the first column, so the map is ordered by ID and a repeated ID
    // would keep only its last row.
    for (; !rs->Eof(); rs->MoveNext())
        movements[value::CLng(rs->Fields(0).Value())]
            = {value::CLng(rs->Fields(1).Value()), value::CDate(rs->Fields(2).Value()),
                value::CLng(rs->Fields(3).Value()), value::CCur(rs->Fields(4).Value())};
    return movements;
}

// A cell holding no number, such as an empty debit or credit column, yields a default-constructed
// Currency.
value::Currency amountOf(const QJsonValue& cell)
{
    return cell.isDouble() ? value::Currency::fromDouble(cell.toDouble()) : value::Currency();
}

// A journal sheet against the movements: every movement once, with its booking, and on each
// booking's first line its date and document.
void expectJournal(const QJsonArray& rows, const std::map<long, Movement>& movements)
{
    ASSERT_FALSE(movements.empty());
    // Skips title rows above the table: the header is the first row with a "Bewegung" cell, and
    // the assertion stops the check when no row has one.
    qsizetype header = 0;
    while (header < rows.size() && !rows[header].toArray().contains(QStringLiteral("Bewegung")))
        ++header;
    ASSERT_LT(header, rows.size());
    const QJsonArray titles = rows[header].toArray();
    // indexOf gives -1 for a title the header lacks, so the minimum check below fails if any of
    // the six columns is missing.
    const auto column = [&](const char* title) { return titles.toVariantList().indexOf(QString::fromUtf8(title)); };
    const qsizetype entryColumn = column("Buchung"), movementColumn = column("Bewegung"), dateColumn = column("Datum"),
                    documentColumn = column("Beleg"), debitColumn = column("Soll"), creditColumn = column("Haben");
    ASSERT_GE(std::min({entryColumn, movementColumn, dateColumn, documentColumn, debitColumn, creditColumn}), 0);

    // seen counts rows per movement ID; firstLines counts dated rows per booking ID.
    std::map<long, int> seen;
    std::map<long, int> firstLines;
    // Every row after the header must name a known movement; the assertion ends the check at the
    // first unknown ID. Messages give the 1-based row number as a spreadsheet shows it.
    for (qsizetype i = header + 1; i < rows.size(); ++i) {
        const QJsonArray row = rows[i].toArray();
        const long id = row[movementColumn].toInteger();
        const auto found = movements.find(id);
        ASSERT_NE(found, movements.end()) << "row " << i + 1;
        const Movement& movement = found->second;
        ++seen[id];
        EXPECT_EQ(row[entryColumn].toInteger(), movement.entry) << "row " << i + 1;
        // Only a booking's first line carries a date, so a non-empty date cell marks that line;
        // the date is expected in ISO form at midnight, such as 2026-03-31T00:00:00.
        if (!row[dateColumn].isNull()) {
            ++firstLines[movement.entry];
            EXPECT_EQ(row[dateColumn].toString(), movement.date.toQDate().toString(Qt::ISODate) + "T00:00:00");
            EXPECT_EQ(row[documentColumn].toInteger(), movement.document) << "row " << i + 1;
        }
        const value::Currency debit = amountOf(row[debitColumn]);
        const value::Currency credit = amountOf(row[creditColumn]);
        // The row's signed amount is debit minus credit: a row with debit 100 and credit 30 must
        // match a movement of 70. Comparing invariant strings shows both values in the failure
        // message.
        EXPECT_EQ((debit - credit).toInvariantString(), movement.amount.toInvariantString()) << "row " << i + 1;
    }
    // Every row matched a known movement, so equal counts of distinct IDs, rows and movements mean
    // each movement appears exactly once: 3 movements, 3 rows and 3 distinct IDs leave no room for
    // a duplicate.
    EXPECT_EQ(seen.size(), movements.size());
    EXPECT_EQ(rows.size() - header - 1, qsizetype(movements.size()));
    // Each booking of the movements maps to 1, so the comparison demands exactly one dated line
    // per booking and none for any other booking.
    std::map<long, int> bookings;
    for (const auto& [id, movement] : movements)
        bookings[movement.entry] = 1;
    EXPECT_EQ(firstLines, bookings);
}

} // namespace

TEST_F(RunProgramTest, TheDemoScriptSavesAJournalThatMatchesTheDatabase)
{
    // Runs the shipped demo script against the copied suite; on a nonzero status both output
    // streams are printed.
    const Finished run
        = tlx5({"run", "--suite", suite(), "--script", TLX5_SOURCE_DIR "/demo/demo.json", "--out", out()});
    ASSERT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();

    // One progress line per step, in order, none failed.
    const QStringList lines = run.lines();
    // Matches "Schritt N: label (S s)", optionally with the wait count and time, and captures the
    // number and the label.
    const QRegularExpression stepLine(QStringLiteral(R"(^Schritt (\d+): (.+) \(\d+\.\d+ s(, \d+-mal gewartet: \d+\.\d+ s)?\)$)"));
    QStringList steps;
    for (const QString& line : lines) {
        const auto match = stepLine.match(line);
        // Keeps a line only when its number is the next one expected, so a missing step ends the
        // list there and the comparison below shows where.
        if (match.hasMatch() && match.captured(1).toInt() == steps.size() + 1)
            steps << match.captured(2);
    }
    EXPECT_EQ(steps,
        (QStringList {"F_ViewEntryJournalComplete: Erfassungsjournal", "F_ViewEntryJournalLimited: Journal",
            "F_ViewChooseJournal: Journal (1)", "F_ViewEntrySearch: Buchungssuche", "Doppelklick Journal!E4",
            "Rechtsklick Erfassungsjournal!E4", "F_ViewAccountStatement: Auszug 1020",
            "F_ViewAccountStatement: Auszug 1021",
            "F_ViewAccountPlan: Kontoplan Beteiligungen Frauenf, Kontoplan Bilanz, Kontoplan Erfolgsrechnung",
            "F_ViewChooseJournal: MultiSelect", "X_ViewSender: RX Zahlkonten", "X_ViewReceiver: RX Empfängerkonten",
            "X_Import: RX Importjournal", "X_Transfer: RX Erfassungsjournal", "X_Book: RX Buchungsjournal",
            "X_ViewBookedData: RX Buchungsjournale", "Doppelklick RX Buchungsjournale!B6: RX Buchungsjournal (1)",
            "B_ControlExec: Rechnungskontrolle",
            "R_ProjectsChargesProjectAll: Gebühren alle G", "Doppelklick Gebühren alle G!E5: Gebühren C 11001",
            "F_ViewResult: Beteiligungen Frauenfeld, Bilanz", "F_ViewVat: MWST Abrechnung",
            "L_AllViewTenant: Spiegel (A)", "L_GroupViewBalance: Ausstand (S) 1900"}))
        << run.out.toStdString();
    // The first line names the year database the run opened.
    EXPECT_TRUE(lines.first().startsWith("Start " + QDir(suite()).filePath("Alpenblick 2026.tdb5f") + ": "));
    const QString workbook = QDir(out()).filePath(QStringLiteral("Mappe1.xlsx"));
    EXPECT_TRUE(lines.contains("Gespeichert: " + workbook));
    EXPECT_EQ(lines.last(), "Protokoll: " + QDir(out()).filePath("run.log"));
    EXPECT_FALSE(run.out.contains("FEHLER"));

    // The log: each part, what the steps showed.
    const QString log = readText(QDir(out()).filePath(QStringLiteral("run.log")));
    EXPECT_TRUE(log.contains("== Schritt 6: Rechtsklick Erfassungsjournal!E4\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("Dialog BookingEditor \"Buchung "));
    EXPECT_TRUE(log.contains("Menü: Bearbeiten... (Edit)"));
    EXPECT_TRUE(log.contains("== Ende\n"));
    EXPECT_TRUE(log.contains("Modul Reporting: " + QDir(suite()).filePath("Alpenblick.tdb5r") + '\n'));
    EXPECT_TRUE(log.contains("Modul Remitex: " + QDir(suite()).filePath("Alpenblick.tdb5x") + '\n'));

    // The journal sheets against the database: the entry journal written before the payments were
    // booked, and the journal of the booking run with exactly the run's bookings.
    const auto sheets = readWorkbook(workbook);
    const QString year = QDir(suite()).filePath("Alpenblick 2026.tdb5f");
    for (const auto& [sheet, condition] : {std::pair {"Erfassungsjournal", "BookEntries.Tag Is Null"},
             std::pair {"RX Buchungsjournal", "BookEntries.Tag Like 'RX *'"}}) {
        SCOPED_TRACE(sheet);
        ASSERT_EQ(sheets.count(sheet), 1u);
        expectJournal(sheets.at(sheet), movementsOf(year, condition));
    }
}

TEST_F(RunProgramTest, EveryBillingCommandAnswersFromAScript)
{
    // Walks through every billing command; "answers" fills each named dialog's fields or cancels
    // it, and "messageBoxes" gives the button for each message box in order.
    const QString script = QString::fromUtf8(R"({"database": "Alpenblick 2026.tdb5f", "modules": {"Reporting": "Alpenblick.tdb5r"},
 "steps": [
  {"command": "B_SetsView"},
  {"command": "B_SetsEditChoose", "answers": {"BillingEsrSetChoose": {"Item": 2}, "BillingEsrSet": {"BesrSetName": "ESR Post", "AccountNoClient": "1010"}}},
  {"command": "B_SetsNew", "answers": {"BillingEsrSet": {"cancel": true}}},
  {"command": "B_RunsEditChoose", "answers": {"BillingRunChoose": {"cancel": true}}},
  {"command": "B_RunsNew", "answers": {"BillingRun": {"BesrRunName": "Rechnungen April 2026"}}},
  {"command": "B_RunsExecute", "answers": {"BillingRunChoose": {"Item": 2}, "BillingRunExecute": {"BillingDate": "2026-04-30"}}},
  {"command": "B_RunsWordExecute", "answers": {"BillingRunChoose": {"Item": 2}}, "messageBoxes": ["OK"]},
  {"command": "B_RunsMergerExecute", "answers": {"BillingRunMerger": {"cancel": true}}},
  {"command": "B_RunsWordFields"},
  {"command": "B_RunsList", "answers": {"BillingRunChooser": {"Run": "1"}}},
  {"command": "B_EntriesEditChoose", "answers": {"BillingInvoiceChoose": {"cancel": true}, "BillingEntriesChooser": {}}},
  {"command": "B_EntriesNew", "answers": {"BillingInvoice": {"cancel": true}}},
  {"command": "B_EntriesList", "answers": {"BillingEntriesChooser": {"AccountCode": "11004"}}},
  {"command": "B_ImportExecute", "answers": {"BillingEsrImport": {"File": "ESR-Zahlungen Dezember 2026.v11"}}, "messageBoxes": ["OK"]},
  {"command": "B_ImportBook", "messageBoxes": ["OK"]},
  {"command": "B_ImportClear", "messageBoxes": ["No"]},
  {"command": "B_ImportList"},
  {"command": "B_ControlExec", "answers": {"BillingControl": {"Mode": 2}}},
  {"command": "B_TestRun", "messageBoxes": ["OK"]}
 ]})");
    const Finished run = runScript(script.toUtf8());
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("FEHLER")) << run.out.toStdString();
    // Each entry is the start of the progress label of a step that leaves a sheet, so a step that
    // failed or wrote nothing is missing from the output.
    for (const char* sheet : {"B_SetsView: BESR Einstellungen", "B_RunsWordFields: Seriendruckfelder",
             "B_RunsList: RL-000001-", "B_EntriesEditChoose: RG-Rechnungen nach Gesch", "B_EntriesList: RG-Gesch",
             "B_ImportExecute: BESR Import", "B_ImportList: BESR Import (1)", "B_ControlExec: Rechnungskontrolle"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(sheet))) << sheet << run.out.toStdString();
    // Executing run 2 must leave its CSV file in the suite folder.
    EXPECT_TRUE(QFile::exists(QDir(suite()).filePath(QStringLiteral("Alpenblick Lauf 000002.csv"))));
}

TEST_F(RunProgramTest, AFailedPartEndsWithStatusOne)
{
    // Each case pairs a script with text the output must contain; all of them must end with status
    // 1.
    const struct {
        const char* script;
        const char* problem;
    } cases[] = {
        // A question the script does not answer; the step after it still runs.
        {R"({"database": "Alpenblick 2026.tdb5f", "steps": [
            {"command": "F_EditEntryClipboard", "answers": {"EntryClipboard": {}}},
            {"command": "F_ViewEntryJournalLimited"}]})",
            "Schritt 1: F_EditEntryClipboard: Zwischenspeicher (0.00 s) - FEHLER: Meldung ohne Antwort: "
            "Buchungsjournal zeigen?\n"
            "Schritt 2: F_ViewEntryJournalLimited: Journal (0.00 s)\n"},
        // A command that fails: the payment-import lists need the payment-import database.
        {R"({"database": "Alpenblick 2026.tdb5f", "steps": [{"command": "X_ViewSender"}]})",
            "X_ViewSender: RX Zahlkonten (0.00 s) - FEHLER: Fehlermeldung: "},
        // A dialog the script does not answer.
        {R"({"database": "Alpenblick 2026.tdb5f", "steps": [{"command": "F_ViewChooseJournal"}]})",
            "FEHLER: Dialog ohne Antwort: JournalChooser"},
        // A database that is not there.
        {R"({"database": "Alpenblick 2031.tdb5f", "steps": [{"command": "F_ViewSum"}]})",
            "FEHLER: Die Datenbank ist nicht geöffnet."},
    };
    for (const auto& c : cases) {
        const Finished run = runScript(c.script);
        EXPECT_EQ(run.status, 1) << c.script << "\n" << run.out.toStdString() << run.err.toStdString();
        QString out = run.out;
        // Replaces every timing with "(0.00 s)" so the expected lines match whatever the steps
        // took.
        out.replace(QRegularExpression(QStringLiteral(R"(\(\d+\.\d+ s(, \d+-mal gewartet: \d+\.\d+ s)?\))")), QStringLiteral("(0.00 s)"));
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.problem))) << c.script << "\n" << run.out.toStdString();
    }
}

TEST_F(RunProgramTest, AFaultyScriptEndsWithStatusTwoNamingThePlace)
{
    // Scripts rejected before any step runs: each must end with status 2, give exactly the message
    // on standard error and print nothing on standard output.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"{\"database\": \"Alpenblick 2026.tdb5f\",\n \"steps\": [{\"command\" \"F_ViewSum\"}]}",
            "Zeile 2, Spalte 23: \":\" fehlt"},
        {R"({"steps": [{"command": "F_ViewSum"}, {"doubleClick": {"sheet": "Journal"}}]})",
            R"(Schritt 2: die Zelle fehlt ("cell"))"},
        {R"({"steps": [{"command": "F_ViewSum"}]})",
            R"(Skript: "database" fehlt: die Finanzbuchhaltung, auf der das Skript läuft)"},
        // A command the add-in does not know is refused before anything runs, its name not sent raw.
        {R"({"database": "Alpenblick 2026.tdb5f", "steps": [{"command": "F_ViewSum"}, {"command": "F_Gibt\u001b[2Jsnicht"}]})",
            R"(Schritt 2: unbekannter Befehl "F_Gibt\x1b[2Jsnicht")"},
    };
    for (const auto& c : cases) {
        const Finished run = runScript(c.script);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.err.trimmed(), QString::fromUtf8(c.message)) << c.script;
        EXPECT_EQ(run.out, QString());
    }
    // Checked after all four cases: no rejected script may have created the output folder.
    EXPECT_FALSE(QDir(out()).exists());
    // A script file that does not exist is also refused with status 2 and its path in the message.
    const Finished missing = tlx5({"run", "--suite", suite(), "--script", work.filePath("fehlt.json"), "--out", out()});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.trimmed(), "Skript nicht gefunden: " + work.filePath("fehlt.json"));
}

TEST_F(RunProgramTest, TheDemoOpensItsModuleDatabasesAlsoInABookFolderWrittenBeforeThem)
{
    // The demo command creates its books under the data folder and its workbooks and log under
    // Arbeitsmappen beside it.
    const QString demo = work.filePath(QStringLiteral("XDG_DATA_HOME/tarvelo/demo/Alpenblick"));
    const Finished first = tlx5({"demo"});
    ASSERT_EQ(first.status, 0) << first.out.toStdString() << first.err.toStdString();
    EXPECT_TRUE(first.out.startsWith("Demodaten angelegt: " + demo + '\n')) << first.out.toStdString();
    const QString log = work.filePath(QStringLiteral("XDG_DATA_HOME/tarvelo/demo/Arbeitsmappen/run.log"));
    EXPECT_TRUE(readText(log).contains("Modul Reporting: " + QDir(demo).filePath("Alpenblick.tdb5r") + '\n'));

    // Demo books of an earlier version: the module databases and their settings are written first.
    for (const char* file : {"Alpenblick.tdb5r", "Alpenblick.tdb5x", "suite.conf"})
        ASSERT_TRUE(QFile::remove(QDir(demo).filePath(QString::fromLatin1(file))));
    const Finished again = tlx5({"demo"});
    ASSERT_EQ(again.status, 0) << again.out.toStdString() << again.err.toStdString();
    EXPECT_TRUE(again.out.startsWith("Moduldatenbanken der Demo angelegt: " + demo + '\n')) << again.out.toStdString();
    EXPECT_TRUE(readText(log).contains("Modul Remitex: " + QDir(demo).filePath("Alpenblick.tdb5x") + '\n'));
}

TEST_F(RunProgramTest, DemoDataNamesTheModuleDatabasesBesideTheYears)
{
    const QString folder = work.filePath(QStringLiteral("Neu"));
    // With five bookings requested, the first four output lines must be the two year databases
    // followed by the two module databases.
    const Finished run = tlx5({"demo-data", "--out", folder, "--bookings", "5"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QDir dir(folder);
    EXPECT_EQ(run.lines().mid(0, 4),
        (QStringList {dir.filePath("Alpenblick 2025.tdb5f"), dir.filePath("Alpenblick 2026.tdb5f"),
            dir.filePath("Alpenblick.tdb5r"), dir.filePath("Alpenblick.tdb5x")}));
    EXPECT_TRUE(readText(dir.filePath("suite.conf")).contains("\"Reporting\"=\"Alpenblick.tdb5r\""));
}

TEST_F(RunProgramTest, ASettingsFolderThatCannotBeWrittenIsNamedAndTheProgramGoesOn)
{
    // A file in the place of the settings folder: not even root can make the folder there.
    QFile blocker(work.filePath("XDG_CONFIG_HOME"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString notice = "Der Einstellungsordner " + work.filePath("XDG_CONFIG_HOME/tarvelo")
        + " kann nicht angelegt oder beschrieben werden. Das Programm läuft weiter, speichert aber keine "
          "Einstellungen. Prüfen Sie die Rechte des Ordners oder setzen Sie XDG_CONFIG_HOME auf einen "
          "beschreibbaren Ordner.";

    const Finished run
        = tlx5({"run", "--suite", suite(), "--script", TLX5_SOURCE_DIR "/demo/demo.json", "--out", out()});
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(notice)) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("FEHLER")) << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out()).filePath("Mappe1.xlsx")));

    // The window starts as well: it shows the notice and keeps running until it is closed.
    QProcess gui;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        environment.insert(QString::fromLatin1(variable), work.filePath(QString::fromLatin1(variable)));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    gui.setProcessEnvironment(environment);
    gui.setReadChannel(QProcess::StandardError);
    gui.start(QStringLiteral(TLX5_PROGRAM), {"gui", "--suite", suite()});
    QString err;
    // Reads until the notice appears or no output comes for a minute.
    while (!err.contains(notice) && gui.waitForReadyRead(60000))
        err += QString::fromUtf8(gui.readAllStandardError());
    EXPECT_TRUE(err.contains(notice)) << err.toStdString();
    // The window must still be running two seconds later; it is then killed and waited for so no
    // process outlives the test.
    EXPECT_FALSE(gui.waitForFinished(2000)) << "exit " << gui.exitCode() << ": " << gui.readAllStandardError().toStdString();
    gui.kill();
    gui.waitForFinished();
}

TEST_F(RunProgramTest, ATemporaryFolderThatCannotBeMadeIsNamedAsSuch)
{
    // A file in the place of the temporary folder: not even root can make a folder in it.
    const QString blocker = testsupport::writtenFile(work.filePath("tmp"), "");
    const Finished run = tlx5(
        {"run", "--suite", suite(), "--script", TLX5_SOURCE_DIR "/demo/demo.json", "--out", out()}, blocker);
    // The run ends with status 1, gives the exact reason on standard error and does not mention
    // the output folder.
    EXPECT_EQ(run.status, 1);
    // The system's reason in German, as for a read-only folder ("der Datenträger ist schreibgeschützt").
    EXPECT_EQ(run.err.trimmed(),
        "Temporärer Ordner nicht angelegt in " + blocker + " (TMPDIR): ein Teil des Pfades ist kein Ordner");
    EXPECT_FALSE(run.err.contains(out())) << run.err.toStdString();
}

TEST_F(RunProgramTest, ALogThatCannotBeWrittenIsReportedWithItsCause)
{
    const QString log = QDir(out()).filePath("run.log");
    // A folder at the log's path makes writing the log fail after the steps ran.
    ASSERT_TRUE(QDir().mkpath(log)); // a folder in the log's place
    const Finished run
        = tlx5({"run", "--suite", suite(), "--script", TLX5_SOURCE_DIR "/demo/demo.json", "--out", out()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.trimmed(),
        "Protokoll nicht geschrieben: " + log
            + " (der Pfad ist ein Ordner). Wählen Sie mit --out einen beschreibbaren Ordner.");
}

TEST_F(RunProgramTest, ADateRangeWhoseStartLiesAfterItsEndRunsWithAWarningInTheLog)
{
    // A start date after the end date is not an error: the run ends with status 0 and the log
    // records a warning that the range is empty.
    const Finished run = runScript(R"({"database": "Alpenblick 2026.tdb5f", "steps": [{"command": "F_ViewChooseJournal",
        "answers": {"JournalChooser": {"DateFrom": "31.03.2026", "DateTo": "01.01.2026"}}}]})");
    EXPECT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(readText(QDir(out()).filePath("run.log"))
                    .contains("Warnung: Schritt 1, Dialog JournalChooser: DateFrom 31.03.2026 liegt nach DateTo "
                              "01.01.2026; der Bereich ist leer.\n"))
        << readText(QDir(out()).filePath("run.log")).toStdString();
}
