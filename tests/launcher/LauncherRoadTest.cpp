// The launcher windows on the add-in's own core: Handler.Start shows the launcher window, which
// hands over to the spreadsheet once a demo year is open; UseOld selects the older window; closing
// the window shuts the add-in down.

#include "core/Globals.h"
#include "core/SuiteFactory.h"
#include "launcher/LauncherTest.h"
#include "launcher/LauncherWindows.h"
#include "launcher/frmTLX5h.h"
#include "launcher/frmTLX5h1.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/TestFiles.h"
#include "ui/QtProgressWindow.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>

namespace {

const QString App = QStringLiteral("Tarvelo\\TLX5");

} // namespace

class LauncherRoad : public addintest::AddinEnvironment {
protected:
    void SetUp() override
    {
        AddinEnvironment::SetUp();
        launcher::InstallLauncherWindows();
    }
    void TearDown() override
    {
        AddinEnvironment::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    launcher::frmTLX5h1& window() { return dynamic_cast<launcher::frmTLX5h1&>(*core::gfrmMain); }
    QPushButton* button(const QString& name) { return window().findChild<QPushButton*>(name); }
    // The suite folder holds the years, the module databases and the settings that name them: the
    // module files, time-and-fee first.
    QStringList useSuiteFolder()
    {
        const QStringList modules = testsupport::copyDemoModules(addintest::demoFiles(), folder.path());
        core::SuiteFactory factory;
        factory.newInterface = [services = suiteServices(), dataFolder = folder.path()]() mutable {
            services.dataFolder = dataFolder;
            return std::make_shared<suite::SuiteInterface>(services);
        };
        core::setSuiteFactory(factory);
        return modules;
    }
};

TEST_F(LauncherRoad, StartShowsTheLauncherWhichHandsOverOnceADemoYearIsOpen)
{
    registrySettings.save(App, "Interface\\RecentFiles", "Item001", "String>< >" + yearFile(2026));
    makeHandler(QString());
    ASSERT_NE(core::gfrmMain, nullptr);
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(app->Visible());

    button("btnRecent0")->click();

    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2026));
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(app->Visible());
    EXPECT_EQ(app->Workbooks().Count(), 1); // a tagged workbook for the hand-over
    EXPECT_TRUE(hostEvents.contains("MenuRefresh(*)"));
}

TEST_F(LauncherRoad, TheBusinessYearCommandOpensTheChosenYear)
{
    makeHandler(yearFile(2026));
    EXPECT_TRUE(window().isVisible()); // Start ends with the launcher shown
    hostEvents.clear();
    launchertest::whenModal([](QWidget* chooser) {
        auto* list = chooser->findChild<QTreeWidget*>("ListView1");
        list->setCurrentItem(list->topLevelItem(1));
        launchertest::click(chooser, "btnQuit");
    });
    command("F_DatabaseOpenYear");
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2025));
    EXPECT_TRUE(hostEvents.contains("MenuRefresh(*)"));
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(app->Visible());
}

TEST_F(LauncherRoad, UseOldSelectsTheOlderWindow)
{
    registrySettings.save(App, "Interface\\Config", "UseOld", "Boolean>True");
    makeHandler(QString());
    EXPECT_EQ(core::gfrmMain, nullptr);
    auto* older = dynamic_cast<launcher::frmTLX5h*>(core::gfrmMainOld.get());
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->windowTitle(), "Tarvelo Suite"); // Init ran
    EXPECT_TRUE(older->isVisible());
    EXPECT_EQ(registrySettings.read(App, "Interface\\Config", "UseNew"), "Boolean>False");
}

TEST_F(LauncherRoad, ClosingTheWindowShutsTheAddinDown)
{
    makeHandler(QString());
    window().close();
    EXPECT_TRUE(hostEvents.contains("Quit"));
    EXPECT_EQ(core::goHandler, nullptr);
    EXPECT_EQ(core::gfrmMain, nullptr);
}

TEST_F(LauncherRoad, OpeningAYearOpensTheModuleDatabasesTheSuiteFolderNames)
{
    const QStringList modules = useSuiteFolder();
    registrySettings.save(App, "Interface\\RecentFiles", "Item001", "String>< >" + yearFile(2026));
    makeHandler(QString());
    command("R_PersonsView");
    EXPECT_TRUE(boxes.shown().isEmpty()); // refused silently: no year, no module database
    EXPECT_FALSE(handler->DatabaseIsOpenReporting());

    button("btnRecent0")->click();

    EXPECT_EQ(core::goReportingModule->DatabaseName(), modules[0]);
    EXPECT_EQ(core::goRemitexModule->DatabaseName(), modules[1]);
    EXPECT_TRUE(handler->DatabaseIsOpenReporting());
    EXPECT_TRUE(handler->DatabaseIsOpenRemitex());
    EXPECT_TRUE(handler->DatabaseIsOpenLiegen()); // the rent table lies in the time-and-fee database
    EXPECT_TRUE(hostEvents.contains("MenuRefresh(*)"));
    EXPECT_TRUE(handlerTraces().contains("Launcher|ModuleDatabasesOpen|Reporting=" + modules[0]))
        << handlerTraces().join('\n').toStdString();

    // The guard passes: the command writes its sheet.
    command("B_SetsView");
    EXPECT_TRUE(boxes.shown().isEmpty()) << shownBoxes().join('\n').toStdString();
    EXPECT_EQ(core::goXLApp->ActiveSheet()->Name(), "BESR Einstellungen");

    // Another year keeps the module databases open.
    core::goRemitexModule->DatabaseClose();
    command("F_DatabaseOpenPrevious");
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2025));
    EXPECT_EQ(core::goReportingModule->DatabaseName(), modules[0]);
    EXPECT_EQ(core::goRemitexModule->DatabaseName(), modules[1]); // reopened as the settings name it
}

// "Schliessen" and "Beenden" of either window leave no year in the status bar that is not open.
TEST_F(LauncherRoad, ClosingOrQuittingTakesTheYearOutOfTheStatusBar)
{
    const struct {
        bool older;
        const char* button;
        bool ends;
    } cases[] = {{false, "btnClose", false}, {false, "btnQuit", true}, {true, "btnClose", false}, {true, "btnExit", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.older ? "older window, " : "window, ") + c.button);
        registrySettings.save(App, "Interface\\Config", "UseOld", c.older ? "Boolean>True" : "Boolean>False");
        makeHandler(yearFile(2026));
        ASSERT_TRUE(app->StatusBar().stringValue().startsWith("2026-")) << app->StatusBar().stringValue().toStdString();
        auto* window = dynamic_cast<QWidget*>(core::LauncherInUse().get());
        ASSERT_NE(window, nullptr);
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(handler->Initiated(), !c.ends);
        EXPECT_EQ(app->StatusBar(), value::Variant(false));
        handler->Kill();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// While the indexes of a module file are made, the window that shows says so: a progress window
// over the launcher window while that shows (the spreadsheet is hidden, its status bar unseen), the
// spreadsheet's status bar once the spreadsheet shows.
TEST_F(LauncherRoad, WhileTheIndexesOfAModuleFileAreMadeTheWindowThatShowsSaysSo)
{
    const QStringList modules = useSuiteFolder();
    registrySettings.save(App, "Interface\\RecentFiles", "Item001", "String>< >" + yearFile(2026));
    suite::SqliteDb(modules[0]).exec("DROP INDEX BesrDataUpgradedInvoice");
    const QString told = "Indizes der Datei \"" + modules[0] + "\" werden erstellt...";
    ui::QtProgressWindow progress;
    ui::setProgressWindow(&progress);
    // What shows while events are processed: the status bar of a spreadsheet that shows, and each
    // progress window with the window it stands over.
    struct ShownRecorder : platform::EventPump {
        platform::EventPump* queued = nullptr;
        std::shared_ptr<xl::Application> app;
        QStringList seen;
        void processEvents() override
        {
            if (app->Visible())
                seen << "Statusleiste: " + value::CStr(app->StatusBar());
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget* window : windows) {
                if (window->objectName() != ui::QtProgressWindow::ObjectName || !window->isVisible())
                    continue;
                QString over = "(keinem)";
                for (QWidget* owner : windows)
                    if (owner->windowHandle() && owner->windowHandle() == window->windowHandle()->transientParent())
                        over = owner->objectName() + (owner->isVisible() ? "" : " (verborgen)");
                seen << "Fenster über " + over + ": " + window->windowTitle() + ": "
                        + window->findChild<QLabel*>()->text();
            }
            queued->processEvents();
        }
    } recorder;
    recorder.queued = &pump;
    const struct Restored {
        ~Restored()
        {
            platform::setEventPump(nullptr);
            ui::setProgressWindow(nullptr);
        }
    } restored;
    makeHandler(QString());
    recorder.app = app;
    platform::setEventPump(&recorder);
    ASSERT_FALSE(app->Visible());

    button("btnRecent0")->click();

    ASSERT_EQ(core::goReportingModule->DatabaseName(), modules[0]);
    EXPECT_TRUE(recorder.seen.contains("Fenster über frmTLX5h1: Reporting: " + told))
        << recorder.seen.join('\n').toStdString();
    EXPECT_FALSE(recorder.seen.contains("Statusleiste: " + told));
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
        [](QWidget* w) { return w->objectName() == ui::QtProgressWindow::ObjectName; }));

    // From the spreadsheet.
    ASSERT_TRUE(app->Visible());
    core::goReportingModule->DatabaseClose();
    suite::SqliteDb(modules[0]).exec("DROP INDEX BesrDataUpgradedInvoice");
    recorder.seen.clear();
    command("F_DatabaseOpenPrevious");
    ASSERT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2025));
    ASSERT_EQ(core::goReportingModule->DatabaseName(), modules[0]);
    EXPECT_TRUE(recorder.seen.contains("Statusleiste: " + told)) << recorder.seen.join('\n').toStdString();
    EXPECT_TRUE(recorder.seen.filter("Fenster über").isEmpty()) << recorder.seen.join('\n').toStdString();
}
