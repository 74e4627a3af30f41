// Start-up in its two stages, its failure path, and the Handler's own start and its guards.

#include "core/CallInterface.h"
#include "core/Globals.h"
#include "core/SuiteFactory.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "support/AddinFixture.h"
#include "support/ValueTesting.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Workbooks.h"

using namespace addintest;

namespace {

// Joins the lines of the versions text and of the failure box, in the form the handler writes
// them.
const QString CRLF = QStringLiteral("\r\n");

// Fixture over the add-in environment; recordCreations replaces the suite factory so a test can
// see the order in which the start-up asks for the suite objects, and can make one of those
// requests fail.
class StartUpTest : public AddinEnvironment {
protected:
    // The makers of the suite objects record their order; failAt names the one that fails.
    void recordCreations(const QString& failAt = {})
    {
        // Fetched once, before any maker runs, so the interface object built below gets the
        // environment's services.
        const auto services = suiteServices();
        // Logs before it throws, so a request that fails still shows up as the last entry in
        // callLog.
        const auto made = [this, failAt](const QString& name) {
            callLog << QStringLiteral("New ") + name;
            if (name == failAt)
                throw value::Error(429, QStringLiteral("Objekterstellung durch ActiveX-Komponente nicht möglich"));
        };
        // Each maker returns an object that was built when recordCreations ran. The log therefore
        // records the order of the factory calls, not the order of construction, and every call to
        // one maker returns the same shared pointer.
        const auto maker = [made]<typename T>(const QString& name, std::shared_ptr<T> object) {
            return [made, name, object] {
                made(name);
                return object;
            };
        };
        core::SuiteFactory factory;
        factory.newInterface = maker("Interface", std::make_shared<suite::SuiteInterface>(services));
        factory.newReporting = maker("Reporting", std::make_shared<suite::ReportingModule>());
        factory.newBilling = maker("Billing", std::make_shared<suite::BillingModule>());
        factory.newProperty = maker("Liegen", std::make_shared<suite::PropertyModule>());
        factory.newRemitex = maker("Remitex", std::make_shared<suite::RemitexModule>());
        // Installed before makeHandler in each test that uses it, so the start-up sees these
        // makers.
        core::setSuiteFactory(factory);
    }
};

TEST_F(StartUpTest, StartsTheSuiteObjectsInTheirOrderJoinedAndShowsTheLauncher)
{
    recordCreations();
    // An empty database path, so the handler starts without opening a database.
    makeHandler(QString());

    ASSERT_TRUE(handler->Initiated());
    // The five creations come in a fixed order, and the launcher is shown only after all of them.
    EXPECT_EQ(callLog,
        QStringList(
            {"New Interface", "New Reporting", "New Billing", "New Liegen", "New Remitex", "Launcher.ShowIt(False)"}));
    // Each global points at the object the handler holds or at the one made before it. The modules
    // therefore share one interface, one reporting and one billing object.
    EXPECT_EQ(handler->Interface(), core::goSuiteInterface);
    EXPECT_EQ(core::goSuiteInterface->ExcelApp(), app);
    EXPECT_EQ(core::goReportingModule->Interface(), core::goSuiteInterface);
    EXPECT_EQ(core::goBillingModule->Reporting(), core::goReportingModule);
    EXPECT_EQ(core::goPropertyModule->Billing(), core::goBillingModule);
    EXPECT_EQ(core::goRemitexModule->Interface(), core::goSuiteInterface);
    EXPECT_EQ(core::goFinanceEngine, core::goSuiteInterface->FinanceEngine());
    EXPECT_EQ(core::goFinanceEngine->Callback(), core::goCallInterface);
    EXPECT_NE(core::goReports, nullptr);
    EXPECT_NE(core::goPopupMenu, nullptr);
    // The versions text puts the handler, the add-in and the host version on three lines joined by
    // CRLF.
    EXPECT_EQ(
        core::gsVersions, "Handler (05.02.001 - 24.03.2021)" + CRLF + "Excel-AddIn (5.2 Test)" + CRLF + "Excel (16.0)");
    // Only the first seven traces are checked: the version lines, then InitWork finishing before
    // StartWork begins.
    EXPECT_EQ(handlerTraces().mid(0, 7),
        QStringList({"InitWork|Version=\"05.02.001 - 24.03.2021\"", "InitWork|Excel|Version=\"16.0\"",
            "InitWork|Exce-AddIn|Version=\"5.2 Test\"", "InitWork|started", "InitWork|done", "StartWork|started",
            "StartWork|done"}));
    // No database asked for: none opened; the launcher is up and the spreadsheet hidden.
    EXPECT_FALSE(handler->DatabaseIsOpenFinance());
    EXPECT_TRUE(launcher->shown());
    EXPECT_FALSE(app->Visible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(StartUpTest, StartWithADatabaseOpensItAndStillShowsTheLauncher)
{
    // No creations are recorded here; the start gets the path of a year file.
    makeHandler(yearFile(2026));

    ASSERT_TRUE(handler->DatabaseIsOpenFinance());
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2026));
    // The launcher's refresh handed over to the spreadsheet (a tagged workbook, "*" to the host), and
    // the start shows the launcher all the same.
    EXPECT_EQ(launcher->calls(), QStringList({"FilesRefresh", "Hide", "Hide", "ShowIt(False)"}));
    EXPECT_EQ(app->Workbooks().Count(), 1);
    EXPECT_TRUE(hostEvents.contains("MenuRefresh(*)"));
    EXPECT_FALSE(app->Visible());
    // The status bar text starts with the year of the opened file.
    EXPECT_TRUE(app->StatusBar().stringValue().startsWith("2026-"));
}

// failAt names the maker that throws. steps is the expected tail of the failure box: the handler's
// own step list after "InitWork:", joined by semicolons.
struct FailureCase {
    const char* failAt;
    const char* steps;
};

class StartUpFailureTest : public StartUpTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(StartUpFailureTest, ShowsTheStepsReachedReleasesEverythingAndKills)
{
    recordCreations(QString::fromLatin1(GetParam().failAt));
    makeHandler(yearFile(2026));

    EXPECT_FALSE(handler->Initiated());
    // The error's own text is shown first. The start-up box follows and lists every step reached,
    // including the one that failed.
    EXPECT_EQ(shownBoxes(),
        QStringList({"Tarvelo Handler V5|Objekterstellung durch ActiveX-Komponente nicht möglich",
            "Tarvel Suite 5|InitWork: DLLs nicht korrekt installiert!" + CRLF
                + QString::fromLatin1(GetParam().steps)}));
    EXPECT_EQ(boxes.shown().at(1).request.icon(), ui::style::Critical);
    // The host gets exactly one Quit, and the launcher is unloaded.
    EXPECT_EQ(hostEvents.count("Quit"), 1);
    EXPECT_TRUE(launcher->calls().contains("Unload"));
    // Teardown checks that every slot was released.
}

// The first, a middle and the last creation fail in turn. The name generator turns failAt into the
// test name's suffix.
INSTANTIATE_TEST_SUITE_P(Steps, StartUpFailureTest,
    ::testing::Values(FailureCase {"Interface", "InitWork:\r\nNew Interface"},
        FailureCase {"Billing", "InitWork:\r\nNew Interface; New Reporting; New Billing"},
        FailureCase {"Remitex",
            "InitWork:\r\nNew Interface; New Reporting; New "
            "Billing; New Liegen; New Remitex"}),
    [](const auto& info) { return std::string(info.param.failAt); });

TEST_F(StartUpTest, AFailingSuiteStartIsShownAndEndsTheStartUp)
{
    struct FailingStart : suite::SuiteInterface {
        using SuiteInterface::SuiteInterface;
        // Throws only after all five creations have succeeded, so the failure box lists every
        // step.
        void Start() override { throw value::Error(5, QStringLiteral("Keine Lizenz")); }
    };
    core::SuiteFactory factory;
    // Only the interface maker is set, yet the box still names all five creations. The step list
    // therefore comes from the handler, not from callLog.
    factory.newInterface = [services = suiteServices()] { return std::make_shared<FailingStart>(services); };
    core::setSuiteFactory(factory);
    makeHandler(QString());

    EXPECT_FALSE(handler->Initiated());
    // Three boxes are shown; the middle one is not checked here.
    ASSERT_EQ(boxes.shown().size(), 3);
    EXPECT_EQ(shownBoxes().at(0), "Tarvel Suite 5|Keine Lizenz");
    EXPECT_EQ(shownBoxes().at(2),
        "Tarvel Suite 5|InitWork: DLLs nicht korrekt installiert!" + CRLF + "InitWork:" + CRLF
            + "New Interface; New Reporting; New Billing; New Liegen; New Remitex");
    // A failed start leaves the handler without an interface.
    EXPECT_EQ(handler->Interface(), nullptr);
    EXPECT_EQ(hostEvents.count("Quit"), 1);
}

TEST_F(StartUpTest, StartBeforeTheApplicationWasHandedOverFailsInInitAndKills)
{
    // Built directly rather than through makeHandler, so no application was handed to the handler
    // before Start.
    handler = std::make_shared<core::Handler>();
    int quits = 0;
    // Kept in a local for the whole test; each Quit the handler raises is counted.
    const auto subscription = handler->events().Quit.subscribe([&] { ++quits; });
    handler->Start(QString());

    EXPECT_FALSE(handler->Initiated());
    // The Init failure is shown as its place followed by the standard description of error 91.
    EXPECT_EQ(shownBoxes(), QStringList({"Tarvelo Handler V5|Handler.Init: " + value::errorDescription(91)}));
    EXPECT_EQ(quits, 1);
}

TEST_F(StartUpTest, TheOlderLauncherIsMadeAndInitialisedWhenTheSettingsAskForIt)
{
    // Settings values are stored as a type name, a '>' and the text.
    registrySettings.save(QStringLiteral("Tarvelo\\TLX5"), QStringLiteral("Interface\\Config"),
        QStringLiteral("UseOld"), QStringLiteral("Boolean>True"));
    makeHandler(QString());

    EXPECT_FALSE(core::gbUseNew);
    EXPECT_EQ(core::gfrmMain, nullptr);
    ASSERT_EQ(core::gfrmMainOld, launcher);
    // The older launcher is initialised before it is shown, and the newer one is never made.
    EXPECT_EQ(launcher->calls(), QStringList({"Init", "ShowIt(False)"}));
}

TEST_F(StartUpTest, VersionAndTheFlagsOfAHandlerThatIsNotStarted)
{
    // The second argument, false, builds the handler without starting it.
    makeHandler(QString(), false);
    EXPECT_EQ(handler->Version(), "05.02.001 - 24.03.2021");
    EXPECT_FALSE(handler->Initiated());
    EXPECT_FALSE(handler->DatabaseIsOpenFinance());
    EXPECT_FALSE(handler->DatabaseIsOpenReporting());
    EXPECT_FALSE(handler->DatabaseIsOpenRemitex());
    EXPECT_FALSE(handler->DatabaseIsOpenLiegen());
    EXPECT_TRUE(handler->ServiceEntry(QStringLiteral("multiselect")).isEmpty());
    EXPECT_TRUE(handler->ServiceEntry().isEmpty());
    // Commands before Start are dropped without a trace.
    handler->OnAction(QStringLiteral("F_Test"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(handlerTraces().isEmpty());
}

} // namespace
