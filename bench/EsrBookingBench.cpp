// The ESR booking run (B_ImportBook) on books holding 1,500,000 payments imported before the file was
// brought up to the bank's own values (a file of schema version 1 brought up by the module's check:
// their Sent* columns Null), against the same run on the same books where those payments carry the
// bank's values (never upgraded). Each run is a process of its own on fresh copies of the files; the
// two alternate for three rounds and the least time and peak count. The ratios are the goals: time
// at most 1.3, peak memory at most 1.2. Two runs:
//   - 100,000 open payments that the run looks at and leaves open (dated in the next year): every
//     step of the run but the booking itself, so that the hold's lookups weigh the most;
//   - 10,000 of them dated in the year, which it books (the Finance booking then takes the most).
//
// Then what the hold costs on books never upgraded: the instructions executed inside it (EsrHold), by
// callgrind, for runs of 1,000 and 4,000 open payments beside 5,000 earlier ones (each run takes
// minutes under callgrind). The count must not grow with the payments: one look per run, and the
// query of the open payments is then the one without the hold's columns. Skipped without valgrind.
//
// With --held: runs of `held` and ten times as many open payments dated in the first quarter of 2025
// (before the demo year and the upgrade), each a copy of an upgraded payment corrected in its amount
// (the same invoice and dates), which the run holds, against the same run on the same books never
// upgraded (which leaves them open for their date); the ratio and the growth for ten times the
// payments (linear: about 10).
//
// With --resembling: runs holding `held` and ten times as many open payments of one fee (10.00, one
// day in December 2025) beside as many upgraded payments of the same fee and days on invoices of their
// own, so that every held payment shares amount and dates with every upgraded one, against the same
// run on the books never upgraded. The growth of the held run for ten times the payments must stay
// within x15 (linear: about 10; a run that compares each held payment with the upgraded ones it
// resembles grows x100); beyond it the program exits 1.
//
//   bench_esr_booking [open [earlier]]   (default 100000 1500000)
//   bench_esr_booking --held [held]   (default 80100)
//   bench_esr_booking --resembling [held]   (default 1000)
//   bench_esr_booking --run YEAR REPORTING   (one booking run: prints its seconds, booked and open)

#include "BenchProcess.h"
#include "GrowthBounds.h"
#include "suite/billing/EsrBookingRun.h"
#include "suite/demo/DemoDataGenerator.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "value/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <array>

namespace {

QTextStream out(stdout);

struct Books {
    QString year;
    QString reporting;
};

// What the books hold beside the open invoices: earlier payments on invoices of their own (numbers
// the open ones do not use), booked in the years before, of dates and amounts of their own; a booked
// copy of each open payment, of its invoice and dates, its amount corrected; or one fee (10.00) paid
// on one day by every open payment and by as many earlier ones.
enum class Earlier { OwnInvoices, CorrectedCopies, Fees };

// The day the fees are paid (1 December 2025, a year before the demo year: the run leaves them open
// for their date), credited the day after.
constexpr int FeeDay = 45992;

// The demo books with `open` invoices, each paid by one open payment (dated in the first quarter of
// 2027, outside the demo year, unless `kind` says otherwise), and the earlier payments of `kind` as the
// bank sent them (`earlier` of their own invoices, else one for each open payment). Upgraded: the file
// is set back to schema version 1 (the bank's own values dropped) and brought up by the module's check,
// as a user's older file is.
Books makeBooks(const QString& folder, int open, int earlier, bool upgraded, Earlier kind = Earlier::OwnInvoices)
{
    suite::DemoDataOptions options;
    options.folder = folder;
    const suite::DemoDataResult demo = suite::DemoDataGenerator::generate(options);
    const Books books {demo.files.last(), demo.moduleFiles.value(0)};
    {
        suite::SqliteDb db(books.reporting);
        suite::SqliteTransaction transaction(db);
        // Client accounts of the demo year, in turn.
        const QString account = QStringLiteral("'1100' || (1 + %1 % 7)");
        db.prepare(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?1) "
                                  "INSERT INTO BesrItem (BesrRunID, BesrSetID, BillingNr, AccountClient, NameClient, "
                                  "BillingDate, Amount) SELECT 1, 1, 1000 + x, %1, 'Kunde ' || x, 46023, 10 + x % 900 "
                                  "FROM n")
                       .arg(account.arg(QStringLiteral("x"))))
            .bind(1, open)
            .run();
        // The open payments are dated from 1 January 2027 (46388), the corrected copies and the open ones
        // they copy from 1 January 2025 (45658), the earlier ones of their own invoices from 2019 on (43466).
        const QString payments = QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?1) INSERT INTO BesrData "
            "(SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState, AccountClient) SELECT 1, 1, "
            "%1, %2, %2 + 1, %3, %4, %5 FROM n");
        QString openDay = QStringLiteral("46388 + x % 90");
        QString openAmount = QStringLiteral("10 + x % 900");
        QString earlierNumber = QStringLiteral("200000 + x");
        QString earlierDay = QStringLiteral("43466 + x % 2500");
        QString earlierAmount = QStringLiteral("20 + x % 5000");
        if (kind == Earlier::CorrectedCopies) {
            openDay = earlierDay = QStringLiteral("45658 + x % 90");
            earlierNumber = QStringLiteral("1000 + x");
            earlierAmount = QStringLiteral("11 + x % 900");
        } else if (kind == Earlier::Fees) {
            openDay = earlierDay = QString::number(FeeDay);
            openAmount = earlierAmount = QStringLiteral("10");
        }
        db.prepare(payments.arg(
                       earlierNumber, earlierDay, earlierAmount, QStringLiteral("1"), account.arg(QStringLiteral("x"))))
            .bind(1, kind == Earlier::OwnInvoices ? earlier : open)
            .run();
        db.prepare(payments.arg(QStringLiteral("1000 + x"), openDay, openAmount, QStringLiteral("0"),
                       account.arg(QStringLiteral("x"))))
            .bind(1, open)
            .run();
        db.exec(QStringLiteral("UPDATE BesrData SET SentSystemID = SystemID, SentBesrIndex = BesrIndex, SentBillingNr "
                               "= BillingNr, SentPaymentDate = PaymentDate, SentBookDate = BookDate, SentAmount = "
                               "Amount, SentAccountClient = AccountClient"));
        if (upgraded)
            // As the version before wrote the file: without the bank's values and the indexes of the table.
            db.exec(QStringLiteral(
                "CREATE TABLE Version1 (ID INTEGER PRIMARY KEY, SystemID LONG NOT NULL, BesrIndex LONG NOT NULL, "
                "BillingNr LONG, PaymentDate DATETIME, BookDate DATETIME, Amount CURRENCY NOT NULL DEFAULT 0, "
                "BookingState SHORT NOT NULL DEFAULT 0, AccountClient TEXT); INSERT INTO Version1 SELECT ID, SystemID, "
                "BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState, AccountClient FROM BesrData; DROP "
                "TABLE BesrData; ALTER TABLE Version1 RENAME TO BesrData; UPDATE Setup SET SchemaVersion = 1"));
        for (const char* column : {"UpgradedUntil", "UpgradedOn"})
            if (upgraded
                && db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('Setup') WHERE name = '%1'")
                                    .arg(QLatin1String(column))))
                db.exec(QStringLiteral("ALTER TABLE Setup DROP COLUMN %1").arg(QLatin1String(column)));
        transaction.commit();
    }
    if (upgraded) {
        QElapsedTimer timer;
        timer.start();
        const QString told = suite::ModuleSchema::checkFile(books.reporting, QStringLiteral("Reporting"));
        // Its line names each day it leaves out: the beginning tells enough.
        QString line = told.section(QStringLiteral("; "), 1);
        if (line.size() > 240)
            line = line.left(240) + QStringLiteral(" ...");
        out << "  upgrade of the time-and-fee file (" << QString::number(double(timer.elapsed()) / 1000.0, 'f', 2)
            << " s): " << line << Qt::endl;
        // The open payments came after the upgrade: they carry the bank's values.
        suite::SqliteDb db(books.reporting);
        db.exec(QStringLiteral("UPDATE BesrData SET SentSystemID = SystemID, SentBesrIndex = BesrIndex, SentBillingNr "
                               "= BillingNr, SentPaymentDate = PaymentDate, SentBookDate = BookDate, SentAmount = "
                               "Amount, SentAccountClient = AccountClient WHERE BookingState = 0"));
    }
    return books;
}

// One booking run of every open payment in this process.
int bookingRun(const QString& year, const QString& reporting)
{
    suite::FinanceEngine engine;
    engine.open(year);
    QElapsedTimer timer;
    timer.start();
    const suite::BookingRunReport report = suite::EsrBookingRun(engine, reporting).book(0);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    out << seconds << ' ' << report.bookedCount() << ' ' << report.open().size() << ' ' << report.failures().size()
        << Qt::endl;
    // The first payment left open or failed, to tell a faulty setup.
    out << report.open().value(0) << report.failures().value(0) << Qt::endl;
    engine.Terminate();
    return 0;
}

// Fresh copies of the books in `folder`, changed by `change` (SQL on the time-and-fee file).
Books copied(const Books& books, const QString& folder, const QString& change = {})
{
    const Books copy {folder + QStringLiteral("/year.tdb5f"), folder + QStringLiteral("/books.tdb5r")};
    QFile::remove(copy.year);
    QFile::remove(copy.reporting);
    if (!QFile::copy(books.year, copy.year) || !QFile::copy(books.reporting, copy.reporting))
        throw value::Error(value::err::PathFileAccessError, QStringLiteral("copy ") + folder);
    if (!change.isEmpty())
        suite::SqliteDb(copy.reporting).exec(change);
    return copy;
}

// Keeps the first `count` open payments and dates them in the last quarter of 2026 (from 1 October,
// after the demo year's definitive journals), so that the run books them.
QString bookable(int count)
{
    return QStringLiteral("DELETE FROM BesrData WHERE BookingState = 0 AND BillingNr > %1; UPDATE BesrData SET "
                          "PaymentDate = PaymentDate - 92, BookDate = BookDate - 92, SentPaymentDate = PaymentDate - "
                          "92, SentBookDate = BookDate - 92 WHERE BookingState = 0")
        .arg(1000 + count);
}

struct Measured {
    double seconds = 0; // the run's own, beside the program's start
    double peakBytes = 0;
    QString told; // booked, open and failed
};

Measured measure(const Books& books, const QString& folder, const QString& change)
{
    const Books copy = copied(books, folder, change);
    const QString said = folder + QStringLiteral("/said.txt");
    const bench::ProgramRun run = bench::runProgram(
        {QCoreApplication::applicationFilePath(), QStringLiteral("--run"), copy.year, copy.reporting}, said);
    QFile file(said);
    file.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList words = lines.value(0).split(QLatin1Char(' '));
    QString told = QStringLiteral("%1 booked, %2 open, %3 failed").arg(words.value(1), words.value(2), words.value(3));
    if (!lines.value(1).isEmpty())
        told += QStringLiteral("; first: ") + lines.value(1);
    return {words.value(0).toDouble(), run.peakBytes, told};
}

// The instructions executed inside the hold during a booking run, by callgrind.
qint64 holdInstructions(const QString& valgrind, const Books& books, const QString& folder)
{
    const Books copy = copied(books, folder);
    const QString profile = folder + QStringLiteral("/callgrind.out");
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(valgrind,
        {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
            QStringLiteral("--toggle-collect=suite::EsrHold::*"), QStringLiteral("--callgrind-out-file=") + profile,
            QCoreApplication::applicationFilePath(), QStringLiteral("--run"), copy.year, copy.reporting});
    process.setStandardErrorFile(folder + QStringLiteral("/valgrind.txt"));
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    QFile file(profile);
    file.open(QIODevice::ReadOnly);
    static const QRegularExpression totals(QStringLiteral("^totals: (\\d+)"), QRegularExpression::MultilineOption);
    return totals.match(QString::fromUtf8(file.readAll())).captured(1).toLongLong();
}

// The run on both books in turns, three rounds; the ratios of the least times and peaks (against the
// goals of the runs that hold nothing when `goals`); the least times.
std::pair<double, double> compare(const Books& reference, const Books& upgraded, const QString& folder,
    const QString& change, int rounds = 3, bool goals = true)
{
    Measured best[2];
    for (int round = 0; round < rounds; ++round)
        for (int kind = 0; kind < 2; ++kind) {
            const Measured m = measure(kind == 0 ? reference : upgraded, folder, change);
            out << "  round " << round + 1 << (kind == 0 ? ", never upgraded: " : ", upgraded: ")
                << QString::number(m.seconds, 'f', 3) << " s, peak " << QString::number(m.peakBytes / 1048576.0, 'f', 1)
                << " MiB (" << m.told << ")" << Qt::endl;
            if (round == 0 || m.seconds < best[kind].seconds)
                best[kind].seconds = m.seconds;
            if (round == 0 || m.peakBytes < best[kind].peakBytes)
                best[kind].peakBytes = m.peakBytes;
        }
    const double time = best[1].seconds / best[0].seconds;
    const double peak = best[1].peakBytes / best[0].peakBytes;
    out << "  upgraded/never upgraded: time " << QString::number(time, 'f', 2)
        << (!goals               ? ""
                   : time <= 1.3 ? " (within 1.3)"
                                 : " (NOT within 1.3)")
        << ", peak memory " << QString::number(peak, 'f', 2)
        << (!goals               ? ""
                   : peak <= 1.2 ? " (within 1.2)"
                                 : " (NOT within 1.2)")
        << Qt::endl;
    return {best[0].seconds, best[1].seconds};
}

// The run on books of `held` and ten times as many open payments beside earlier ones of `kind`, against
// the same run on the books never upgraded (three rounds for the smaller books, `rounds` for the
// larger): the least times of each size, never upgraded and upgraded.
std::array<std::pair<double, double>, 2> atTwoSizes(
    const QString& work, int held, Earlier kind, const char* what, int rounds, bool goals)
{
    const QString runs = work + QStringLiteral("/runs");
    QDir().mkpath(runs);
    std::array<std::pair<double, double>, 2> seconds;
    for (int size = 0; size < 2; ++size) {
        const int open = size == 0 ? held : held * 10;
        const QString folder = work + QStringLiteral("/books%1").arg(open);
        out << open << what << Qt::endl;
        const Books reference = makeBooks(folder + QStringLiteral("/reference"), open, 0, false, kind);
        const Books upgraded = makeBooks(folder + QStringLiteral("/upgraded"), open, 0, true, kind);
        seconds[std::size_t(size)] = compare(reference, upgraded, runs, QString(), size == 0 ? 3 : rounds, goals);
        QDir(folder).removeRecursively();
    }
    return seconds;
}

// Runs holding `held` and ten times as many corrected copies of upgraded payments.
void heldRuns(const QString& work, int held)
{
    const auto seconds = atTwoSizes(work, held, Earlier::CorrectedCopies,
        " open payments, each a corrected copy of an upgraded one (held):", 1, true);
    out << "Growth for ten times the payments: never upgraded "
        << QString::number(seconds[1].first / seconds[0].first, 'f', 1) << ", upgraded "
        << QString::number(seconds[1].second / seconds[0].second, 'f', 1) << Qt::endl;
}

// Runs holding `held` and ten times as many payments of one fee and day beside as many upgraded ones of
// the same fee and day; the growth of the held run checked. 1 when it passes its bound.
int resemblingRuns(const QString& work, int held)
{
    const auto seconds = atTwoSizes(work, held, Earlier::Fees,
        " open payments of one fee and day beside as many upgraded ones of that fee and day (held):", 2, false);
    bench::GrowthBounds bounds;
    const double referenceGrowth = seconds[1].first / seconds[0].first;
    const double heldGrowth = seconds[1].second / seconds[0].second;
    out << "Growth for ten times the payments: never upgraded " << QString::number(referenceGrowth, 'f', 1) << ", held "
        << QString::number(heldGrowth, 'f', 1) << bounds.check(QStringLiteral("held run"), heldGrowth, 15) << Qt::endl;
    return bounds.exitCode("bench_esr_booking --resembling");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        if (argc == 4 && QByteArray(argv[1]) == "--run")
            return bookingRun(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        if (argc >= 2 && QByteArray(argv[1]) == "--resembling") {
            QTemporaryDir work;
            bench::isolateSettings(work);
            return resemblingRuns(work.path(), argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000);
        }
        if (argc >= 2 && QByteArray(argv[1]) == "--held") {
            QTemporaryDir work;
            bench::isolateSettings(work);
            heldRuns(work.path(), argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 80100);
            return 0;
        }
        const int open = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
        const int earlier = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1500000;
        QTemporaryDir work;
        bench::isolateSettings(work);
        out << "ESR booking run beside " << earlier << " earlier payments" << Qt::endl;
        const Books reference = makeBooks(work.filePath(QStringLiteral("reference")), open, earlier, false);
        const Books upgraded = makeBooks(work.filePath(QStringLiteral("upgraded")), open, earlier, true);
        const QString runs = work.filePath(QStringLiteral("runs"));
        QDir().mkpath(runs);
        out << open << " open payments, left open:" << Qt::endl;
        compare(reference, upgraded, runs, QString());
        const int booked = std::max(1, open / 10);
        out << booked << " open payments, booked:" << Qt::endl;
        compare(reference, upgraded, runs, bookable(booked));

        const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
        if (valgrind.isEmpty()) {
            out << "Instructions inside the hold: skipped, valgrind not found" << Qt::endl;
            return 0;
        }
        out << "Instructions inside the hold (callgrind), books never upgraded, beside 5000 earlier payments:"
            << Qt::endl;
        for (const int payments : {1000, 4000}) {
            const QString folder = work.filePath(QStringLiteral("hold%1").arg(payments));
            const Books books = makeBooks(folder, payments, 5000, false);
            out << "  " << payments << " open payments: " << holdInstructions(valgrind, books, folder) << Qt::endl;
        }
    } catch (const value::Error& e) {
        out << "bench_esr_booking failed: " << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}
