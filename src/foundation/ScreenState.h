#pragma once
// Freezing and restoring the spreadsheet (goXLApp) around the writing of sheets. Both repeat
// their settings until the application reports the new state, for at most 2 seconds of elapsed time
// (platform::clock()); when the state does not arrive they write one trace line ("*Timeout*") and
// return normally. Not counted or nested: each ScreenOn restores fully, each ScreenOff freezes fully.
// Both let the host process pending events, so other commands and sheet events may run inside them.
// A failing spreadsheet call raises to the caller; Error 91 when there is no application.

namespace foundation {

// Wait cursor, no screen updating, no alerts, manual calculation, no user input.
void ScreenOff();
// Default cursor, full recalculation, screen updating, alerts, automatic calculation, user input, a
// minimised window made normal, visible; then the program's own mouse pointer back to the default.
void ScreenOn();

} // namespace foundation
