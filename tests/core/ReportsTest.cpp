// The live-view registry, the view contract every view inherits, and the launch pattern.

#include "core/Reports.h"
#include "core/Globals.h"
#include "core/ReportLaunch.h"
#include "core/ReportView.h"
#include "core/StartUp.h"
#include "foundation/ScreenState.h"
#include "support/AddinFixture.h"
#include "support/ValueTesting.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

using namespace addintest;

namespace {

// The smallest view: a blank sheet, optionally none, optionally failing.
class PlainView : public core::ReportView {
public:
    enum class Outcome { Sheet, NoSheet, Failure };
    Outcome outcome = Outcome::Sheet;
    std::function<void()> whileWriting;

    // Populate turns the screen off first and back on only when it returns normally, so after a
    // Failure the code around the launch has to restore it, which the trapped-launcher test
    // checks.
    void Populate() override
    {
        foundation::ScreenOff();
        captureDatabaseName();
        // whileWriting runs before the outcome is applied, so a test can act while the view is
        // writing, for example by moving the clock.
        if (whileWriting)
            whileWriting();
        if (outcome == Outcome::Failure)
            throw value::Error(3078, QStringLiteral("Tabelle 'Fehlt' nicht gefunden."));
        if (outcome == Outcome::Sheet) {
            // The new sheet is added to the active workbook and handed to setSheet before it is
            // named and activated.
            setSheet(core::goXLApp->ActiveWorkbook()->Sheets().Add());
            Sheet()->setName(QStringLiteral("Ansicht"));
            Sheet_Activate();
        }
        foundation::ScreenOn();
    }
    // Every right click on this view's sheet is cancelled.
    void Sheet_BeforeRightClick(const xl::Range&, bool& Cancel) override { Cancel = true; }
};

class ReportsTest : public AddinFixture {
protected:
    // The lambda captures outcome and whileWriting by reference, so the configure callback must
    // run before launch returns.
    bool launch(PlainView::Outcome outcome, std::function<void()> whileWriting = {})
    {
        return core::LaunchReport<PlainView>(QStringLiteral("WritePlain"), [&](PlainView& view) {
            view.outcome = outcome;
            view.whileWriting = std::move(whileWriting);
        });
    }
    // All three must hold: screen updating on, interactive on, and the default cursor.
    bool screenRestored() const
    {
        return app->ScreenUpdating() && app->Interactive() && app->Cursor() == xl::xlDefault;
    }
};

TEST_F(ReportsTest, ALaunchRegistersAndTracesAViewThatWroteItsSheet)
{
    // The registry is indexed from 1, so the new view is expected at position before + 1.
    const long before = core::goReports->ReportSheetsCount();
    ASSERT_TRUE(launch(PlainView::Outcome::Sheet));

    EXPECT_EQ(core::goReports->ReportSheetsCount(), before + 1);
    const auto sheet = core::goReports->ReportSheet(before + 1);
    EXPECT_EQ(sheet->Name(), "Ansicht");
    // The trace reads Reports|launch name|Sheet=sheet name|seconds, and it shows 0 secs because no
    // fixture time passes.
    EXPECT_EQ(handlerTraces().last(), "Reports|WritePlain|Sheet=Ansicht|0 secs");
    EXPECT_EQ(core::goActiveView, core::goReports->ReportSheets().last());
    EXPECT_TRUE(handler->CanRefresh());
    EXPECT_TRUE(screenRestored());
    // Index 0 and one past the count both raise error 9, so the valid range is 1 to
    // ReportSheetsCount.
    EXPECT_EQ(value::errorOf([] { core::goReports->ReportSheet(0); }), 9);
    EXPECT_EQ(value::errorOf([&] { core::goReports->ReportSheet(before + 2); }), 9);
}

TEST_F(ReportsTest, AViewThatWroteNothingIsNeitherRegisteredNorTracedAndTheScreenIsRestored)
{
    const QStringList traces = handlerTraces();
    EXPECT_FALSE(launch(PlainView::Outcome::NoSheet));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);
    // No trace starting with Reports| may appear when no sheet was written.
    EXPECT_TRUE(handlerTraces().filter("Reports|").isEmpty());
    EXPECT_TRUE(screenRestored());
}

TEST_F(ReportsTest, TheElapsedSecondsComeFromTheMonotonicClock)
{
    // 3.5 s pass while the view writes, and the wall clock is set back across midnight meanwhile.
    launch(PlainView::Outcome::Sheet, [this] {
        // 3500 ms on the monotonic clock shows as 3 secs, so part seconds are dropped, and moving
        // the wall clock has no effect on the result.
        clock.advanceMs(3500);
        clock.setNow(value::Date::fromYmdHms(2026, 6, 14, 23, 59, 59));
    });
    EXPECT_EQ(handlerTraces().last(), "Reports|WritePlain|Sheet=Ansicht|3 secs");
}

TEST_F(ReportsTest, ATrappedLauncherReportsTheDescriptionAndRestoresTheScreen)
{
    // LaunchTrapped catches the thrown value::Error and shows its description in a box with a
    // critical icon, and no view is registered.
    core::LaunchTrapped([this] { launch(PlainView::Outcome::Failure); });
    EXPECT_EQ(shownBoxes(), QStringList({"Tarvelo Handler V5|Tabelle 'Fehlt' nicht gefunden."}));
    EXPECT_EQ(boxes.shown().at(0).request.icon(), ui::style::Critical);
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);
    EXPECT_TRUE(screenRestored());
}

TEST_F(ReportsTest, ActivationFollowsTheActiveSheetAndRefreshFollowsTheOpenDatabase)
{
    launch(PlainView::Outcome::Sheet);
    const auto view = core::goReports->ReportSheets().last();
    const auto plain = app->ActiveWorkbook()->Sheets().Add();
    view->Sheet()->Activate();
    // Host events are cleared so that only those caused by the following activations are checked.
    hostEvents.clear();

    // A plain sheet: no active view, and the host hears that nothing can be refreshed.
    plain->Activate();
    EXPECT_EQ(core::goActiveView, nullptr);
    EXPECT_FALSE(handler->CanRefresh());
    EXPECT_EQ(hostEvents, QStringList({"MenuRefresh(Refresh)"}));

    view->Sheet()->Activate();
    EXPECT_EQ(core::goActiveView, view);
    EXPECT_TRUE(handler->CanRefresh());

    // Another year makes the sheet refuse, the first year back makes it work again.
    core::FinanceDatabaseOpen(yearFile(2025));
    EXPECT_FALSE(view->CanRefresh());
    handler->MenuRefreshUpdate();
    EXPECT_FALSE(handler->CanRefresh());
    core::FinanceDatabaseOpen(yearFile(2026));
    EXPECT_TRUE(view->CanRefresh());
    // With no database open, the view refuses to refresh again.
    core::FinanceDatabaseClose();
    EXPECT_FALSE(view->CanRefresh());

    // Passing true sets the handler's flag even though the view refuses, and the host is sent
    // MenuRefresh(*).
    handler->MenuRefreshUpdate(true);
    EXPECT_TRUE(handler->CanRefresh());
    EXPECT_FALSE(handler->MenuAllUpdate());
    EXPECT_EQ(hostEvents.last(), "MenuRefresh(*)");
}

TEST_F(ReportsTest, RefreshOfAViewWithoutItFailsAsAMissingMember)
{
    launch(PlainView::Outcome::Sheet);
    // PlainView has no refresh, so F_ViewRefresh fails with error 438, and the handler's box shows
    // the action and the error separated by CRLF.
    command("F_ViewRefresh");
    EXPECT_EQ(shownBoxes(), QStringList({"Handler|Action: F_ViewRefresh\r\nErr: " + value::errorDescription(438)}));
}

TEST_F(ReportsTest, TheRegistryReleasesItsViewsFromTheLastToTheFirst)
{
    QStringList released;
    struct Logged : PlainView {
        Logged(QString name, QStringList& log)
            : name(std::move(name))
            , log(log)
        {
        }
        // Each destructor records its name, so the log shows the order in which the registry
        // releases its views.
        ~Logged() override { log << name; }
        QString name;
        QStringList& log;
    };
    {
        core::Reports reports;
        reports.Add(std::make_shared<Logged>("first", released));
        reports.Add(std::make_shared<Logged>("second", released));
        EXPECT_EQ(reports.ReportSheetsCount(), 2);
        // Views added directly, without Populate, have no sheet, so ReportSheet returns nullptr
        // for them.
        EXPECT_EQ(reports.ReportSheet(1), nullptr);
    }
    EXPECT_EQ(released, QStringList({"second", "first"}));
}

} // namespace
