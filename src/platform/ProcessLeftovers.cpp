/*
 * Gives the machine tag and the ended-process test that the temporary file and folder sweeps use
 * to tell their own leftovers from anything else.
 */
#include "platform/ProcessLeftovers.h"

#include <QCryptographicHash>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace platform {

const QString& machineTag()
{
    static const QString tag = QString::fromLatin1(
        QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8(), QCryptographicHash::Md5).toHex().left(8));
    return tag;
}

bool processEnded(long long pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == getpid())
        return false;
    // Signal 0 only checks. EPERM (a process of another user) counts as running, so only ESRCH
    // means ended.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace platform
