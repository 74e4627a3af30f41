/*
 * Hands out the installed KeyState, or a shared idle LatchedKeyState when none is set.
 */
#include "platform/KeyState.h"

namespace platform {

namespace {
KeyState* g_state = nullptr;
}

KeyState& keyState()
{
    static LatchedKeyState idle;
    return g_state ? *g_state : idle;
}

void setKeyState(KeyState* state) { g_state = state; }

}  // namespace platform
