#pragma once
// The temporary file a process leaves when it ends without removing it, as a print or save that was
// killed does (for tests that link tlx5_platform).

#include "platform/OwnTemporaryFile.h"

#include <QDir>
#include <QString>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Made in the folder by a child process that has ended; its file name, "" when it could not be made.
inline QString leftoverOfEndedProcess(const QString& folder, const QString& stem)
{
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const pid_t child = ::fork();
    if (child == 0) {
        platform::OwnTemporaryFile file;
        const int error = file.create(folder, stem);
        file.release();
        ::_exit(error == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!before.contains(name))
            return name;
    return {};
}

} // namespace testsupport
