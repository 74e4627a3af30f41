/*
 * Stores a command hand-off record in an Opt section and judges how fresh it is. Each setter
 * writes one key, and each getter reads it back with a default, turning a conversion Error into
 * that default. Validity compares the current time with TimeStamp plus TimeToLive. Both are read
 * from the store on every call, so setCmdNow stamps after writing the text and CmdNow checks
 * validity at the moment of reading.
 */
#include "foundation/CmdPass.h"

#include "platform/Clock.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <cmath>

namespace foundation {

using value::Variant;

namespace {

qint64 milliseconds(value::Date d)
{
    // Serial counts days, so a day is 86400000 ms. Rounding to whole milliseconds keeps
    // floating-point noise out of IsValid; serial 1.5 gives 129600000.
    return std::llround(d.serial() * 86400000.0);
}

} // namespace

CmdPass::CmdPass()
{
    // Until Init the record lives in the shared section. The final true is the direct mode the
    // setters rely on.
    m_store.Init(std::nullopt, QStringLiteral("Office"), QStringLiteral("CmdPass"), true);
}

CmdPass::~CmdPass()
{
    try {
        // For a missing or zero time to live, the getter's fallback of 20 is what gets written
        // back, not 0.
        setTimeToLive(TimeToLive());
        setTimeStamp(TimeStamp());
        setTaskID(TaskID());
        setCmd(Cmd());
    } catch (...) {
        // A destructor must not throw; a pass not written is read as expired.
    }
}

void CmdPass::Init(const QString& thisOptionsPath)
{
    m_store.Init(std::nullopt, QStringLiteral("Office"), thisOptionsPath + QStringLiteral("\\CmdPass"), true);
}

void CmdPass::TimeStampNow()
{
    setTimeStamp(platform::clock().now());
}

void CmdPass::setTimeStamp(value::Date thisTimeStamp)
{
    m_store.setItem(QStringLiteral("TimeStamp"), thisTimeStamp);
    m_store.setItem(QStringLiteral("TimeStampDisplay"), value::CStr(thisTimeStamp));
}

value::Date CmdPass::TimeStamp()
{
    try {
        return value::CDate(m_store.Item(QStringLiteral("TimeStamp"), value::Date()));
    } catch (const value::Error&) {
        return value::Date();
    }
}

void CmdPass::setTaskID(qint32 thisTaskID)
{
    m_store.setItem(QStringLiteral("TaskID"), Variant::longValue(thisTaskID));
}

qint32 CmdPass::TaskID()
{
    try {
        return value::CLng(m_store.Item(QStringLiteral("TaskID"), Variant::longValue(0)));
    } catch (const value::Error&) {
        return 0;
    }
}

void CmdPass::setTimeToLive(qint32 thisSecs)
{
    m_store.setItem(QStringLiteral("TimeToLive"), Variant::longValue(thisSecs));
}

qint32 CmdPass::TimeToLive()
{
    qint32 secs = 0;
    try {
        secs = value::CLng(m_store.Item(QStringLiteral("TimeToLive"), Variant::longValue(0)));
    } catch (const value::Error&) {
        // An unreadable time to live counts as none: the default below.
    }
    // Zero and unreadable both fall back to 20 seconds, so a stored 0 never means "expires at
    // once". A negative value is returned as it stands.
    return secs == 0 ? 20 : secs;
}

bool CmdPass::IsValidNow()
{
    return IsValid(platform::clock().now());
}

bool CmdPass::IsValid(value::Date curTime)
{
    // The comparison is strict, so at exactly ValidUntil the pass has already expired. After
    // Clear, TimeStamp is day zero, so ValidUntil is 20 seconds past day zero and any current time
    // reads as expired.
    return milliseconds(curTime) < milliseconds(ValidUntil());
}

value::Date CmdPass::ValidUntil()
{
    // Seconds become a fraction of a day: 20 seconds adds 20/86400 ≈ 0.000231 to the serial.
    return value::Date(TimeStamp().serial() + TimeToLive() / 86400.0);
}

void CmdPass::setCmd(const QString& thisCmd)
{
    m_store.setItem(QStringLiteral("Cmd"), thisCmd);
}

QString CmdPass::Cmd()
{
    try {
        return value::CStr(m_store.Item(QStringLiteral("Cmd"), QString()));
    } catch (const value::Error&) {
        return {};
    }
}

void CmdPass::setUseInfoPass(bool thisUseInfoPass)
{
    m_store.setItem(QStringLiteral("UseInfoPass"), thisUseInfoPass);
}

bool CmdPass::UseInfoPass()
{
    try {
        return value::CBool(m_store.Item(QStringLiteral("UseInfoPass"), false));
    } catch (const value::Error&) {
        return false;
    }
}

void CmdPass::CmdClear()
{
    setCmd(QString());
}

void CmdPass::setCmdNow(const QString& thisCmdNow)
{
    setCmd(thisCmdNow);
    // The stamp is taken after the text is written, so the time to live runs from this call.
    TimeStampNow();
}

QString CmdPass::CmdNow()
{
    const QString cmd = Cmd();
    // An expired pass yields "" here, but its text stays in the store.
    return IsValidNow() ? cmd : QString();
}

void CmdPass::Clear()
{
    setTaskID(0);
    setCmd(QString());
    setTimeStamp(value::Date());
}

} // namespace foundation
