#pragma once
// A started suite interface over private copies of the demo files, with scripted dialogs and
// message boxes, a pinned clock and settings of its own (the user is "Luca D'Angelo").

#include "platform/Clock.h"
#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/interface/SuiteInterface.h"
#include "support/DemoFiles.h"
#include "ui/ScriptedMessageBox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace suitetest {

// Bookings drawn per demo year in the suite's tests.
inline constexpr int DemoBookings = 300;

inline const suite::DemoDataResult& demoFiles()
{
    return testsupport::demoFiles(DemoBookings);
}

class SuiteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the demo year (2025 or 2026) through the interface and returns the engine.
    std::shared_ptr<suite::FinanceEngine> openYear(int year);

    QTemporaryDir folder;
    QStringList files;
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 6, 15, 10, 0, 0)};
    ui::ScopedScriptedMessageBox boxes;
    suite::ScopedScriptedSuiteUi ui;
    std::shared_ptr<suite::SuiteInterface> suite;
};

} // namespace suitetest
