#pragma once
// The scene of the sheet-helper tests: a spreadsheet application with one workbook in core::goXLApp,
// a fake clock (sleeping advances it), a queued event pump, a latched key state and scripted message
// boxes; traces of HandlerTrace are recorded. The slots of the add-in are cleared after each test.

#include "core/Globals.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "support/ValueTesting.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace sheetstest {

// The lines HandlerTrace wrote: "Handler" and the values as text.
QList<QStringList>& traces();

struct SheetsFixture : ::testing::Test {
    platform::FakeClock clock;
    platform::QueuedEventPump pump;
    platform::LatchedKeyState keys;
    ui::ScopedScriptedMessageBox boxes;
    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Workbook> book = app->Workbooks().Add();

    SheetsFixture()
    {
        platform::setClock(&clock);
        platform::setEventPump(&pump);
        platform::setKeyState(&keys);
        core::goXLApp = app;
        core::gbEscAsked = false;
        traces().clear();
    }
    ~SheetsFixture() override
    {
        core::goXLApp.reset();
        core::goHandler = nullptr;
        core::goSuiteInterface.reset();
        core::goFinanceEngine.reset();
        core::goPopupMenu.reset();
        core::goReports.reset();
        core::goActiveView.reset();
        core::gbEscAsked = false;
        platform::setKeyState(nullptr);
        platform::setEventPump(nullptr);
        platform::setClock(nullptr);
    }

    std::shared_ptr<xl::Worksheet> sheet() const { return book->ActiveSheet(); }
};

} // namespace sheetstest
