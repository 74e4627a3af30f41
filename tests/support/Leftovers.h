#pragma once
// The temporary file or folder a process leaves when it ends without removing it, as a print, a save
// or a run that was killed does (for tests that link tlx5_platform).

#include "platform/OwnTemporaryFile.h"
#include "platform/OwnTemporaryFolder.h"

#include <QFile>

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

// Made in the folder, with a "trace.log" in it, by a child process that ended without its destructors
// (as a killed one does); the folder's name, "" when it could not be made.
inline QString leftoverFolderOfEndedProcess(const QString& folder, const QString& stem)
{
    const QStringList before = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const pid_t child = ::fork();
    if (child == 0) {
        auto* made = new platform::OwnTemporaryFolder(folder, stem);
        QFile trace(made->filePath(QStringLiteral("trace.log")));
        ::_exit(made->isValid() && trace.open(QIODevice::WriteOnly) && trace.write("Zeile\n") > 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!before.contains(name))
            return name;
    return {};
}

} // namespace testsupport
