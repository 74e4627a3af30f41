#pragma once
// What the benchmarks that time whole programs share: running a program and reading their command
// line ([DATA-FOLDER [MOVEMENTS ...]]).

#include <QString>
#include <QTemporaryDir>
#include <QStringList>
#include <vector>

namespace bench {

struct ProgramRun {
    double seconds = 0;
    double peakBytes = 0;
};

// Runs a program (found on PATH when the name has no folder) with its standard input from `input`
// and its output into `output`; its wall time and peak memory. Exits the benchmark when it cannot
// start or fails, with what it printed.
ProgramRun runProgram(const QStringList& arguments, const QString& output = QStringLiteral("/dev/null"),
    const QString& input = QStringLiteral("/dev/null"));

struct BenchArguments {
    QString data;
    std::vector<long> sizes;
};

// The data folder (absolute; `defaultData` when none is given) and the sizes (100,000, 300,000 and
// 1,000,000 movements when none are given).
BenchArguments benchArguments(QStringList arguments, const QString& defaultData);

// Points the programs the benchmark runs at settings of their own in `work` (config, and a runtime
// folder when the environment has none), so that a run neither reads nor changes the user's.
void isolateSettings(const QTemporaryDir& work);

} // namespace bench
