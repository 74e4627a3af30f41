#pragma once
// The add-in on its fakes, for the scenario tests of the core and the views: a spreadsheet
// application with the template files, the suite with scripted dialogs over private copies of the
// demo years, a fake launcher window, the scripted popup menu and message boxes, a queued event
// pump (host events delivered while the add-in pumps), a pinned clock and settings in memory.
//
// AddinEnvironment installs all of it; AddinFixture also starts a Handler on the demo year 2026.
// Teardown kills the handler and checks that no add-in-wide slot is left set.

#include "core/Handler.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/SettingsStore.h"
#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/interface/SettingsStorage.h"
#include "suite/interface/SuiteInterface.h"
#include "support/DemoFiles.h"
#include "support/FakeLauncherWindow.h"
// Every file of a test program must see the same printer of QString, else the program links whichever
// one a file instantiated first: here, so that each add-in test prints QStrings as text.
#include "support/ValueTesting.h"
#include "ui/PopupMenu.h"
#include "ui/ScriptedMessageBox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace suite {
class FinanceEngine;
} // namespace suite
namespace xl {
class Application;
class Worksheet;
} // namespace xl

namespace addintest {

// Bookings drawn per demo year in these tests.
inline constexpr int DemoBookings = 40;

// The demo files of these tests: oldest year first.
inline const suite::DemoDataResult& demoFiles()
{
    return testsupport::demoFiles(DemoBookings);
}

class AddinEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The services of the fixture's suite interfaces: settings in memory, the trace in the test's
    // folder, the templates of the build.
    suite::SuiteInterface::Services suiteServices() const;
    // A handler on the fakes with XLApp set; Start(database) when start is True.
    std::shared_ptr<core::Handler> makeHandler(const QString& database, bool start = true);
    // The private copy of a demo year's file (2025 or 2026).
    QString yearFile(int year) const;
    // Sends a command through the handler.
    void command(const QString& name);
    // The popup menu the add-in holds now (scripted).
    std::shared_ptr<ui::ScriptedPopupMenu> popup() const;
    std::shared_ptr<xl::Worksheet> activeSheet() const;
    // Double-click and right-click on column E of a sheet row, as the host delivers them (the sheet
    // active, the cell selected first; the right-click's menu answers with the key, none for ""); the
    // events' Cancel.
    bool doubleClick(const std::shared_ptr<xl::Worksheet>& sheet, int row);
    bool rightClick(const std::shared_ptr<xl::Worksheet>& sheet, int row, const QString& key = {});
    // The lines the add-in traced ("Handler" lines of the suite's trace), their fields joined by "|"
    // without the time.
    QStringList handlerTraces() const;
    // The boxes shown, as "title|text".
    QStringList shownBoxes() const;
    // Changes a database file through a connection of its own (the add-in only reads).
    static void executeSql(const QString& file, const QString& sql);

    QTemporaryDir folder;
    QStringList files;
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 6, 15, 10, 0, 0)};
    platform::QueuedEventPump pump;
    platform::ScopedMemorySettings registrySettings;
    ui::ScopedScriptedMessageBox boxes;
    suite::ScopedScriptedSuiteUi suiteUi;
    std::shared_ptr<suite::MemorySettingsStorage> suiteSettings;
    QStringList callLog; // the launcher's calls, and whatever a test records beside them
    std::shared_ptr<FakeLauncherWindow> launcher;
    std::shared_ptr<xl::Application> app;
    std::shared_ptr<core::Handler> handler;
    // Events the handler raised to the host: "MenuRefresh(Item)", "Quit".
    QStringList hostEvents;

private:
    xl::Subscription m_menuRefresh;
    xl::Subscription m_quit;
};

class AddinFixture : public AddinEnvironment {
protected:
    void SetUp() override;

    std::shared_ptr<suite::FinanceEngine> engine() const;
};

} // namespace addintest
