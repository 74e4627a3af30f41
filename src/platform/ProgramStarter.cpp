/*
 * Starts programs and opens web addresses through a process-wide starter. ProcessProgramStarter
 * launches detached processes, RecordingProgramStarter only records the calls for tests, and
 * setProgramStarter() chooses which one programStarter() returns. ModuleFileOf() names the loaded
 * file that holds an address.
 */
#include "platform/ProgramStarter.h"

#include <QFileInfo>
#include <QProcess>

#include <dlfcn.h>

namespace platform {

namespace {

ProgramStarter* g_starter = nullptr;

} // namespace

bool ProcessProgramStarter::start(const QString& program, const QStringList& arguments)
{
    // An empty program is refused before QProcess is asked.
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

bool ProcessProgramStarter::openUrl(const QString& url)
{
    return !url.isEmpty() && QProcess::startDetached(QStringLiteral("xdg-open"), {url});
}

bool RecordingProgramStarter::start(const QString& program, const QStringList& arguments)
{
    m_started.append({program, arguments});
    // The call is recorded before the failure check, so failing starts show in started() too.
    return !m_failing.contains(program);
}

bool RecordingProgramStarter::openUrl(const QString& url)
{
    m_opened.append(url);
    // An address fails when xdg-open is marked as failing, the program name the real starter uses.
    return !m_failing.contains(QStringLiteral("xdg-open"));
}

ProgramStarter& programStarter()
{
    static ProcessProgramStarter processStarter;
    return g_starter ? *g_starter : processStarter;
}

void setProgramStarter(ProgramStarter* starter)
{
    g_starter = starter;
}

QString ModuleFileOf(const void* address)
{
    Dl_info info {};
    // dladdr gives 0 for an address in no loaded module. The name it gives is made absolute
    // against the current folder.
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace platform
