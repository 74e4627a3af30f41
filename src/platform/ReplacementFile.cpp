/*
 * Replaces a file in one step through a temporary file beside it. create() makes the temporary
 * file in the target's folder and the caller writes it. commit() then flushes it, gives it the
 * target's permission bits (or the umask mode for a new file), renames it over the target and
 * flushes the folder entry. Each failure comes back as an errno value, and a failed commit removes
 * the temporary file.
 */
#include "platform/ReplacementFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

int syncPath(const QByteArray& path, int flags)
{
    // O_CLOEXEC keeps the descriptor from passing into a program started by exec while it is open.
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    // A close error is reported only when fsync succeeded, so the first error is the one returned.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

}  // namespace

ReplacementFile::ReplacementFile(const QString& target)
    : m_target(QFileInfo(target).absoluteFilePath())
{
}

unsigned ReplacementFile::newFileMode()
{
    // The umask can only be read by setting it, so the old mask is put back at once; a mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

int ReplacementFile::create()
{
    const QFileInfo info(m_target);
    return m_temporary.create(info.absolutePath(), info.fileName());
}

int ReplacementFile::commit()
{
    const QByteArray temporary = QFile::encodeName(m_temporary.path());
    const QByteArray target = QFile::encodeName(m_target);
    struct stat existing {};
    // The & 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
    // bits; a failed stat, as for a target not yet there, takes newFileMode().
    const mode_t mode = ::stat(target.constData(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode();
    // The data is flushed before the rename, so the target's name only ever points at content
    // already on the disk.
    int error = syncPath(temporary, O_RDONLY);
    if (error == 0 && ::chmod(temporary.constData(), mode) != 0)
        error = errno;
    if (error == 0 && std::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        m_temporary.remove();
        return error;
    }
    // Hands the file over, so that it is no longer removed as the temporary file now that it is
    // the target.
    m_temporary.release();
    // The rename itself on the disk; a folder that cannot be synced is no reason to fail.
    syncPath(QFile::encodeName(QFileInfo(m_target).absolutePath()), O_RDONLY | O_DIRECTORY);
    return 0;
}

} // namespace platform
