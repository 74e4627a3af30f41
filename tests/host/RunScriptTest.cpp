// The scripts of the headless host: what a script says, and faults reported with their place.

#include "host/RunScript.h"
#include "support/ValueTesting.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using host::RunScript;
using host::ScriptStep;

namespace {

// Parses the bytes and returns the description of the value::Error they raise, checking on the way
// that every parse fault carries InvalidProcedureCall. A script that parses returns a fixed German
// marker instead, so a case whose fault never came fails as a mismatched string and does not abort
// the loop.
QString faultOf(const QByteArray& json)
{
    try {
        RunScript::parse(json);
    } catch (const value::Error& e) {
        // The script is streamed with a failed check, so the table case that broke can be found.
        EXPECT_EQ(e.number(), value::err::InvalidProcedureCall) << json.toStdString();
        return e.description();
    }
    // Reached only when parse accepted the input, which no case in the fault tables expects.
    return QStringLiteral("(kein Fehler)");
}

} // namespace

TEST(RunScript, ReadsDatabaseStepsAndTheirAnswers)
{
    // One parse covers the start-level entries (modules, out, messageBoxes) and one step of each
    // of the four kinds, so every step kind and both levels of answers are read together.
    const RunScript script = RunScript::parse(R"({
        "database": "Alpenblick 2026.tdb5f",
        "modules": {"Remitex": " /daten/Zahlungen.tdb5x ", "Reporting": "Alpenblick.tdb5r"},
        "out": "mappen",
        "messageBoxes": ["Yes"],
        "steps": [
            {"command": " F_ViewChooseJournal ",
             "answers": {"JournalChooser": {"DateFrom": "01.01.2026", "SortMode": 3},
                         "BookingEditor": ["cancel", {"cancel": true}]},
             "messageBoxes": ["OK", "No"], "folders": ["/tmp/x", ""]},
            {"doubleClick": {"workbook": "Mappe1", "sheet": "Journal", "cell": "E4"}},
            {"rightClick": {"sheet": "Journal", "cell": "E4", "choose": "Edit"}},
            {"activate": {"sheet": "Journal"}}
        ]})");
    EXPECT_EQ(script.database, "Alpenblick 2026.tdb5f");
    EXPECT_EQ(script.out, "mappen");
    using Module = std::pair<QString, QString>;
    // Module paths come back trimmed of their surrounding spaces, and in the order the object
    // lists them.
    EXPECT_EQ(
        script.modules, (QList<Module> {{"Remitex", "/daten/Zahlungen.tdb5x"}, {"Reporting", "Alpenblick.tdb5r"}}));
    // Message answers at the top level land in startAnswers, apart from any step's own answers.
    EXPECT_EQ(script.startAnswers.messageBoxes, QList<ui::Answer> {ui::Answer::Yes});
    ASSERT_EQ(script.steps.size(), 4);

    const ScriptStep& command = script.steps[0];
    EXPECT_EQ(command.kind, ScriptStep::Kind::Command);
    // label() gives the command trimmed: " F_ViewChooseJournal " becomes the bare name.
    EXPECT_EQ(command.label(), "F_ViewChooseJournal");
    // Three dialog answers: one for JournalChooser and two for BookingEditor, because a list gives
    // one answer per showing of that dialog.
    ASSERT_EQ(command.answers.dialogs.size(), 3);
    // Dialog kinds in the order of the object's keys, each kind's list in order.
    EXPECT_EQ(command.answers.dialogs[0].first, "BookingEditor");
    // The plain string "cancel" and the object {"cancel": true} both end up as a cancel.
    EXPECT_TRUE(command.answers.dialogs[0].second.cancel);
    EXPECT_TRUE(command.answers.dialogs[1].second.cancel);
    // BookingEditor sorts ahead of JournalChooser, so the kind written first in the script comes
    // last here.
    EXPECT_EQ(command.answers.dialogs[2].first, "JournalChooser");
    EXPECT_FALSE(command.answers.dialogs[2].second.cancel);
    // Answer values keep their JSON type: SortMode 3 reads back as the integer 3.
    EXPECT_EQ(command.answers.dialogs[2].second.values.value("SortMode").toInt(), 3);
    EXPECT_EQ(command.answers.messageBoxes, (QList<ui::Answer> {ui::Answer::OK, ui::Answer::No}));
    // An empty folder string stays an entry of its own and is not dropped.
    EXPECT_EQ(command.answers.folders, (QStringList {"/tmp/x", ""}));

    EXPECT_EQ(script.steps[1].kind, ScriptStep::Kind::DoubleClick);
    // With a workbook the label puts it in brackets before the sheet. The right-click below has no
    // workbook and gets no brackets.
    EXPECT_EQ(script.steps[1].label(), "Doppelklick [Mappe1]Journal!E4");
    EXPECT_EQ(script.steps[2].kind, ScriptStep::Kind::RightClick);
    EXPECT_EQ(script.steps[2].choose, "Edit");
    EXPECT_EQ(script.steps[2].label(), "Rechtsklick Journal!E4");
    EXPECT_EQ(script.steps[3].kind, ScriptStep::Kind::Activate);
    EXPECT_EQ(script.steps[3].label(), "Aktivieren Journal");

    // load on a path that does not exist fails with FileNotFound, not with the
    // InvalidProcedureCall that parse faults carry.
    EXPECT_EQ(value::errorOf([] { RunScript::load(QStringLiteral("/nicht/da.json")); }), value::err::FileNotFound);
}

TEST(RunScript, FaultsNameTheirPlace)
{
    // Each case pairs a script with the exact German description of its fault. Faults outside any
    // step start with "Skript:", faults inside one with "Schritt n:", and n counts from 1 in the
    // order of the steps list.
    const struct {
        const char* json;
        const char* description;
    } cases[] = {
        {R"({"database": "a", "stepps": []})", R"(Skript: unbekannter Eintrag "stepps")"},
        {R"({"database": 2026})", R"(Skript: "database" muss ein Text sein)"},
        {R"({"steps": {"command": "F_ViewSum"}})", R"(Skript: "steps" muss eine Liste sein)"},
        {R"({"steps": [{"command": "F_ViewSum"}, {"command": "F_ViewSum", "answer": {}}]})",
            R"(Schritt 2: unbekannter Eintrag "answer")"},
        {R"({"steps": [{"command": "F_ViewSum", "activate": {"sheet": "Journal"}}]})",
            R"(Schritt 1: genau eines von "command", "doubleClick", "rightClick", "activate")"},
        {R"({"steps": [{"messageBoxes": ["OK"]}]})",
            R"(Schritt 1: genau eines von "command", "doubleClick", "rightClick", "activate")"},
        {R"({"steps": [{"command": "  "}]})", "Schritt 1: der Befehl ist leer"},
        {R"({"steps": [{"command": "F_ViewSum", "messageBoxes": ["OK", "Vielleicht"]}]})",
            R"(Schritt 1: unbekannte Antwort "Vielleicht" (OK, Cancel, Abort, Retry, Ignore, Yes, No))"},
        {R"({"messageBoxes": [1]})",
            "Skript: eine Antwort auf eine Meldung ist der Name einer Schaltfläche (OK, Cancel, Abort, Retry, Ignore, "
            "Yes, No), nicht 1"},
        {R"({"messageBoxes": [true]})",
            "Skript: eine Antwort auf eine Meldung ist der Name einer Schaltfläche (OK, Cancel, Abort, Retry, Ignore, "
            "Yes, No), nicht true"},
        {R"({"steps": [{"doubleClick": {"sheet": "Journal"}}]})", R"(Schritt 1: die Zelle fehlt ("cell"))"},
        {R"({"steps": [{"rightClick": {"sheet": "Journal", "cell": ""}}]})", R"(Schritt 1: die Zelle fehlt ("cell"))"},
        {R"({"steps": [{"activate": {"sheet": "Journal", "cell": "A1"}}]})",
            R"(Schritt 1: unbekannter Eintrag "cell")"},
        {R"({"steps": [{"doubleClick": {"cell": "A1", "choose": "Edit"}}]})",
            R"(Schritt 1: unbekannter Eintrag "choose")"},
        {R"({"steps": [{"command": "F_ViewSum", "answers": {"JournalChooser": 3}}]})",
            "Schritt 1, Dialog JournalChooser: eine Antwort ist ein Objekt oder ein Text"},
        {R"({"steps": [{"command": "F_ViewSum", "folders": [1]}]})", "Schritt 1: ein Ordner muss ein Text sein"},
        {R"([{"command": "F_ViewSum"}])", "Skript: ein JSON-Objekt erwartet"},
        {R"({"modules": ["Reporting"]})", R"(Skript: "modules" muss ein Objekt sein)"},
        {R"({"modules": {"Billing": "a.tdb5r"}})", R"(Skript: unbekanntes Modul "Billing" (Reporting, Remitex))"},
        {R"({"modules": {"reporting": "a.tdb5r"}})", R"(Skript: unbekanntes Modul "reporting" (Reporting, Remitex))"},
        {R"({"modules": {"Reporting": " "}})", "Skript: die Datenbank des Moduls Reporting muss ein Dateiname sein"},
        {R"({"modules": {"Remitex": 1}})", "Skript: die Datenbank des Moduls Remitex muss ein Dateiname sein"},
    };
    // Every case is checked even after one fails, and the failing script is printed beside the
    // mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(faultOf(c.json), QString::fromUtf8(c.description)) << c.json;

    // A dialog answer as text needs "name=value" parts.
    EXPECT_TRUE(faultOf(R"({"steps": [{"command": "F_ViewSum", "answers": {"JournalChooser": "Datum"}}]})")
                    .startsWith(QStringLiteral("Schritt 1, Dialog JournalChooser: ")));
}

TEST(RunScript, MalformedJsonIsReportedInGermanWithLineAndColumn)
{
    // Syntax faults of the JSON reader are told with a line and a column counted from 1. In the
    // second case, column 13 is the quote of "a", where the colon was expected after the name.
    const struct {
        const char* json;
        const char* description;
    } cases[] = {
        {"{\n  \"steps\": [\n    {\"command\": \"F_ViewSum\"}\n  \n}",
            "Zeile 5, Spalte 1: eine Liste ist nicht abgeschlossen"},
        {"{\"database\" \"a\"}", "Zeile 1, Spalte 13: \":\" fehlt"},
        {"{\"steps\": [{\"command\": F_ViewSum}]}", "Zeile 1, Spalte 23: ungültige Zahl"},
        {"[", "Zeile 1, Spalte 1: eine Liste ist nicht abgeschlossen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faultOf(c.json), QString::fromUtf8(c.description)) << c.json;

    // A file that is no UTF-8 text is told as what it is, not as a fault at its first character.
    const QString utf16 = QStringLiteral(
        "Skript: die Datei ist in UTF-16 geschrieben. Erwartet wird ein Skript in JSON, als UTF-8 gespeichert: "
        "speichern Sie sie im Editor als UTF-8.");
    // A small valid script, encoded in several ways, so any fault in the table below comes from
    // the encoding alone.
    const QString script = QStringLiteral("{\"database\": \"a\"}");
    // WriteBom makes the encoder put a byte order mark in front. Without it, the UTF-16LE case
    // must still be recognised from its bytes.
    const auto encoded = [&](QStringConverter::Encoding encoding, bool bom) {
        QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder(script));
    };
    // Both an empty file and one with only blanks and a line end get the "leer" message. All three
    // UTF-16 variants get the same UTF-16 message, byte order and mark notwithstanding.
    const std::pair<QByteArray, QString> files[] = {
        {QByteArray(), QStringLiteral("Skript: die Datei ist leer. Erwartet wird ein Skript in JSON, als UTF-8 gespeichert.")},
        {QByteArray(" \r\n"), QStringLiteral("Skript: die Datei ist leer. Erwartet wird ein Skript in JSON, als UTF-8 gespeichert.")},
        {encoded(QStringConverter::Utf16LE, true), utf16},
        {encoded(QStringConverter::Utf16BE, true), utf16},
        {encoded(QStringConverter::Utf16LE, false), utf16},
    };
    // The bytes are shown in hex with a failed check, since they may not print.
    for (const auto& [bytes, description] : files)
        EXPECT_EQ(faultOf(bytes), description) << bytes.toHex().toStdString();
}

TEST(RunScript, RefusesAScriptWithoutDatabaseOrWithAnEntryNamedTwice)
{
    const struct {
        const char* json;
        const char* description;
    } cases[] = {
        {R"({"steps": [{"command": "F_ViewSum"}]})",
            R"(Skript: "database" fehlt: die Finanzbuchhaltung, auf der das Skript läuft)"},
        {R"({"database": "", "steps": []})", R"(Skript: "database" fehlt: die Finanzbuchhaltung, auf der das Skript läuft)"},
        {"{\"database\": \"a\",\n \"database\": \"b\"}", R"(Zeile 2, Spalte 2: der Eintrag "database" steht doppelt)"},
        // Names are compared as the JSON reader reads them, escapes resolved.
        {R"({"database": "a", "steps": [{"command": "F_ViewSum", "comm\u0061nd": "F_ViewSum"}]})",
            R"(Zeile 1, Spalte 54: der Eintrag "command" steht doppelt)"},
        {R"({"database": "a", "steps": [{"command": "X", "answers": {"D": {"A": 1, "A": 2}}}]})",
            R"(Zeile 1, Spalte 72: der Eintrag "A" steht doppelt)"},
        // Control characters in the message are written out, not sent to the terminal.
        {"{\"database\": \"a\", \"x\\u001b[2J\": 1}", R"(Skript: unbekannter Eintrag "x\x1b[2J")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(faultOf(c.json), QString::fromUtf8(c.description)) << c.json;

    // Equal names in different objects, and names equal to values, are no fault.
    const RunScript script = RunScript::parse(R"({"database": "database", "steps": [{"command": "a"},
        {"command": "b", "answers": {"X": {"command": "c"}}}]})");
    // Both steps parse. "command" appears in two different objects and "database" is also used as
    // a value, and neither counts as a repeat.
    EXPECT_EQ(script.steps.size(), 2);
}

TEST(RunScript, WarnsOfADateRangeWhoseStartLiesAfterItsEnd)
{
    // Warnings do not stop the parse. Both a start-level answer and a step's answer are checked,
    // each against the date pair it sets.
    const RunScript script = RunScript::parse(R"({"database": "a",
        "answers": {"JournalChooser": {"DateFrom": "2026-12-31", "DateTo": "2026-01-01"}},
        "steps": [{"command": "F_ViewChooseJournal",
                   "answers": {"JournalChooser": ["DateFrom=01.01.2026, DateTo=31.03.2026",
                                                  "DateFrom=01.04.2026, DateTo=31.03.2026"]}}]})");
    // The warning at the start level is labelled "Start" and the one in a step "Schritt 1". Only
    // the second text answer warns, because the first range runs forward, and each message repeats
    // the dates as written, ISO or dd.mm.yyyy.
    EXPECT_EQ(script.warnings,
        QStringList({"Start, Dialog JournalChooser: DateFrom 2026-12-31 liegt nach DateTo 2026-01-01; der Bereich ist leer.",
            "Schritt 1, Dialog JournalChooser: DateFrom 01.04.2026 liegt nach DateTo 31.03.2026; der Bereich ist leer."}));
}

TEST(RunScript, RefusesFilesThatAreNoScriptBeforeReadingThem)
{
    QTemporaryDir folder;
    const QString large = folder.filePath(QStringLiteral("gross.json"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid script whose "out" string alone is MaxBytes long, so the JSON around it pushes the
    // file past the limit even though it would otherwise parse.
    file.write("{\"database\": \"a\", \"steps\": [], \"out\": \"");
    file.write(QByteArray(RunScript::MaxBytes, 'x'));
    file.write("\"}");
    file.close();
    // /dev/zero is a device and the temporary folder a directory: both are refused as not being
    // ordinary files. The large file is refused for its size, and all three use
    // PathFileAccessError.
    const struct {
        QString path;
        int number;
        QString description;
    } cases[] = {
        {QStringLiteral("/dev/zero"), value::err::PathFileAccessError,
            QStringLiteral("Skript ist keine gewöhnliche Datei: /dev/zero. Geben Sie eine JSON-Datei an.")},
        {folder.path(), value::err::PathFileAccessError,
            QStringLiteral("Skript ist keine gewöhnliche Datei: %1. Geben Sie eine JSON-Datei an.").arg(folder.path())},
        {large, value::err::PathFileAccessError,
            QStringLiteral("Skript zu gross: %1 (mehr als 4 MB). Teilen Sie es in mehrere Skripte auf.").arg(large)},
    };
    // Each load must throw. A load that returns is recorded with ADD_FAILURE, and the loop goes on
    // with the next path.
    for (const auto& c : cases) {
        try {
            RunScript::load(c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const value::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), c.description);
        }
    }
}
