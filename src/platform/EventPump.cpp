#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace platform {

void QtEventPump::processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void QtEventPump::processEventsWhenDue()
{
    // A monotonic clock of its own: the platform clock may stand still (tests, a fixed date).
    const qint64 now = QDeadlineTimer::current().deadline();
    if (now - m_last < DueInterval)
        return;
    m_last = now;
    processEvents();
}

void QueuedEventPump::processEvents()
{
    ++m_pumps;
    std::deque<std::function<void()>> due;
    due.swap(m_queue);
    for (auto& event : due)
        event();
}

namespace {
EventPump* g_pump = nullptr;
}

EventPump& eventPump()
{
    static QtEventPump qtPump;
    return g_pump ? *g_pump : qtPump;
}

void setEventPump(EventPump* pump) { g_pump = pump; }

}  // namespace platform
