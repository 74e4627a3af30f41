#include "foundation/Wait.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"

namespace foundation {

void Wait(long Milliseconds)
{
    platform::eventPump().processEvents();
    if (Milliseconds > 0)
        platform::clock().sleepMs(int(Milliseconds));
    platform::eventPump().processEvents();
}

} // namespace foundation
