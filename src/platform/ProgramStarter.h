#pragma once
// Starting outside programs and opening web addresses. A program is started detached with its
// arguments as a list, never through a shell; a web address goes to the desktop's opener
// (xdg-open) as its one argument. Tests record what would have started.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // False when the program could not be started (not found, not executable).
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
    // False when the desktop's opener could not be started.
    virtual bool openUrl(const QString& url) = 0;
};

class ProcessProgramStarter : public ProgramStarter {
public:
    bool start(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QString& url) override;
};

// Records every start and address; programs marked as failing are recorded too and give False.
class RecordingProgramStarter : public ProgramStarter {
public:
    struct Start {
        QString program;
        QStringList arguments;
        friend bool operator==(const Start&, const Start&) = default;
    };

    bool start(const QString& program, const QStringList& arguments) override;
    bool openUrl(const QString& url) override;

    void failOn(const QString& program) { m_failing.insert(program); }
    const QList<Start>& started() const { return m_started; }
    const QStringList& opened() const { return m_opened; }

private:
    QSet<QString> m_failing;
    QList<Start> m_started;
    QStringList m_opened;
};

// The starter in use: a ProcessProgramStarter unless a host or test sets another (null restores it).
ProgramStarter& programStarter();
void setProgramStarter(ProgramStarter* starter);

// Installs a recording starter as the current one for its lifetime (tests).
class ScopedRecordingProgramStarter : public RecordingProgramStarter {
public:
    ScopedRecordingProgramStarter() { setProgramStarter(this); }
    ~ScopedRecordingProgramStarter() override { setProgramStarter(nullptr); }
    ScopedRecordingProgramStarter(const ScopedRecordingProgramStarter&) = delete;
    ScopedRecordingProgramStarter& operator=(const ScopedRecordingProgramStarter&) = delete;
};

// The file of the shared library or program that holds the address ("" when unknown).
QString ModuleFileOf(const void* address);

} // namespace platform
