/*
 * Lets the host process pending events, sleeps on the platform clock, and lets it process them
 * again. Each real sleep is added to one process-wide tally, which WaitsSoFar copies out.
 */
#include "foundation/Wait.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"

#include <chrono>

namespace foundation {

namespace {

WaitTally g_waits;

} // namespace

void Wait(long Milliseconds)
{
    platform::eventPump().processEvents();
    // Only calls that sleep are counted. The seconds are measured on the steady clock around
    // sleepMs, so they hold the time actually slept.
    if (Milliseconds > 0) {
        const auto start = std::chrono::steady_clock::now();
        platform::clock().sleepMs(int(Milliseconds));
        ++g_waits.calls;
        g_waits.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    platform::eventPump().processEvents();
}

WaitTally WaitsSoFar()
{
    return g_waits;
}

} // namespace foundation
