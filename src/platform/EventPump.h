#pragma once
// "Let the host process pending events": the one place where other commands, sheet events and
// window events can run in the middle of a running command. Code that pumps must expect the world
// to have changed when it returns.

#include <QtGlobal>
#include <deque>
#include <functional>

namespace platform {

class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void processEvents() = 0;
    // Called often from long loops (the Esc poll): processes events when a while has passed since
    // the last time, so that the window repaints and keys arrive. Nothing unless a pump does it.
    virtual void processEventsWhenDue() {}
};

// Processes the Qt event queue of the running application; when due, every DueInterval ms.
class QtEventPump : public EventPump {
public:
    static constexpr qint64 DueInterval = 50;
    void processEvents() override;
    void processEventsWhenDue() override;

private:
    qint64 m_last = 0;
};

// Runs callbacks queued by a test, in order, each once, when events are processed; callbacks queued
// while pumping run at the next pump.
class QueuedEventPump : public EventPump {
public:
    void post(std::function<void()> event) { m_queue.push_back(std::move(event)); }
    void processEvents() override;
    int pumps() const { return m_pumps; }
    bool idle() const { return m_queue.empty(); }

private:
    std::deque<std::function<void()>> m_queue;
    int m_pumps = 0;
};

// The pump in use: a QtEventPump unless a host or test sets another (null restores it).
EventPump& eventPump();
void setEventPump(EventPump* pump);

}  // namespace platform
