#pragma once
// The scene of the sheet-helper tests: a spreadsheet application with one workbook in core::goXLApp,
// a fake clock (sleeping advances it), a queued event pump, a latched key state, scripted message
// boxes, and in core::goSuiteInterface a suite interface (not started) that records its trace lines.
// The slots of the add-in are cleared after each test.

#include "core/Globals.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "suite/interface/SettingsStorage.h"
#include "suite/interface/SuiteInterface.h"
#include "support/ValueTesting.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sheetstest {

// A suite interface whose trace lines (the source and the values given, as text) are kept.
class RecordingSuite : public suite::SuiteInterface {
public:
    using SuiteInterface::SuiteInterface;
    QList<QStringList> lines;

    void Trace(const value::Variant& source, const value::Variant& v1, const value::Variant& v2,
        const value::Variant& v3, const value::Variant& v4, const value::Variant& v5, const value::Variant& v6,
        const value::Variant& v7, const value::Variant& v8, const value::Variant& v9) override
    {
        QStringList line {value::CStr(source)};
        for (const value::Variant* v : {&v1, &v2, &v3, &v4, &v5, &v6, &v7, &v8, &v9})
            if (!v->isMissing())
                line << value::CStr(*v);
        lines.append(line);
    }
};

struct SheetsFixture : ::testing::Test {
    platform::FakeClock clock;
    platform::QueuedEventPump pump;
    platform::LatchedKeyState keys;
    ui::ScopedScriptedMessageBox boxes;
    QTemporaryDir folder;
    // The suite's settings, as the settings file holds them.
    std::shared_ptr<suite::MemorySettingsStorage> settingsStorage = std::make_shared<suite::MemorySettingsStorage>();
    std::shared_ptr<RecordingSuite> suite = std::make_shared<RecordingSuite>(suite::SuiteInterface::Services {
        settingsStorage, folder.filePath("trace.log"), xl::templateFolder(), QString()});
    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Workbook> book = app->Workbooks().Add();

    SheetsFixture()
    {
        platform::setClock(&clock);
        platform::setEventPump(&pump);
        platform::setKeyState(&keys);
        core::goXLApp = app;
        core::goSuiteInterface = suite;
        core::gbEscAsked = false;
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
    // The trace lines written since the test began.
    QList<QStringList>& traces() { return suite->lines; }
};

} // namespace sheetstest
