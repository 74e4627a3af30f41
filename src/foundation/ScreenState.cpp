#include "foundation/ScreenState.h"

#include "foundation/AddInSlots.h"
#include "foundation/SuiteTrace.h"
#include "foundation/Wait.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "ui/MousePointer.h"
#include "value/Required.h"
#include "xl/Application.h"

namespace foundation {

namespace {

constexpr qint64 TimeLimitMs = 2000;
// The timeout lines are the Handler's, as the rest of its trace.
const QString TraceSource = QStringLiteral("Handler");

// Held for the whole call: pumping events may clear the slot.
std::shared_ptr<xl::Application> application()
{
    value::Required(goXLApp);
    return goXLApp;
}

// Runs passes until one reports the state reached; after a pass that did not, either traces the
// timeout and ends (time limit passed) or runs `between` and starts the next pass.
template <typename Pass, typename Between, typename Timeout>
void repeatUntilReported(Pass pass, Between between, Timeout traceTimeout)
{
    const qint64 start = platform::clock().monotonicMs();
    for (int loops = 1;; ++loops) {
        if (pass())
            return;
        if (platform::clock().monotonicMs() - start > TimeLimitMs) {
            traceTimeout(loops);
            return;
        }
        between();
    }
}

QString stateText(bool state)
{
    return state ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

void ScreenOff()
{
    const std::shared_ptr<xl::Application> app = application();
    bool interactive = true;
    repeatUntilReported(
        [&] {
            app->setCursor(xl::xlWait);
            app->setScreenUpdating(false);
            app->setDisplayAlerts(false);
            app->setCalculation(xl::xlCalculationManual);
            app->setInteractive(false);
            interactive = app->Interactive();
            return !interactive;
        },
        [] { Wait(); },
        [&](int loops) {
            SuiteTrace(TraceSource, "ScreenOff", "*Timeout*", "Loops=" + QString::number(loops),
                "Interactive=" + stateText(interactive));
        });
    platform::eventPump().processEvents();
}

void ScreenOn()
{
    const std::shared_ptr<xl::Application> app = application();
    bool interactive = false;
    bool visible = false;
    repeatUntilReported(
        [&] {
            app->setCursor(xl::xlDefault);
            app->CalculateFullRebuild();
            app->setScreenUpdating(true);
            app->setDisplayAlerts(true);
            app->setCalculation(xl::xlCalculationAutomatic);
            app->setInteractive(true);
            if (app->WindowState() == xl::xlMinimized)
                app->setWindowState(xl::xlNormal);
            app->setVisible(true);
            Wait();
            visible = app->Visible();
            interactive = app->Interactive();
            return visible && interactive;
        },
        [] { platform::eventPump().processEvents(); },
        [&](int loops) {
            SuiteTrace(TraceSource, "ScreenOn", "*Timeout*", "Loops=" + QString::number(loops),
                "Interactive=" + stateText(interactive), "Visible=" + stateText(visible));
        });
    ui::MousePointerDefault();
    platform::eventPump().processEvents();
}

} // namespace foundation
