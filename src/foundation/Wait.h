#pragma once
// Wait: lets the host process pending events, sleeps, and lets it process them again (used after
// creating outside objects, sheets and windows). Runs on the event pump and clock of platform/.

namespace foundation {

// Milliseconds of 0 or less do not sleep.
void Wait(long Milliseconds = 5);

// The waits of the process so far: how many slept and the seconds they slept (a run reports the
// part of its time the specified pauses take).
struct WaitTally {
    long calls = 0;
    double seconds = 0;
};
WaitTally WaitsSoFar();

} // namespace foundation
