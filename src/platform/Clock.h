#pragma once
// The clock of the system: calendar time, the seconds-since-midnight timer, a monotonic counter and
// sleeping. The system's code reads time only through the current Clock, so tests pin it.

#include "value/Date.h"

#include <QtGlobal>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Date and time now (the platform's Now).
    virtual value::Date now() const = 0;
    // Seconds since midnight with fractions (the platform's Timer).
    virtual double timer() const = 0;
    // Milliseconds from an arbitrary start that never goes back.
    virtual qint64 monotonicMs() const = 0;
    virtual void sleepMs(int ms) = 0;
};

class SystemClock : public Clock {
public:
    value::Date now() const override;
    double timer() const override;
    qint64 monotonicMs() const override;
    void sleepMs(int ms) override;
};

// A clock that stands still until set or advanced; sleeping advances it.
class FakeClock : public Clock {
public:
    explicit FakeClock(value::Date now = value::Date::fromYmdHms(2026, 12, 14, 9, 30, 0)) : m_now(now) {}
    value::Date now() const override { return m_now; }
    double timer() const override;
    qint64 monotonicMs() const override { return m_monotonicMs; }
    void sleepMs(int ms) override { advanceMs(ms); }

    void setNow(value::Date now) { m_now = now; }
    void advanceMs(qint64 ms);

private:
    value::Date m_now;
    qint64 m_monotonicMs = 0;
};

// The system's timers with the calendar standing at one moment: runs whose output must not depend
// on the day they run.
class FixedDateClock : public SystemClock {
public:
    explicit FixedDateClock(value::Date now) : m_now(now) {}
    value::Date now() const override { return m_now; }

private:
    value::Date m_now;
};

// The clock in use; a SystemClock unless a host or test sets another (null restores it). The value
// layer's today (value::Today) follows it.
Clock& clock();
void setClock(Clock* clock);

}  // namespace platform
