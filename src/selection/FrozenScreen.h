#pragma once
// Freezes the screen for a loop over rows (ScreenOff) and restores it (ScreenOn) however the loop
// ends, also by an error.

#include "foundation/ScreenState.h"

namespace selection {

class FrozenScreen {
public:
    FrozenScreen() { foundation::ScreenOff(); }
    ~FrozenScreen()
    {
        try {
            foundation::ScreenOn();
        } catch (...) {
            // Restoring is best effort; the loop's own error, if any, is the one reported.
        }
    }
    FrozenScreen(const FrozenScreen&) = delete;
    FrozenScreen& operator=(const FrozenScreen&) = delete;
};

} // namespace selection
