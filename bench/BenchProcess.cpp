/*
 * Starts programs for the benchmarks and measures them, reads the benchmark command line, and
 * redirects settings folders into a temporary one. runProgram times the child with a monotonic
 * clock and takes its peak memory from the resource usage that wait4 returns. It stops the whole
 * benchmark when the child cannot start or does not exit with 0.
 */
#include "BenchProcess.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace bench {

namespace {

// A monotonic clock, so that changes to the system time do not affect the timings.
double now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

ProgramRun runProgram(const QStringList& arguments, const QString& output, const QString& input)
{
    // The encoded names must outlive the spawn, because argv points into their buffers.
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, these open the input as descriptor 0 and the output as descriptor 1 before the
    // program runs.
    posix_spawn_file_actions_addopen(&actions, 0, QFile::encodeName(input).constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(output).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const double start = now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    // ru_maxrss is taken as kilobytes: 2048 gives 2,097,152 bytes.
    const ProgramRun result {now() - start, double(usage.ru_maxrss) * 1024.0};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
        // The child's standard output went to `output`, so what it printed is read back from that
        // file.
        QFile said(output);
        if (said.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s\n", said.readAll().constData());
        std::exit(1);
    }
    return result;
}

BenchArguments benchArguments(QStringList arguments, const QString& defaultData)
{
    BenchArguments parsed;
    // takeFirst removes the folder from the list, so only sizes remain; a size that is not a
    // number becomes 0.
    parsed.data = QDir(arguments.isEmpty() ? defaultData : arguments.takeFirst()).absolutePath();
    for (const QString& size : arguments)
        parsed.sizes.push_back(size.toLong());
    if (parsed.sizes.empty())
        parsed.sizes = {100000, 300000, 1000000};
    return parsed;
}

void isolateSettings(const QTemporaryDir& work)
{
    QDir(work.path()).mkpath(QStringLiteral("config"));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir(work.path()).mkpath(QStringLiteral("runtime"));
        // Owner-only permissions (0700), which the XDG runtime folder requires.
        QFile::setPermissions(work.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", work.filePath(QStringLiteral("runtime")).toLocal8Bit());
    }
    qputenv("XDG_CONFIG_HOME", work.filePath(QStringLiteral("config")).toLocal8Bit());
}

} // namespace bench
