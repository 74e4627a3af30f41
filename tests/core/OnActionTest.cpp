// The road of a command: the handler's guards and error report, and the availability guards of every
// command over the database states.

#include "core/OnAction.h"
#include "core/Globals.h"
#include "core/StartUp.h"
#include "core/SuiteFactory.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "support/AddinFixture.h"
#include "support/ValueTesting.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QFile>

using namespace addintest;
using Guard = core::OnAction::Guard;

namespace {

// Message texts join their lines with CR LF.
const QString CRLF = QStringLiteral("\r\n");

class OnActionTest : public AddinFixture { };

// Callbacks posted to the pump run while the handler pumps during a command; the nested post runs
// in a later pump, so both F_Test and the full journal arrive while the limited journal still
// runs.
TEST_F(OnActionTest, ACommandArrivingWhileOneRunsIsDroppedAlsoWhileTheHandlerPumps)
{
    // The host delivers a second command in the first pump of the first one, and a third in a later one.
    pump.post([this] {
        command("F_Test");
        pump.post([this] { command("F_ViewEntryJournalComplete"); });
    });
    command("F_ViewEntryJournalLimited");

    // F_Test would have shown its crash report, so an empty list shows that it was dropped; only
    // the first command left an OnAction trace.
    EXPECT_TRUE(boxes.shown().isEmpty());
    const QStringList actions = handlerTraces().filter("OnAction|Action=");
    EXPECT_EQ(actions, QStringList({"OnAction|Action=F_ViewEntryJournalLimited"}));
    EXPECT_EQ(activeSheet()->Name(), "Journal");
    // Afterwards the next command runs.
    command("F_Test");
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(OnActionTest, FailingAndUnknownCommandsEndInTheHandlersReport)
{
    // F_Test fails on purpose; an unknown name fails with error 438, whose description is expected
    // in the report.
    const struct {
        const char* action;
        QString error;
    } cases[] = {
        {"F_Test", "Absturz Test"},
        {"F_Nope", value::errorDescription(438)},
    };
    for (const auto& c : cases) {
        boxes.clear();
        command(QString::fromLatin1(c.action));
        ASSERT_EQ(boxes.shown().size(), 1) << c.action;
        // The report has the title Handler and the text "Action: <name>", CR LF, "Err:
        // <description>", with the information icon; the same error ends the handler's trace.
        EXPECT_EQ(shownBoxes().at(0), "Handler|Action: " + QString::fromLatin1(c.action) + CRLF + "Err: " + c.error);
        EXPECT_EQ(boxes.shown().at(0).request.icon(), ui::style::Information);
        EXPECT_EQ(handlerTraces().last(), "Handler|OnAction|Err=" + c.error);
    }
    // Afterwards the handler is still initiated, so a failed command does not take it down.
    EXPECT_TRUE(handler->Initiated());
}

TEST_F(OnActionTest, AFailedCommandLeavesTheScreenRestoredBeforeItsReport)
{
    // A box that notes the spreadsheet's state when it is shown.
    struct Watching : ui::ScriptedMessageBox {
        ui::Answer show(const ui::MessageBoxRequest& request) override
        {
            // The box records, at the moment it is shown, whether screen updating, interaction,
            // the default cursor and automatic calculation are all back.
            restored = app->ScreenUpdating() && app->Interactive() && app->Cursor() == xl::xlDefault
                && app->Calculation() == xl::xlCalculationAutomatic;
            return ScriptedMessageBox::show(request);
        }
        std::shared_ptr<xl::Application> app;
        bool restored = false;
    } watching;
    watching.app = app;
    ui::setMessageBox(&watching);

    // A journal over both years whose older file has gone fails while the screen is frozen.
    suiteUi.answer("EntrySearchDialog", {{"AllYears", true}});
    // Removing the 2025 file makes a journal over all years fail while the screen is frozen.
    ASSERT_TRUE(QFile::remove(yearFile(2025)));
    command("F_ViewEntrySearch");
    // The fixture's scripted box is put back so that later checks go through it again.
    ui::setMessageBox(&boxes);

    ASSERT_EQ(watching.shown().size(), 1);
    EXPECT_TRUE(watching.shown().at(0).request.text.startsWith("Action: F_ViewEntrySearch" + CRLF + "Err: "));
    EXPECT_TRUE(watching.restored);
}

TEST_F(OnActionTest, BeforeActionPrecedesEveryCommandButTheBookingEditorsAndItsFailureGoesToTheHost)
{
    struct Counting : suite::SuiteInterface {
        using SuiteInterface::SuiteInterface;
        // Each call is counted; with fail set it throws error 5, standing in for an interface that
        // refuses to run.
        void BeforeAction() override
        {
            ++calls;
            if (fail)
                throw value::Error(5, QStringLiteral("Suite beschäftigt"));
        }
        int calls = 0;
        bool fail = false;
    };
    // A handler of its own on an interface that counts.
    handler->Kill();
    core::SuiteFactory factory;
    factory.newInterface = [services = suiteServices()] { return std::make_shared<Counting>(services); };
    core::setSuiteFactory(factory);
    makeHandler(yearFile(2026));
    auto& counting = dynamic_cast<Counting&>(*core::goSuiteInterface);

    command("F_EditEntryEdit");
    EXPECT_EQ(counting.calls, 0);
    // The same command in lower case still runs but is counted, so the exemption from BeforeAction
    // matches only the exact name.
    command("f_editentryedit");
    EXPECT_EQ(counting.calls, 1);

    counting.fail = true;
    // A failing BeforeAction throws out of the command with its own error 5 instead of ending in
    // the handler's report, so no box is shown.
    EXPECT_EQ(value::errorOf([&] { command("F_Test"); }), 5);
    EXPECT_TRUE(boxes.shown().isEmpty());
    counting.fail = false;
    command("F_Test");
    EXPECT_EQ(boxes.shown().size(), 1);
}

// --- Availability guards ---

struct GuardState {
    const char* name;
    bool finance;
    bool reporting;
    bool remitex;
};

class GuardMatrixTest : public AddinFixture, public ::testing::WithParamInterface<GuardState> {
protected:
    // Everything a command can visibly do.
    QString effects() const
    {
        int sheets = 0;
        for (const auto& workbook : app->Workbooks())
            sheets += workbook->Sheets().Count();
        QStringList traces = handlerTraces();
        // Lines starting with OnAction| are left out, so they never count as a sign that a command
        // ran.
        traces.removeIf([](const QString& line) { return line.startsWith("OnAction|"); });
        return QStringLiteral("%1/%2/%3/%4/%5/%6")
            .arg(boxes.shown().size())
            .arg(suiteUi.calls().size())
            .arg(launcher->calls().size())
            .arg(sheets)
            .arg(app->Visible())
            .arg(traces.size());
    }
};

TEST_P(GuardMatrixTest, EveryCommandRunsExactlyWhenItsModuleIsReady)
{
    const GuardState state = GetParam();
    const QString moduleFile = folder.filePath("module.db");
    // An empty Jet database is enough for a module to count as open.
    jet::DBEngine().CreateDatabase(moduleFile)->Close();
    if (!state.finance)
        core::FinanceDatabaseClose();
    if (state.reporting)
        core::goReportingModule->databaseOpen(moduleFile);
    if (state.remitex)
        core::goRemitexModule->databaseOpen(moduleFile);

    // A Reporting or Remitex guard also needs the Finance database, so opening a module without
    // Finance makes no command of that module ready.
    const auto ready = [&](Guard guard) {
        switch (guard) {
        case Guard::None: return true;
        case Guard::Finance: return state.finance;
        case Guard::Reporting: return state.finance && state.reporting;
        case Guard::Remitex: return state.finance && state.remitex;
        }
        return false;
    };
    // Commands that may do nothing visible although they ran.
    const QStringList quietWhenRun {"F_ClotureManage", "F_ViewRefresh"};

    QStringList wrong;
    for (const QString& name : core::goOnAction->CommandNames()) {
        const QString before = effects();
        command(name);
        // Each command is judged by its own change to effects, since the counts keep growing from
        // command to command.
        const bool ran = effects() != before;
        const bool expected = ready(core::goOnAction->CommandGuard(name));
        // The quiet commands are let off only when they were expected to run; running while
        // refused is still wrong.
        if (ran != expected && !(expected && quietWhenRun.contains(name)))
            wrong << name + (expected ? " did nothing" : " ran");
        // The reason the menus show for a refused command.
        const Guard guard = core::goOnAction->CommandGuard(name);
        // A refusal happens only for a Finance guard with Finance closed or for an unready module,
        // so any guard but Reporting stands for Remitex here; for example, with Finance and
        // Remitex open, a Reporting command must give "Keine Reporting Datenbank geöffnet.".
        const QString module = !state.finance ? "Finance" : guard == Guard::Reporting ? "Reporting" : "Remitex";
        const QString reason = expected ? QString() : "Keine " + module + " Datenbank geöffnet.";
        if (core::goOnAction->CommandRefusal(name) != reason)
            wrong << name + " refused with \"" + core::goOnAction->CommandRefusal(name) + '"';
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(DatabaseStates, GuardMatrixTest,
    ::testing::Values(GuardState {"NothingOpen", false, false, false}, GuardState {"Finance", true, false, false},
        GuardState {"FinanceAndRemitex", true, false, true}, GuardState {"FinanceAndReporting", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnActionCommands, AllCommandsAreListedWithTheirGuards)
{
    const core::OnAction commands;
    const QStringList names = commands.CommandNames();
    // The four guard counts below add up to these 158 names: 38 + 78 + 8 + 34.
    ASSERT_EQ(names.size(), 158);
    QMap<Guard, int> perGuard;
    for (const QString& name : names)
        ++perGuard[commands.CommandGuard(name)];
    EXPECT_EQ(perGuard[Guard::Finance], 38);
    EXPECT_EQ(perGuard[Guard::Reporting], 78);
    EXPECT_EQ(perGuard[Guard::Remitex], 8);
    EXPECT_EQ(perGuard[Guard::None], 34);
    for (const char* unguarded : {"M_Main", "T_Main", "L_Main", "F_Test", "F_ViewAccountStatement",
             "F_ViewAccountDetail", "F_ViewBalanceEvolution", "X_ViewSender", "X_BookingText"})
        EXPECT_EQ(commands.CommandGuard(QString::fromLatin1(unguarded)), Guard::None) << unguarded;
    // The guard lookup ignores letter case; an unknown name throws error 438.
    EXPECT_EQ(commands.CommandGuard("b_runsexecute"), Guard::Reporting);
    EXPECT_EQ(value::errorOf([&] { commands.CommandGuard("F_Nope"); }), 438);
}

} // namespace
