/*
 * Backs the platform clock. SystemClock reads Qt's wall clock, an elapsed timer and thread sleep.
 * FakeClock keeps a stored date and counter that move only through advanceMs, setNow and sleepMs.
 * clock() and setClock choose which clock the program reads, and keep value::Today in step with
 * that choice.
 */
#include "platform/Clock.h"

#include "value/Today.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <cmath>

namespace platform {

value::Date SystemClock::now() const { return value::Date::fromQDateTime(QDateTime::currentDateTime()); }

double SystemClock::timer() const
{
    const QTime t = QTime::currentTime();
    // Milliseconds since midnight divided by 1000, so 13:45:30.250 gives 49530.25.
    return t.msecsSinceStartOfDay() / 1000.0;
}

qint64 SystemClock::monotonicMs() const
{
    // The timer starts on the first call, so the first result is near 0 and values only compare
    // within one process.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void SystemClock::sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

double FakeClock::timer() const
{
    const double serial = m_now.serial();
    // The fractional part of the day serial times seconds per day, rounded to whole milliseconds:
    // a fraction of 0.5 gives 43200.0.
    return std::round(std::fabs(serial - std::trunc(serial)) * 86400.0 * 1000.0) / 1000.0;
}

void FakeClock::advanceMs(qint64 ms)
{
    m_monotonicMs += ms;
    const double days = double(ms) / 86400000.0;
    // A negative serial carries its time of day as the magnitude of its fraction, so there the
    // step is subtracted to move time forward.
    m_now = value::Date(m_now.serial() + (m_now.serial() < 0 ? -days : days));
}

namespace {
Clock* g_clock = nullptr;
}

Clock& clock()
{
    static SystemClock systemClock;
    return g_clock ? *g_clock : systemClock;
}

void setClock(Clock* c)
{
    // The value layer's today follows the clock set; the source it had before comes back with null.
    static value::Today::Source before;
    // Today's source is remembered only when going from no clock to a clock, so swapping one set
    // clock for another still restores the first source.
    if (c && !g_clock)
        before = value::Today::source();
    if (c)
        value::Today::setSource([c] { return c->now().toQDate(); });
    else if (g_clock)
        value::Today::setSource(before);
    g_clock = c;
}

}  // namespace platform
