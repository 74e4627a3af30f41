// Shut-down: the order of StopWork, Kill once, Tini alone, and the suite's tagged workbooks.

#include "core/Globals.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "core/SuiteFactory.h"
#include "foundation/WorkbookTags.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"

using namespace addintest;

namespace {

// Suite objects that write what is done to them into the call log.
struct RecordingEngine : suite::FinanceEngine {
    explicit RecordingEngine(QStringList& log)
        : log(log)
    {
    }
    // The call is logged before the base Terminate runs, so the log shows where the engine stops
    // relative to the suite and the modules.
    void Terminate() override
    {
        log << "Engine.Terminate";
        FinanceEngine::Terminate();
    }
    QStringList& log;
};

struct RecordingSuite : suite::SuiteInterface {
    RecordingSuite(Services services, QStringList& log)
        : SuiteInterface(services)
        , log(log)
        , engine(std::make_shared<RecordingEngine>(log))
    {
    }
    std::shared_ptr<suite::FinanceEngine> FinanceEngine() const override { return engine; }
    // The base open is bypassed, and the recording engine is opened directly with the path as a
    // string.
    void DatabaseOpen(const value::Variant& path, const value::Variant&) override { engine->open(value::CStr(path)); }
    void DatabaseClose() override
    {
        log << "Suite.DatabaseClose";
        engine->close();
    }
    void Terminate() override
    {
        log << "Suite.Terminate";
        SuiteInterface::Terminate();
    }
    void Trace(const value::Variant& source, const value::Variant& v1, const value::Variant& v2,
        const value::Variant& v3, const value::Variant& v4, const value::Variant& v5, const value::Variant& v6,
        const value::Variant& v7, const value::Variant& v8, const value::Variant& v9) override
    {
        // Only StopWork traces are logged, with v2 as their phase (started or done), and every
        // trace is still passed on to the base.
        if (value::CStr(v1) == QLatin1String("StopWork"))
            log << "Trace StopWork " + value::CStr(v2);
        SuiteInterface::Trace(source, v1, v2, v3, v4, v5, v6, v7, v8, v9);
    }
    QStringList& log;
    std::shared_ptr<RecordingEngine> engine;
};

// Wraps any module type, logging name.Terminate before delegating, so one template records all
// four modules.
template <typename Module> struct Recording : Module {
    Recording(QString name, QStringList& log)
        : name(std::move(name))
        , log(log)
    {
    }
    void Terminate() override
    {
        log << name + ".Terminate";
        Module::Terminate();
    }
    QString name;
    QStringList& log;
};

struct RecordingPopup : ui::ScriptedPopupMenu {
    explicit RecordingPopup(QStringList& log)
        : log(log)
    {
    }
    // The popup logs only in its destructor, so Popup.Release marks the point where its last owner
    // lets go of it.
    ~RecordingPopup() override { log << "Popup.Release"; }
    QStringList& log;
};

struct RecordingView : core::ReportView {
    explicit RecordingView(QStringList& log)
        : log(log)
    {
    }
    ~RecordingView() override { log << "View.Release"; }
    // Populate does nothing, so this view never has a sheet; it exists only to log when the
    // registry releases it.
    void Populate() override { }
    void Sheet_BeforeRightClick(const xl::Range&, bool&) override { }
    QStringList& log;
};

class ShutDownTest : public AddinEnvironment {
protected:
    void SetUp() override
    {
        AddinEnvironment::SetUp();
        core::SuiteFactory factory;
        // The factories are installed before makeHandler so that the handler builds the recording
        // objects in place of the real ones.
        factory.newInterface = [this] { return std::make_shared<RecordingSuite>(suiteServices(), callLog); };
        factory.newReporting
            = [this] { return std::make_shared<Recording<suite::ReportingModule>>("Reporting", callLog); };
        factory.newBilling = [this] { return std::make_shared<Recording<suite::BillingModule>>("Billing", callLog); };
        factory.newProperty
            = [this] { return std::make_shared<Recording<suite::PropertyModule>>("Property", callLog); };
        factory.newRemitex = [this] { return std::make_shared<Recording<suite::RemitexModule>>("Remitex", callLog); };
        core::setSuiteFactory(factory);
        ui::setPopupMenuFactory([this] { return std::make_shared<RecordingPopup>(callLog); });
        makeHandler(yearFile(2026));
        ASSERT_TRUE(handler->DatabaseIsOpenFinance());
        // The view is added after the handler is made, and both logs are then cleared so that each
        // test sees only what shut-down does.
        core::goReports->Add(std::make_shared<RecordingView>(callLog));
        callLog.clear();
        hostEvents.clear();
    }
};

TEST_F(ShutDownTest, KillReleasesEverythingInItsOrderOnce)
{
    // Workbook 1 is the add-in's own workbook, which carries the tag.
    const auto tagged = app->Workbooks().Item(1);
    ASSERT_TRUE(foundation::IsMarkedWorkbook(tagged));
    tagged->setSaved(false);

    handler->Kill();
    // The second Kill must add nothing: the expected log has each entry once and the host hears
    // Quit once.
    handler->Kill();

    // The launcher unloads first; StopWork then releases the popup, closes the database,
    // terminates the modules (with the view released between Property and Billing) and reports
    // done; the suite and then its engine terminate last.
    EXPECT_EQ(callLog,
        QStringList({"Launcher.Unload", "Trace StopWork started", "Popup.Release", "Suite.DatabaseClose",
            "Remitex.Terminate", "Property.Terminate", "View.Release", "Billing.Terminate", "Reporting.Terminate",
            "Trace StopWork done", "Suite.Terminate", "Engine.Terminate"}));
    EXPECT_EQ(hostEvents, QStringList({"Quit"}));
    EXPECT_FALSE(handler->Initiated());
    // It stays open: its changes are left for the host to ask about.
    EXPECT_FALSE(tagged->Saved());
    EXPECT_TRUE(tagged->isOpen());
    EXPECT_EQ(handler->Interface(), nullptr);
    // The spreadsheet's events no longer reach the handler.
    app->Workbooks().Add();
    EXPECT_FALSE(handlerTraces().last().startsWith("NewWorkbook"));
}

TEST_F(ShutDownTest, TiniAloneStopsTheSuiteWithoutQuitAndReleasesTheTaggedWorkbooks)
{
    const auto tagged = app->Workbooks().Item(1);
    tagged->setSaved(false);

    // Tini alone stops the suite and clears goConfig, but it leaves the launcher loaded and sends
    // no Quit.
    handler->Tini();

    EXPECT_FALSE(handler->Initiated());
    EXPECT_TRUE(hostEvents.isEmpty());
    EXPECT_FALSE(callLog.contains("Launcher.Unload"));
    EXPECT_EQ(callLog.count("Trace StopWork started"), 1);
    EXPECT_FALSE(tagged->Saved());
    EXPECT_EQ(core::goConfig, nullptr);
    // Kill afterwards still runs once: the launcher goes and the host hears Quit.
    handler->Kill();
    EXPECT_EQ(hostEvents, QStringList({"Quit"}));
    EXPECT_EQ(callLog.count("Trace StopWork started"), 1);
}

// Only the workbook the add-in made ends it; a workbook with the tag from its file (one saved from
// the add-in's workbook in an earlier run) is closed like any other.
TEST_F(ShutDownTest, ClosingTheAddInsOwnWorkbookKillsOnceAndLeavesItSaved)
{
    const auto plain = app->Workbooks().Add();
    // Closing an untagged workbook is only traced, with TLX5_TAG=False, and the handler stays
    // initiated.
    plain->Close();
    EXPECT_TRUE(handler->Initiated());
    EXPECT_EQ(handlerTraces().last(), "WorkbookBeforeClose|" + plain->Name() + "|TLX5_TAG=False");
    const auto fromFile = app->Workbooks().Add();
    // A workbook tagged afterwards is traced with TLX5_TAG=True but closes like any other: the
    // handler stays up and the workbook stays unsaved.
    foundation::MarkWorkbook(fromFile, true);
    fromFile->setSaved(false);
    fromFile->Close();
    EXPECT_TRUE(handler->Initiated());
    EXPECT_TRUE(hostEvents.isEmpty());
    EXPECT_FALSE(fromFile->Saved());
    EXPECT_EQ(handlerTraces().last(), "WorkbookBeforeClose|" + fromFile->Name() + "|TLX5_TAG=True");

    const auto tagged = app->Workbooks().Item(1);
    tagged->setSaved(false);
    // Closing the add-in's own workbook runs Kill exactly once, quits the host and leaves the
    // workbook marked saved.
    tagged->Close();

    EXPECT_FALSE(handler->Initiated());
    EXPECT_EQ(hostEvents, QStringList({"Quit"}));
    EXPECT_TRUE(tagged->Saved());
    EXPECT_EQ(callLog.count("Launcher.Unload"), 1);
    EXPECT_EQ(callLog.count("Trace StopWork started"), 1);
}

TEST_F(ShutDownTest, ShutDownWithAnUnbalancedOpeningBalanceAsksBeforeAnythingIsReleased)
{
    // Adds 10 to the opening balance of the lowest-ID class 1 account that is not a sum account,
    // so the opening balance is off by 10.
    executeSql(yearFile(2026),
        QStringLiteral("UPDATE Accounts SET OpeningBalance = OpeningBalance + 10 WHERE ID = "
                       "(SELECT MIN(ID) FROM Accounts WHERE Class = 1 AND IsSum = 0)"));
    // No is queued as the answer; exactly one box appears, naming the difference of 10.
    boxes.enqueue(ui::Answer::No);
    handler->Kill();

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).request.text.startsWith(
        "Eine Differenz wurde in der Eröffnungsbilanz festgestellt (10). \r\n"));
    // The start of the release order is the same as in a normal Kill.
    EXPECT_EQ(callLog.mid(0, 4),
        QStringList({"Launcher.Unload", "Trace StopWork started", "Popup.Release", "Suite.DatabaseClose"}));
}

} // namespace
