#pragma once
// Wait: lets the host process pending events, sleeps, and lets it process them again (used after
// creating outside objects, sheets and windows). Runs on the event pump and clock of platform/.

namespace foundation {

// Milliseconds of 0 or less do not sleep.
void Wait(long Milliseconds = 5);

} // namespace foundation
