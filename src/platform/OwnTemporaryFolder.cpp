/*
 * Makes a process's temporary folder through QTemporaryDir, from a template that carries the
 * machine tag and the process id. Before that, it removes folders of the same stem left by
 * processes that have ended. The sweep runs inside the member initializer, so it happens before
 * QTemporaryDir replaces XXXXXX with its random part and creates the folder.
 */
#include "platform/OwnTemporaryFolder.h"

#include "platform/ProcessLeftovers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The name's beginning up to the random part: "<stem>-<host>-<pid>-".
QString prefixOf(const QString& stem)
{
    return QStringLiteral("%1-%2-%3-").arg(stem, machineTag()).arg(getpid());
}

// The template of this process's folder; the leftovers of ended processes are removed first.
QString sweptTemplate(const QString& folder, const QString& stem)
{
    OwnTemporaryFolder::removeLeftovers(folder, stem);
    return QDir(folder).filePath(prefixOf(stem) + QStringLiteral("XXXXXX"));
}

} // namespace

OwnTemporaryFolder::OwnTemporaryFolder(const QString& folder, const QString& stem)
    : m_folder(sweptTemplate(folder, stem))
{
}

long long OwnTemporaryFolder::processOf(const QString& name, const QString& stem)
{
    // The stem is escaped so its characters match literally. The last part is the six characters
    // that take the place of XXXXXX.
    const QRegularExpression pattern(QStringLiteral("^%1-([0-9a-f]{8})-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$")
                                         .arg(QRegularExpression::escape(stem)));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch() || match.captured(1) != machineTag())
        return 0;
    return match.captured(2).toLongLong();
}

int OwnTemporaryFolder::removeLeftovers(const QString& folder, const QString& stem)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        {stem + QStringLiteral("-*")}, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // A name not of this stem's exact pattern, or made on another machine, gives 0, which
        // processEnded() does not count as ended.
        if (!processEnded(processOf(name, stem)))
            continue;
        const QString path = dir.filePath(name);
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode)
            || status.st_uid != geteuid())
            continue;
        // Links inside are removed, not followed.
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace platform
