/*
 * Makes a process's temporary file under a name that carries the machine tag and the process id,
 * and sweeps away such files left by processes that have ended. create() first drops any file this
 * object still holds, then removes the folder's leftovers, then tries up to 16 random names with
 * O_EXCL so that an existing file is never taken over. processOf() reads the maker back from a
 * name through the same pattern the sweep relies on, so the name built in create() and the pattern
 * must stay in step.
 */
#include "platform/OwnTemporaryFile.h"

#include "platform/ProcessLeftovers.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Leaves room for the rest of the name within the 255 bytes a name may have.
constexpr qsizetype MaxStemBytes = 160;

const QRegularExpression& ownName()
{
    // The name must start with a dot, and the stem may hold any characters, newlines included. The
    // process id has no leading zero and at most ten digits, so toLongLong cannot overflow.
    static const QRegularExpression pattern(
        QStringLiteral("^\\..*\\.tlx5-([0-9a-f]{8})-([1-9][0-9]{0,9})-[0-9a-f]{8}\\.tmp$"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

QString shortened(QString stem)
{
    // Cuts characters from the end until the UTF-8 form fits; a trailing low surrogate goes
    // together with its high surrogate, so no half pair is left. Example: a stem of 100 two-byte
    // letters (200 bytes) loses 20 letters to reach 160 bytes.
    while (stem.toUtf8().size() > MaxStemBytes)
        stem.chop(stem.size() > 1 && stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
    return stem;
}

}  // namespace

OwnTemporaryFile::~OwnTemporaryFile()
{
    remove();
}

QString OwnTemporaryFile::temporaryFolder()
{
    const QString set = qEnvironmentVariable("TMPDIR");
    // A relative TMPDIR is made absolute against the current folder; the folder need not exist.
    return set.isEmpty() ? QDir::tempPath() : QDir::cleanPath(QDir(set).absolutePath());
}

long long OwnTemporaryFile::processOf(const QString& fileName)
{
    const QRegularExpressionMatch match = ownName().match(fileName);
    // Names from another machine give 0, and processEnded(0) is false, so such files are never
    // removed.
    if (!match.hasMatch() || match.captured(1) != machineTag())
        return 0;
    return match.captured(2).toLongLong();
}

int OwnTemporaryFile::removeLeftovers(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    // The wildcard only preselects; processOf() applies the exact pattern, and a name that fails
    // it gives 0 and is skipped.
    const QStringList names = dir.entryList(
        {QStringLiteral(".*.tlx5-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!processEnded(processOf(name)))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat status {};
        // lstat rather than stat, so a link of that name is not followed and, not being a regular
        // file, is left alone; files of other users are left too.
        if (::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid())
            continue;
        if (::unlink(path.constData()) == 0)
            ++removed;
    }
    return removed;
}

int OwnTemporaryFile::create(const QString& folder, const QString& stem)
{
    remove();
    removeLeftovers(folder);
    // The pid goes in by a second arg() call, filling %3 after the first call has filled %1 and
    // %2.
    const QString prefix = QStringLiteral(".%1.tlx5-%2-%3-").arg(shortened(stem), machineTag()).arg(getpid());
    int error = EEXIST;
    // Only a name collision (EEXIST) leads to another try with a new random part. Any other error
    // ends the loop and is returned, and after 16 collisions EEXIST itself is returned.
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        const QString path = QDir(folder).filePath(
            prefix + QStringLiteral("%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        // O_EXCL makes the call fail rather than open a file or link already there; mode 0600
        // keeps the file to its owner.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno;
            continue;
        }
        ::close(fd);
        // Only the path is kept; the descriptor was closed just before.
        m_path = path;
        return 0;
    }
    return error;
}

void OwnTemporaryFile::remove()
{
    // unlink's result is ignored and the path is cleared either way, so a second remove() or the
    // destructor does nothing.
    if (!m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
    m_path.clear();
}

} // namespace platform
