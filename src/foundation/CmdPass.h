#pragma once
// A command left in the settings for another program: a command text with a task number and a time
// stamp, valid for a time-to-live in seconds. Kept in the section "Office\CmdPass" of the options
// store in direct mode (every change written at once), after Init in "Office\<program>\CmdPass".
// The current time comes from platform::clock().

#include "foundation/Opt.h"
#include "value/Date.h"

namespace foundation {

class CmdPass {
public:
    CmdPass();
    // Reads and writes back TimeToLive, TimeStamp, TaskID and Cmd (so each is stored afterwards), then
    // releases the store; never throws.
    ~CmdPass();
    CmdPass(const CmdPass&) = delete;
    CmdPass& operator=(const CmdPass&) = delete;

    // Moves the record to the program's section ("Office\Excel\CmdPass" for "Excel") and loads it.
    void Init(const QString& thisOptionsPath);

    void TimeStampNow();
    // Writes TimeStamp and its text TimeStampDisplay.
    void setTimeStamp(value::Date thisTimeStamp);
    // Day zero (1899-12-30 00:00) when missing or unreadable.
    value::Date TimeStamp();
    void setTaskID(qint32 thisTaskID);
    // 0 when missing or unreadable.
    qint32 TaskID();
    void setTimeToLive(qint32 thisSecs);
    // 20 when missing, unreadable or 0.
    qint32 TimeToLive();
    bool IsValidNow();
    // True while curTime lies before ValidUntil (compared to the millisecond).
    bool IsValid(value::Date curTime);
    // TimeStamp plus TimeToLive seconds.
    value::Date ValidUntil();
    void setCmd(const QString& thisCmd);
    // "" when missing or unreadable.
    QString Cmd();
    void setUseInfoPass(bool thisUseInfoPass);
    // False when missing or unreadable.
    bool UseInfoPass();
    // Cmd := "".
    void CmdClear();
    // Cmd := the text, then TimeStampNow.
    void setCmdNow(const QString& thisCmdNow);
    // Cmd while the record is valid now, otherwise "".
    QString CmdNow();
    // TaskID 0, Cmd "", TimeStamp day zero.
    void Clear();

private:
    Opt m_store;
};

} // namespace foundation
