/*
 * Tests ScreenOff and ScreenOn, Wait, the Esc check and the key reader against SheetsFixture's
 * fake clock, event pump, latched key state and scripted message boxes. AppState snapshots the
 * seven application properties the screen helpers change, so a whole state compares in one
 * assertion. The screen helpers read each state back, passing every 5 ms until it is reported, and
 * give up after 2 seconds with one trace line. The Esc check asks at most once per command, until
 * ResetEscape starts the next one.
 */
#include "foundation/ScreenState.h"
#include "foundation/Keyboard.h"
#include "foundation/Wait.h"

#include "foundation/SheetsFixture.h"

using namespace foundation;
using sheetstest::SheetsFixture;

namespace {

struct AppState {
    int cursor;
    bool screenUpdating;
    bool alerts;
    int calculation;
    bool interactive;
    bool visible;
    int windowState;
    // The defaulted comparison checks all seven fields. The stream operator lets a failed
    // EXPECT_EQ print both states.
    friend bool operator==(const AppState&, const AppState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const AppState& s)
    {
        return out << "cursor " << s.cursor << ", updating " << s.screenUpdating << ", alerts " << s.alerts
                   << ", calculation " << s.calculation << ", interactive " << s.interactive << ", visible "
                   << s.visible << ", window " << s.windowState;
    }
};

AppState stateOf(const xl::Application& app)
{
    return {app.Cursor(), app.ScreenUpdating(), app.DisplayAlerts(), app.Calculation(), app.Interactive(),
        app.Visible(), app.WindowState()};
}

// Frozen has the wait cursor, updating, alerts and interaction off, and manual calculation, with
// the window still visible and normal. Restored has the default cursor and all of them back on.
const AppState Frozen {xl::xlWait, false, false, xl::xlCalculationManual, false, true, xl::xlNormal};
const AppState Restored {xl::xlDefault, true, true, xl::xlCalculationAutomatic, true, true, xl::xlNormal};

} // namespace

TEST_F(SheetsFixture, ScreenOffFreezesAndOneScreenOnRestoresFully)
{
    ScreenOff();
    EXPECT_EQ(stateOf(*app), Frozen);
    // ScreenOff calls do not nest: after two of them, a single ScreenOn restores the full state.
    ScreenOff();
    ScreenOn();
    EXPECT_EQ(stateOf(*app), Restored);
    EXPECT_TRUE(traces().isEmpty());
}

TEST_F(SheetsFixture, ScreenOnMakesAMinimisedHiddenWindowNormalAndVisible)
{
    app->setWindowState(xl::xlMinimized);
    app->setVisible(false);
    ScreenOn();
    EXPECT_EQ(stateOf(*app), Restored);
}

TEST_F(SheetsFixture, StatesThatArriveLateArePolledUntilReported)
{
    app->setStateLag(3); // a state arrives at its fourth read
    ScreenOff();
    EXPECT_FALSE(app->Interactive());
    // A lag of 3 means three extra passes of 5 ms each, so 15 ms.
    EXPECT_EQ(clock.monotonicMs(), 15); // three passes waited
    app->setVisible(false);
    app->setVisible(false); // set again while on its way
    // ScreenOn makes the window visible again even though the hidden state was set twice and is
    // still lagging.
    ScreenOn();
    EXPECT_TRUE(app->Visible());
    EXPECT_TRUE(app->Interactive());
    EXPECT_TRUE(traces().isEmpty());
}

TEST_F(SheetsFixture, StatesThatNeverArriveEndAfterTwoSecondsWithOneTrace)
{
    app->setStateLag(-1);
    EXPECT_NO_THROW(ScreenOff());
    ASSERT_EQ(traces().size(), 1);
    // A pass every 5 ms: the first pass after 2 seconds is the 402nd.
    EXPECT_EQ(traces()[0], QStringList({"Handler", "ScreenOff", "*Timeout*", "Loops=402", "Interactive=True"}));
    EXPECT_EQ(clock.monotonicMs(), 2005);

    traces().clear();
    app->setStateLag(0);
    app->setVisible(false);
    app->setStateLag(-1);
    EXPECT_NO_THROW(ScreenOn());
    ASSERT_EQ(traces().size(), 1);
    // ScreenOn's trace shows one loop fewer and lists both states it was still waiting for.
    EXPECT_EQ(traces()[0],
        QStringList({"Handler", "ScreenOn", "*Timeout*", "Loops=401", "Interactive=True", "Visible=False"}));
}

TEST_F(SheetsFixture, ScreenCallsNeedTheApplication)
{
    core::goXLApp.reset();
    EXPECT_EQ(value::errorOf([] { ScreenOff(); }), value::err::ObjectVariableNotSet);
    EXPECT_EQ(value::errorOf([] { ScreenOn(); }), value::err::ObjectVariableNotSet);
}

TEST_F(SheetsFixture, WaitPumpsAroundItsSleep)
{
    // Wait sleeps 5 ms by default and pumps events once before and once after the sleep. Wait(0)
    // leaves the clock unchanged but still pumps twice.
    Wait();
    EXPECT_EQ(clock.monotonicMs(), 5);
    EXPECT_EQ(pump.pumps(), 2);
    Wait(0);
    EXPECT_EQ(clock.monotonicMs(), 5);
    EXPECT_EQ(pump.pumps(), 4);
}

TEST_F(SheetsFixture, EscapeAnsweredNoStopsTheLoopAtItsNextPollWithoutAskingAgain)
{
    boxes.enqueue(ui::Answer::No);
    int written = 0;
    for (int item = 1; item <= 5; ++item) {
        // After the No, EscapePressed returns false, so item 3 is still written. The poll at item
        // 4 then returns true without a second box.
        if (item == 3)
            keys.pressEscape();
        if (EscapePressed())
            break;
        ++written;
    }
    EXPECT_EQ(written, 3); // items 1 and 2, and item 3 after the No
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text, "Abbrechen?");
    EXPECT_EQ(boxes.shown()[0].request.title, "ESC gedrückt");
    EXPECT_EQ(boxes.shown()[0].request.buttons(), ui::style::YesNo);
}

TEST_F(SheetsFixture, EscapeIsAskedOncePerCommand)
{
    boxes.enqueue(ui::Answer::Yes);
    keys.pressEscape();
    // After a Yes, later checks in the same command return true without asking, and the second Esc
    // stays unread. ResetEscape clears this: with no key the check is false, and an Esc answered
    // No shows the second box and returns false.
    EXPECT_TRUE(EscapePressed());
    // A later loop of the same command stops at once without reading the key.
    keys.pressEscape();
    EXPECT_TRUE(EscapePressed());
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(keys.escapePressedSinceLastRead());

    // The next command asks again.
    ResetEscape();
    EXPECT_FALSE(EscapePressed());
    keys.pressEscape();
    boxes.enqueue(ui::Answer::No);
    EXPECT_FALSE(EscapePressed());
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(SheetsFixture, AnEscPressedBeforeACommandDoesNotCancelIt)
{
    // The Esc that closed a menu between two commands: the next command starts without it.
    keys.pressEscape();
    ResetEscape();
    EXPECT_FALSE(EscapePressed());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SheetsFixture, KeyPressesAreTakenOneAtATime)
{
    // Key codes come back in the order they were pressed, and 0 means no key is waiting.
    EXPECT_EQ(KeyPressedGet(), 0);
    keys.pressKey(65);
    keys.pressKey(27);
    EXPECT_EQ(KeyPressedGet(), 65);
    EXPECT_EQ(KeyPressedGet(), 27);
    EXPECT_EQ(KeyPressedGet(), 0);
}
