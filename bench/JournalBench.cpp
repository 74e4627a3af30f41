// The entry journal from command to .xlsx on disk, beside its floor: at 100,000, 300,000 and
// 1,000,000 movements, the demo books are scaled up (tlx5 demo-data, kept in DATA between runs),
// then three programs run, one process each:
//   journal_floor   the journal's query with SQLite, its cells with libxlsxwriter (nothing of ours)
//   tlx5 run        a script without steps (start-up, an empty workbook saved)
//   tlx5 run        F_ViewEntryJournalComplete, then the workbook saved
// Each program runs three times and its least time and peak memory count. The journal's time and
// peak memory are the last run's less the run without steps; the ratio is
// the journal's time to the floor's; the bytes per cell are the journal's memory over the cells the
// sheet holds (values and the shaded empty cells), and over the cells with values alone. The last
// line gives the memory each further cell costs beyond the journal's fixed start-up (its database
// cache, the threads of the save): the growth from the smallest to the largest size over the cells
// added; more than 32 bytes a further cell makes the benchmark fail. The file sizes are the journal's
// saved workbook and the floor's file, and their ratio.
//
//   bench_journal [DATA] [MOVEMENTS...]
// TLX5_BENCH_PROGRAM names another tlx5 to measure (an older build, say).

#include "BenchProcess.h"
#include "GrowthBounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Movements per booking of the demo books.
constexpr double MovementsPerBooking = 2.385;
constexpr int Repeats = 3;
// The goal of the memory each further cell of the journal costs.
constexpr double BytesPerFurtherCell = 32;

using Run = bench::ProgramRun;

// Runs a program Repeats times; its least time and least peak memory.
Run best(const QStringList& arguments, const QString& output = QStringLiteral("/dev/null"))
{
    Run least = bench::runProgram(arguments, output);
    for (int i = 1; i < Repeats; ++i) {
        const Run next = bench::runProgram(arguments, output);
        least.seconds = std::min(least.seconds, next.seconds);
        least.peakBytes = std::min(least.peakBytes, next.peakBytes);
    }
    return least;
}

// The size of the workbook a run saved into `folder` (the journal's only one).
qint64 savedSize(const QString& folder)
{
    const QFileInfoList saved = QDir(folder).entryInfoList({QStringLiteral("*.xlsx")}, QDir::Files);
    if (saved.size() != 1) {
        std::fprintf(stderr, "expected one saved workbook in %s\n", qPrintable(folder));
        std::exit(1);
    }
    return saved.front().size();
}

void writeScript(const QString& path, const QString& database, const QString& out, bool journal)
{
    QJsonArray steps;
    if (journal)
        steps.append(QJsonObject {{QStringLiteral("command"), QStringLiteral("F_ViewEntryJournalComplete")}});
    const QJsonObject script {{QStringLiteral("database"), database}, {QStringLiteral("out"), out},
        {QStringLiteral("steps"), steps}};
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::exit(1);
    file.write(QJsonDocument(script).toJson());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    const auto [data, sizes] = bench::benchArguments(arguments, QStringLiteral(TLX5_BENCH_DATA));

    const QString program = qEnvironmentVariable("TLX5_BENCH_PROGRAM", QStringLiteral(TLX5_PROGRAM));
    QTemporaryDir work;
    bench::isolateSettings(work);
    std::printf("journal (F_ViewEntryJournalComplete and the save) against the floor (SQLite and libxlsxwriter)\n");
    std::printf("%10s %10s %10s %9s %9s %7s %8s %10s %11s %11s %9s %9s %6s\n", "movements", "cells", "values",
        "floor s", "journal s", "ratio", "MiB", "bytes/cell", "bytes/value", "s/1M moves", "floor MB", "file MB",
        "size");
    std::fflush(stdout);
    struct Measured {
        double cells = 0;
        double values = 0;
        double bytes = 0;
    };
    std::vector<Measured> measured;
    for (const long movements : sizes) {
        const long bookings = std::lround(double(movements) / MovementsPerBooking);
        // Books made by another build of tlx5 may have another schema: the folder names the build.
        const QString build = QString::number(QFileInfo(QStringLiteral(TLX5_PROGRAM)).lastModified().toSecsSinceEpoch());
        const QString suite = QDir(data).filePath(QString::number(bookings) + u'-' + build);
        const QString database = QDir(suite).filePath(QStringLiteral("Alpenblick 2026.tdb5f"));
        if (!QFile::exists(database)) {
            QDir().mkpath(data);
            bench::runProgram({QStringLiteral(TLX5_PROGRAM), QStringLiteral("demo-data"), QStringLiteral("--out"), suite,
                QStringLiteral("--bookings"), QString::number(bookings)},
                QStringLiteral("/dev/null"));
        }
        const QString counts = work.filePath(QStringLiteral("floor.txt"));
        const Run floor = best({QStringLiteral(TLX5_FLOOR_PROGRAM), database, work.filePath(QStringLiteral("floor.xlsx"))}, counts);
        QFile countFile(counts);
        countFile.open(QIODevice::ReadOnly);
        const QStringList numbers = QString::fromLatin1(countFile.readAll()).split(u' ');
        const double counted = numbers.value(0).toDouble();
        const double values = numbers.value(1).toDouble();
        const double cells = numbers.value(2).toDouble();

        Run runs[2];
        for (const bool journal : {false, true}) {
            const QString script = work.filePath(journal ? QStringLiteral("journal.json") : QStringLiteral("start.json"));
            writeScript(script, database, work.filePath(journal ? QStringLiteral("journal") : QStringLiteral("start")), journal);
            runs[journal] = best({program, QStringLiteral("run"), QStringLiteral("--suite"), suite,
                                    QStringLiteral("--script"), script},
                work.filePath(QStringLiteral("run.txt")));
        }
        const double seconds = runs[1].seconds - runs[0].seconds;
        const double bytes = std::max(0.0, runs[1].peakBytes - runs[0].peakBytes);
        const double floorFile = double(QFileInfo(work.filePath(QStringLiteral("floor.xlsx"))).size());
        const double journalFile = double(savedSize(work.filePath(QStringLiteral("journal"))));
        std::printf("%10.0f %10.0f %10.0f %9.2f %9.2f %7.2f %8.1f %10.1f %11.1f %11.2f %9.1f %9.1f %6.2f\n", counted,
            cells, values, floor.seconds, seconds, seconds / floor.seconds, bytes / 1048576.0, bytes / cells,
            bytes / values, seconds / counted * 1e6, floorFile / 1e6, journalFile / 1e6, journalFile / floorFile);
        std::fflush(stdout);
        measured.push_back({cells, values, bytes});
    }
    bench::GrowthBounds bounds;
    if (measured.size() > 1 && measured.back().cells > measured.front().cells) {
        const double bytes = measured.back().bytes - measured.front().bytes;
        const double perCell = bytes / (measured.back().cells - measured.front().cells);
        const QString beyond = bounds.check(
            QStringLiteral("memory of each further cell"), perCell, BytesPerFurtherCell, QStringLiteral("bytes"));
        std::printf(
            "each further cell: %.1f bytes, each further value: %.1f bytes (growth from %.0f to %.0f cells)%s\n",
            perCell, bytes / (measured.back().values - measured.front().values), measured.front().cells,
            measured.back().cells, qPrintable(beyond));
    }
    std::printf("goal: ratio at most 0.80, at most 32 bytes per cell, seconds per million movements alike, file at\n"
                "most 1.10 times the floor's\n");
    return bounds.exitCode("bench_journal");
}
