// The suite interface's own services: its life cycle, the trace file, the option store, the print
// settings, the recent files, the template lookup, new Finance files and the module objects.

#include "jet/Database.h"
#include "platform/SettingsStore.h"
#include "suite/SuiteTest.h"
#include "suite/dialogs/JournalChooser.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/OptionStore.h"
#include "suite/interface/PrintSettings.h"
#include "suite/interface/RecentFiles.h"
#include "suite/interface/SettingsStorage.h"
#include "suite/interface/TemplateStore.h"
#include "suite/interface/TraceLog.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "support/ValueTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using value::errorOf;
using value::Variant;

// The fixture adds nothing of its own: the tests use the suite, folder, files, ui and boxes
// members of the base fixture.
class InterfaceServicesTest : public suitetest::SuiteTest { };

TEST_F(InterfaceServicesTest, OutsideItsLifeTheInterfaceRefusesEverythingButTheTrace)
{
    // This interface is built with its own in-memory settings and its own trace file, and it is
    // not started. Until Start, every call below except Trace fails with ObjectVariableNotSet.
    suite::SuiteInterface fresh(
        {std::make_shared<suite::MemorySettingsStorage>(), folder.filePath(QStringLiteral("fresh.log")), QString(), QString()});
    EXPECT_EQ(errorOf([&] { fresh.FinanceEngine(); }), value::err::ObjectVariableNotSet);
    EXPECT_EQ(errorOf([&] { fresh.BeforeAction(); }), value::err::ObjectVariableNotSet);
    EXPECT_EQ(errorOf([&] { fresh.DatabaseOpen(files[1]); }), value::err::ObjectVariableNotSet);
    fresh.Start();
    // After Start, FinanceEngine and JournalChooser each hand back the same object on every call,
    // so what one caller opens, another sees.
    const auto engine = fresh.FinanceEngine();
    EXPECT_EQ(fresh.FinanceEngine(), engine);
    EXPECT_EQ(fresh.JournalChooser(), fresh.JournalChooser());
    fresh.BeforeAction();
    fresh.DatabaseOpen(files[1]);
    ASSERT_NE(engine->Database(), nullptr);
    // Terminate closes the engine's database and returns the interface to its not-started
    // refusals. Trace still writes afterwards, so a handler can log its own shutdown.
    fresh.Terminate();
    EXPECT_EQ(engine->Database(), nullptr);
    EXPECT_EQ(errorOf([&] { fresh.BeforeAction(); }), value::err::ObjectVariableNotSet);
    fresh.Trace(QStringLiteral("Handler"), QStringLiteral("StopWork"), QStringLiteral("done"));
    EXPECT_TRUE(fresh.traceLog().lines().last().endsWith(QStringLiteral("\tHandler\tStopWork\tdone")));
}

TEST_F(InterfaceServicesTest, TraceLinesGoToTheFileWithTimeSourceAndValues)
{
    suite->Trace(QStringLiteral("Handler"), QStringLiteral("OnAction"), QStringLiteral("Action=F_ViewSum"));
    // The values are joined after time, source and name with tabs. A missing value leaves no
    // field, null is written as Null, and a tab inside a value becomes a space, so that every line
    // keeps one field per value.
    suite->Trace(QStringLiteral("Handler"), QStringLiteral("Reports"), Variant::missing(), Variant::null(), 3,
        QStringLiteral("zwei\tTeile"));
    const QStringList lines = suite->traceLog().lines();
    // Only the last two lines are checked, so anything written to the trace file before them does
    // not matter.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("2026-06-15 10:00:00\tHandler\tOnAction\tAction=F_ViewSum"));
    EXPECT_EQ(lines.last(), QStringLiteral("2026-06-15 10:00:00\tHandler\tReports\tNull\t3\tzwei Teile"));
    EXPECT_EQ(suite->traceLog().path(), folder.filePath(QStringLiteral("trace.log")));
    // Without a path of its own, the trace goes to tarvelo/trace.log under XDG_STATE_HOME.
    qputenv("XDG_STATE_HOME", "/var/tmp/state");
    EXPECT_EQ(suite::TraceLog::defaultPath(), QStringLiteral("/var/tmp/state/tarvelo/trace.log"));
}

TEST_F(InterfaceServicesTest, OptionsKeepTheirTypes)
{
    const auto options = suite->Options();
    // A key never set reads back as an empty value, not as an error.
    EXPECT_TRUE(options->Get(QStringLiteral("Options"), QStringLiteral("AlwaysShowEntryBalance")).isEmpty());
    // Each value must come back equal, kind included: 7 made with Variant::integer and 123456 as a
    // plain int must stay distinct. The text containing '>' checks that the separator of the
    // stored form, seen as Boolean>True further down, survives inside a value.
    const Variant values[] = {Variant(true), Variant::integer(7), Variant(123456), Variant(2.5),
        Variant(value::Currency::fromInvariantString(QStringLiteral("10.05"))),
        Variant(value::Date::fromYmd(2026, 3, 1)), Variant("Text>mit Zeichen")};
    for (const Variant& v : values) {
        options->Set(QStringLiteral("Options"), QStringLiteral("Key"), v);
        EXPECT_EQ(options->Get(QStringLiteral("Options"), QStringLiteral("Key")), v) << v;
    }
    // Null has no stored form and is refused with TypeMismatch, not stored as empty.
    EXPECT_EQ(errorOf([&] { options->Set(QStringLiteral("Options"), QStringLiteral("Key"), Variant::null()); }),
        value::err::TypeMismatch);
}

TEST_F(InterfaceServicesTest, PrintSettingsAndRecentFilesAreKeptInTheSettings)
{
    const auto print = suite->PrintSettings();
    // The defaults are portrait, the page-number footer and no pictures. Setting an empty text, as
    // below, clears a default rather than restoring it.
    EXPECT_FALSE(print->Landscape());
    EXPECT_EQ(print->LeftFooter(), QStringLiteral("Seite &P von &N"));
    EXPECT_EQ(print->CenterHeaderPicture(), QString());
    print->setLandscape(true);
    print->set(QStringLiteral("CenterHeader"), QStringLiteral("&A"));
    print->set(QStringLiteral("LeftFooter"), QString());
    EXPECT_TRUE(print->Landscape());
    EXPECT_EQ(print->CenterHeader(), QStringLiteral("&A"));
    EXPECT_EQ(print->LeftFooter(), QString());
    // Landscape set by name needs a Boolean text; "x" is refused with InvalidProcedureCall.
    EXPECT_EQ(errorOf([&] { print->set(QStringLiteral("Landscape"), QStringLiteral("x")); }),
        value::err::InvalidProcedureCall);
    // A text that would make its header longer than a saved workbook holds is refused, naming it.
    print->set(QStringLiteral("LeftHeader"), QString(200, u'L'));
    try {
        print->set(QStringLiteral("RightHeader"), QString(60, u'R'));
        ADD_FAILURE() << "a header of 268 characters was taken";
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), value::err::InvalidProcedureCall);
        EXPECT_EQ(e.description(), "Die Druckeinstellung RightHeader ist zu lang: die Kopfzeile hätte 268 Zeichen, eine "
                                   "Arbeitsmappe fasst höchstens 255. Kürzen Sie den Text.");
    }
    // A refused text leaves the setting as it was.
    EXPECT_EQ(print->RightHeader(), QString());
    print->set(QStringLiteral("RightHeader"), QString(45, u'R'));
    // A 300-character picture setting is not held to the 255-character header check.
    print->set(QStringLiteral("RightFooterPicture"), QString(300, u'p'));

    const auto recent = suite->RecentFiles();
    // 22 files overflow MaxCount, so the oldest drop off and the newest stands first. "/DATEN/Jahr
    // 5" then matches "/daten/Jahr 5" regardless of case, replacing it at the front in its new
    // spelling instead of adding a second entry.
    for (int i = 0; i < 22; ++i)
        recent->Add(QStringLiteral("/daten/Jahr %1.tdb5f").arg(i));
    recent->Add(QStringLiteral("/DATEN/Jahr 5.tdb5f"));
    const QStringList items = recent->Items();
    ASSERT_EQ(items.size(), suite::RecentFiles::MaxCount);
    EXPECT_EQ(items[0], QStringLiteral("/DATEN/Jahr 5.tdb5f"));
    EXPECT_EQ(items[1], QStringLiteral("/daten/Jahr 21.tdb5f"));
    EXPECT_EQ(items.count(QStringLiteral("/daten/Jahr 5.tdb5f")), 0);
    // Remove also matches regardless of case, so the lower-case name removes "/daten/Jahr
    // 21.tdb5f".
    recent->Remove(QStringLiteral("/daten/jahr 21.tdb5f"));
    EXPECT_EQ(recent->Count(), suite::RecentFiles::MaxCount - 1);
}

TEST_F(InterfaceServicesTest, TemplatesAreFoundByTheirKeyInTheFolder)
{
    QDir().mkpath(folder.filePath(QStringLiteral("templates")));
    QFile file(folder.filePath(QStringLiteral("templates/TFJournal.xltx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto templates = suite->Templates();
    // A key is found as key + ".xltx" in the templates folder under the fixture folder.
    EXPECT_EQ(templates->TemplatePath(QStringLiteral("TFJournal")),
        folder.filePath(QStringLiteral("templates/TFJournal.xltx")));
    // An unknown key, an empty key, a key with a path or an extension, and a key with a space all
    // yield an empty path instead of reaching another file.
    for (const char* key : {"TFSumView", "", "../templates/TFJournal", "TFJournal.xltx", "TF Journal"})
        EXPECT_EQ(templates->TemplatePath(QString::fromLatin1(key)), QString()) << key;
    // TARVELO_TEMPLATES overrides the default folder; without it, the default ends in /templates.
    qputenv("TARVELO_TEMPLATES", "/opt/tarvelo/vorlagen");
    EXPECT_EQ(suite::TemplateStore::defaultFolder(), QStringLiteral("/opt/tarvelo/vorlagen"));
    qunsetenv("TARVELO_TEMPLATES");
    EXPECT_TRUE(suite::TemplateStore::defaultFolder().endsWith(QStringLiteral("/templates")));
}

TEST_F(InterfaceServicesTest, FileQuestionsStartInTheDataFolderUntilAYearIsKnown)
{
    const QString data = folder.filePath(QStringLiteral("daten"));
    // The fourth argument is the data folder that the file questions start in.
    suite::SuiteInterface withData(
        {std::make_shared<suite::MemorySettingsStorage>(), folder.filePath(QStringLiteral("data.log")), QString(), data});
    withData.Start();
    ui.cancel(QStringLiteral("DatabaseOpen"));
    withData.DatabaseOpen();
    ui.answer(QStringLiteral("DatabaseNew"), {{QStringLiteral("Client"), QStringLiteral("Muster AG")}});
    ui.cancel(QStringLiteral("DatabaseNewFile"));
    withData.DatabaseNew();
    withData.DatabaseOpen(files[1]);
    ui.cancel(QStringLiteral("DatabaseOpen"));
    withData.DatabaseOpen();
    withData.Terminate();

    QStringList started;
    // Each scripted question records the folder it was shown with. The expected order is the
    // cancelled open (the data folder), the DatabaseNew question (no folder), and the new-file
    // question, proposing data/<client> <year>.tdb5f with the default year 2026. Once files[1] has
    // been opened, the last open starts in that file's folder.
    for (const suite::ScriptedCall& call : ui.calls())
        started << call.shown.value(QStringLiteral("Folder")).toString();
    EXPECT_EQ(started, (QStringList {data, QString(), data + QStringLiteral("/Muster AG 2026.tdb5f"),
                           QFileInfo(files[1]).absolutePath()}));
}

TEST_F(InterfaceServicesTest, ANewFinanceFileIsCreatedAndOpened)
{
    ui.answer(QStringLiteral("DatabaseNew"),
        {{QStringLiteral("Client"), QStringLiteral("Bergbahn Muster AG")}, {QStringLiteral("Year"), 2027}});
    // The path is answered without an extension; the file is created with .tdb5f added.
    ui.answer(QStringLiteral("DatabaseNewFile"),
        {{QStringLiteral("Path"), folder.filePath(QStringLiteral("Bergbahn 2027"))}});
    suite->DatabaseNew();
    const auto engine = suite->FinanceEngine();
    ASSERT_NE(engine->Database(), nullptr);
    EXPECT_EQ(engine->DatabaseName(), folder.filePath(QStringLiteral("Bergbahn 2027.tdb5f")));
    // The new year carries the answered client and begins on January 1 of the answered year. Its
    // account plan has account 1 and 1020 but not 0010, and its opening balances balance.
    EXPECT_EQ(engine->Client()->Name(), QStringLiteral("Bergbahn Muster AG"));
    EXPECT_EQ(engine->YearBegin(), value::Date::fromYmd(2027, 1, 1));
    EXPECT_EQ(engine->BusinessYears()->years().first().baseName, QStringLiteral("Bergbahn 2027"));
    EXPECT_NE(engine->Accounts()->Item(1), nullptr);
    EXPECT_NE(engine->Accounts()->Item("1020"), nullptr);
    EXPECT_EQ(engine->Accounts()->Item("0010"), nullptr);
    EXPECT_EQ(engine->OpeningBalanceDifference(), value::Currency());
    // The first question offered 2026 as the year before 2027 was answered.
    EXPECT_EQ(ui.calls().at(0).shown.value(QStringLiteral("Year")).toInt(), 2026);

    // An existing file is not overwritten; a cancelled question leaves nothing open.
    ui.answer(QStringLiteral("DatabaseNew"), {{QStringLiteral("Client"), QStringLiteral("Doppelt")}});
    ui.answer(QStringLiteral("DatabaseNewFile"), {{QStringLiteral("Path"), files[1]}});
    // files[1] already exists, so nothing is created. The engine is left with no database open,
    // the previously created one included, and the message box names the path.
    suite->DatabaseNew();
    EXPECT_EQ(engine->Database(), nullptr);
    EXPECT_TRUE(boxes.shown().last().request.text.startsWith(
        QStringLiteral("Die neue Buchhaltung konnte nicht angelegt werden:\r\n") + files[1]));
    suite->DatabaseOpen(files[1]);
    // The existing file still holds its own client, so it was not overwritten.
    EXPECT_EQ(engine->Client()->Name(), QStringLiteral("Alpenblick Treuhand AG"));
}

TEST_F(InterfaceServicesTest, ModuleObjectsAreJoinedAndTerminated)
{
    auto reporting = std::make_shared<suite::ReportingModule>();
    auto billing = std::make_shared<suite::BillingModule>();
    auto property = std::make_shared<suite::PropertyModule>();
    auto remitex = std::make_shared<suite::RemitexModule>();
    // The modules are chained: reporting and Remitex hold the interface, billing holds reporting,
    // and property holds billing.
    reporting->setInterface(suite);
    billing->setReporting(reporting);
    property->setBilling(billing);
    remitex->setInterface(suite);
    EXPECT_EQ(billing->Reporting(), reporting);
    EXPECT_FALSE(property->DatabaseIsOpen());
    EXPECT_EQ(reporting->Database(), nullptr);
    // Billing and property management work on the time-and-fee database.
    reporting->databaseOpen(files[0]);
    EXPECT_TRUE(property->DatabaseIsOpen());
    EXPECT_EQ(billing->Database(), reporting->Database());
    EXPECT_EQ(property->DatabaseName(), files[0]);
    EXPECT_EQ(property->Database()->Name(), files[0]);
    // The modules are terminated dependents first. Afterwards, each link is cleared and property
    // no longer reports an open database.
    for (suite::ModuleObject* module :
        std::initializer_list<suite::ModuleObject*> {remitex.get(), property.get(), billing.get(), reporting.get()})
        module->Terminate();
    EXPECT_FALSE(property->DatabaseIsOpen());
    EXPECT_EQ(property->Billing(), nullptr);
    EXPECT_EQ(reporting->Interface(), nullptr);
    EXPECT_EQ(remitex->Interface(), nullptr);
}

TEST_F(InterfaceServicesTest, ByDefaultTheSettingsLieInTheProgramSettingsArea)
{
    // Collects what the interface writes to the program settings area while this test runs.
    platform::ScopedMemorySettings area;
    // With no storage given, settings go to the program settings area under Tarvelo\Suite.
    suite::SuiteInterface own({nullptr, folder.filePath(QStringLiteral("own.log")), QString(), QString()});
    own.Start();
    own.Options()->Set(QStringLiteral("Options"), QStringLiteral("AlwaysShowEntryBalance"), true);
    own.RecentFiles()->Add(files[0]);
    // Removing a file that is not listed leaves the list unchanged, so only File01 is written.
    own.RecentFiles()->Remove(QStringLiteral("/nicht/vorhanden.tdb5f"));
    own.PrintSettings()->setLandscape(true);
    const QString application = QStringLiteral("Tarvelo\\Suite");
    EXPECT_EQ(area.read(application, QStringLiteral("Options"), QStringLiteral("AlwaysShowEntryBalance")),
        QStringLiteral("Boolean>True"));
    EXPECT_EQ(area.readSection(application, QStringLiteral("RecentFiles")),
        (QList<platform::SettingPair> {{QStringLiteral("File01"), files[0]}}));
    // A second interface on the same area reads back the option with its Boolean type and the
    // landscape setting.
    suite::SuiteInterface later({nullptr, folder.filePath(QStringLiteral("own.log")), QString(), QString()});
    later.Start();
    EXPECT_EQ(later.Options()->Get(QStringLiteral("Options"), QStringLiteral("AlwaysShowEntryBalance")), Variant(true));
    EXPECT_TRUE(later.PrintSettings()->Landscape());
    own.Terminate();
    later.Terminate();
}

} // namespace
