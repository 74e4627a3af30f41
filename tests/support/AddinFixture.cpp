/*
 * Builds and dismantles the add-in's test world. SetUp installs the clock and event pump, copies
 * the demo years, registers factories for suite interfaces, launcher windows and popup menus,
 * wires the add-in and creates the spreadsheet application. TearDown kills the handler, checks
 * that every global slot is empty, then removes factories and platform hooks. The helpers drive
 * the handler through commands and sheet events and read back its traces and message boxes.
 * AddinFixture also starts a handler on the 2026 copy.
 */
#include "support/AddinFixture.h"

#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "core/SuiteFactory.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "launcher/AddInWiring.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SettingsStorage.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/interface/TraceLog.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"


namespace addintest {

void AddinEnvironment::SetUp()
{
    platform::setClock(&clock);
    platform::setEventPump(&pump);
    files = testsupport::copyDemo(demoFiles(), folder.path());
    suiteSettings = std::make_shared<suite::MemorySettingsStorage>();
    suiteSettings->write(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("String>Luca D'Angelo"));
    core::SuiteFactory factory;
    // The services are captured by value once here, so every interface the factory makes shares
    // the same settings object and trace path.
    factory.newInterface = [services = suiteServices()] { return std::make_shared<suite::SuiteInterface>(services); };
    core::setSuiteFactory(factory);
    launcher::WireAddIn();
    ui::setPopupMenuFactory([] { return std::make_shared<ui::ScriptedPopupMenu>(); });
    // Each window the factory makes replaces launcher, so tests see the most recent one; all of
    // them log to callLog.
    core::setLauncherWindowFactory([this](bool useNew) {
        launcher = std::make_shared<FakeLauncherWindow>(!useNew, &callLog);
        return launcher;
    });
    app = xl::Application::create();
    xl::installFileSupport(*app);
}

void AddinEnvironment::TearDown()
{
    // The handler is killed before it is dropped, because the checks below expect every global
    // slot to be cleared once it is gone.
    if (handler)
        handler->Kill();
    handler.reset();
    EXPECT_EQ(core::goHandler, nullptr);
    EXPECT_EQ(core::goOnAction, nullptr);
    EXPECT_EQ(core::goXLApp, nullptr);
    EXPECT_EQ(core::goConfig, nullptr);
    EXPECT_EQ(core::gfrmMain, nullptr);
    EXPECT_EQ(core::gfrmMainOld, nullptr);
    EXPECT_EQ(core::goSuiteInterface, nullptr);
    EXPECT_EQ(core::goReportingModule, nullptr);
    EXPECT_EQ(core::goBillingModule, nullptr);
    EXPECT_EQ(core::goPropertyModule, nullptr);
    EXPECT_EQ(core::goRemitexModule, nullptr);
    EXPECT_EQ(core::goFinanceEngine, nullptr);
    EXPECT_EQ(core::goReports, nullptr);
    EXPECT_EQ(core::goCallInterface, nullptr);
    EXPECT_EQ(core::goPopupMenu, nullptr);
    EXPECT_EQ(core::goActiveView, nullptr);
    // The factories and hooks are removed only after the checks, with the clock last.
    core::setLauncherWindowFactory({});
    core::setSuiteFactory({});
    ui::setPopupMenuFactory({});
    platform::setEventPump(nullptr);
    platform::setClock(nullptr);
}

std::shared_ptr<core::Handler> AddinEnvironment::makeHandler(const QString& database, bool start)
{
    handler.reset(); // destroying a handler clears goOnAction
    handler = std::make_shared<core::Handler>();
    // The subscriptions are kept in members, so they live as long as the fixture or until the next
    // makeHandler.
    m_menuRefresh = handler->events().MenuRefresh.subscribe(
        [this](QString& item) { hostEvents << QStringLiteral("MenuRefresh(") + item + QLatin1Char(')'); });
    m_quit = handler->events().Quit.subscribe([this] { hostEvents << QStringLiteral("Quit"); });
    handler->setXLAversion(QStringLiteral("5.2 Test"));
    handler->setXLApp(app);
    // With start false the handler is wired to the app but not started, so a test can start it
    // itself.
    if (start)
        handler->Start(database);
    return handler;
}

suite::SuiteInterface::Services AddinEnvironment::suiteServices() const
{
    return {suiteSettings, folder.filePath(QStringLiteral("trace.log")), xl::templateFolder(), QString()};
}

QString AddinEnvironment::yearFile(int year) const
{
    // value() yields an empty string for a year outside the demo range instead of failing.
    return files.value(year - suite::DemoDataGenerator::FirstYear);
}

void AddinEnvironment::command(const QString& name)
{
    handler->OnAction(name);
}

std::shared_ptr<ui::ScriptedPopupMenu> AddinEnvironment::popup() const
{
    return std::dynamic_pointer_cast<ui::ScriptedPopupMenu>(core::goPopupMenu);
}

std::shared_ptr<xl::Worksheet> AddinEnvironment::activeSheet() const
{
    return app->ActiveSheet();
}

QStringList AddinEnvironment::handlerTraces() const
{
    QStringList lines;
    // Reads the same trace.log path that suiteServices hands to the interfaces.
    const suite::TraceLog log(folder.filePath(QStringLiteral("trace.log")));
    for (const QString& line : log.lines()) {
        // A line is tab-separated: time, source, then fields. For example "t\tHandler\tA\tB"
        // becomes "A|B", and lines from other sources are dropped.
        QStringList fields = line.split(QLatin1Char('\t'));
        fields.removeFirst(); // the time
        if (fields.value(0) == QLatin1String("Handler")) {
            fields.removeFirst();
            lines << fields.join(QLatin1Char('|'));
        }
    }
    return lines;
}

bool AddinEnvironment::doubleClick(const std::shared_ptr<xl::Worksheet>& sheet, int row)
{
    sheet->Activate();
    // The cell is selected before the event is raised, as the host does; column 5 is E.
    sheet->Cells(row, 5).Select();
    return sheet->raiseBeforeDoubleClick(sheet->Cells(row, 5));
}

bool AddinEnvironment::rightClick(const std::shared_ptr<xl::Worksheet>& sheet, int row, const QString& key)
{
    sheet->Activate();
    sheet->Cells(row, 5).Select();
    // The key is queued before the event is raised, because the menu shown while the event is
    // handled reads it then.
    popup()->enqueueKey(key);
    return sheet->raiseBeforeRightClick(sheet->Cells(row, 5));
}

QStringList AddinEnvironment::shownBoxes() const
{
    QStringList shown;
    for (const auto& box : boxes.shown())
        shown << box.request.title + QLatin1Char('|') + box.request.text;
    return shown;
}

void AddinEnvironment::executeSql(const QString& file, const QString& sql)
{
    jet::DBEngine engine;
    // Uses an engine and connection of its own, closed afterwards, apart from the add-in's.
    const auto database = engine.OpenDatabase(file);
    database->Execute(sql);
    database->Close();
}

void AddinFixture::SetUp()
{
    AddinEnvironment::SetUp();
    // A failed start or an unopened finance year stops the test here, in SetUp.
    makeHandler(yearFile(2026));
    ASSERT_TRUE(handler->Initiated());
    ASSERT_TRUE(handler->DatabaseIsOpenFinance());
}

std::shared_ptr<suite::FinanceEngine> AddinFixture::engine() const
{
    return core::goFinanceEngine;
}

} // namespace addintest
