#pragma once
// The launcher windows under test: a started suite interface over private copies of the demo years
// (2025 closed, 2026 open), the module objects in the core's slots, settings in memory, scripted
// dialogs, message boxes and popup menus, recorded program starts, and a stand-in for the core's
// calls that records them (FinanceDatabaseOpen reopens the previous file after a failed open, as
// the core does; HandlerKill unloads the window in use, as Handler.Kill does).

#include "launcher/LauncherCore.h"
#include "platform/Clock.h"
#include "platform/ProgramStarter.h"
#include "platform/SettingsStore.h"
#include "support/AddinFixture.h"
#include "suite/dialogs/ScriptedSuiteUi.h"
#include "ui/PopupMenu.h"
#include "ui/ScriptedMessageBox.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QWidget;

namespace launchertest {

// Runs `answer` on the next modal dialog that opens (from the event loop of its exec).
void whenModal(std::function<void(QWidget*)> answer);
// Clicks the button of that object name inside the widget; it must be there and enabled.
void click(QWidget* parent, const QString& name);

class RecordingCore : public launcher::LauncherCore {
public:
    void FinanceDatabaseOpen(const value::Variant& path, bool noRecentFiles) override;
    void FinanceDatabaseNew() override;
    void FinanceDatabaseClose() override;
    void MainFormHide() override;
    void HandlerKill() override;

    // "Open <path or (ask)> <noRecentFiles>", "New", "Close", "MainFormHide", "Kill".
    QStringList calls;
    int count(const QString& call) const { return int(calls.count(call)); }

private:
    bool m_killed = false;
};

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo year's full path (2025 or 2026).
    QString yearFile(int year) const;
    // Opens the demo year straight through the suite, as if the add-in had opened it.
    void openYear(int year);

    QTemporaryDir folder;
    QStringList files;
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 6, 15, 10, 0, 0)};
    platform::ScopedMemorySettings settings;
    platform::ScopedRecordingProgramStarter programs;
    ui::ScopedScriptedMessageBox boxes;
    suite::ScopedScriptedSuiteUi suiteUi;
    std::shared_ptr<ui::ScriptedPopupMenu> popup = std::make_shared<ui::ScriptedPopupMenu>();
    RecordingCore core;
};

} // namespace launchertest
