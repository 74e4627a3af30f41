// An ESR file imported again onto its own records after the time-and-fee file was brought up to the
// bank's own values: the file was imported and booked by the version before, 1% of its records
// corrected (invoice number and amount), and the file set back to schema version 1 and brought up by
// the module's check (their Sent* values Null, so that only the present values are known). The
// reference is the same import on the same books never set back (each record known by the bank's
// values). Both skip every record but the corrected ones. Each import is a process of its own on fresh
// copies; the two alternate for three rounds and the least time counts. At about 1 MB and 10 MB of
// file: the ratio to the reference, and the growth of each for ten times the records (linear: about 10).
//
//   bench_esr_import [records]   (default 9804: 1.25 MB; then ten times as many)
//   bench_esr_import --import DATABASE FILE   (one import: prints its seconds and the payments read)

#include "BenchProcess.h"
#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrRecordFile.h"
#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QTextStream out(stdout);

// A file of that many payments of one participant, each its own invoice, credited over the 28 days
// of November 2026, in the banks' shape (126 characters, CR LF).
void writeFile(const QString& path, int records)
{
    QList<suite::EsrPayment> payments;
    payments.reserve(records);
    for (int i = 0; i < records; ++i) {
        suite::EsrPayment p;
        p.participant = QStringLiteral("010123456");
        p.reference = suite::EsrRecordFile::Reference(1, 1, QString::number(11000 + i % 400), 1 + i);
        p.amount = value::Currency::fromUnits((500 + i % 70000) * 100LL);
        p.credited = value::Date::fromYmd(2026, 11, 1 + i % 28);
        p.submitted = p.processed = value::Date(p.credited.serial() - 1);
        payments << p;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw value::Error(value::err::PathFileAccessError, path);
    for (const suite::EsrPayment& p : payments)
        file.write(suite::EsrRecordFile::RecordLine(p).toLatin1().leftJustified(126, ' ') + "\r\n");
    file.write(suite::EsrRecordFile::TotalLine(payments.first().participant, payments).toLatin1() + "\r\n");
}

// Imports the file into the database in this process; its seconds and the payments read.
std::pair<double, int> import(const QString& database, const QString& file)
{
    suite::ScopedScriptedSuiteUi ui;
    ui::ScopedScriptedMessageBox boxes;
    ui.answer(QStringLiteral("BillingEsrImport"), {{QStringLiteral("File"), file}});
    suite::EsrImport esrImport([database] { return database; }, {});
    QElapsedTimer timer;
    timer.start();
    esrImport.Execute();
    return {double(timer.nsecsElapsed()) / 1e9, esrImport.imported()};
}

// As the version before the bank's own values wrote the file: without them (and the indexes on them).
void setBack(const QString& database)
{
    suite::SqliteDb db(database);
    suite::SqliteTransaction transaction(db);
    db.exec(QStringLiteral(
        "CREATE TABLE Older (ID INTEGER PRIMARY KEY, SystemID LONG NOT NULL, BesrIndex LONG NOT NULL, BillingNr LONG, "
        "PaymentDate DATETIME, BookDate DATETIME, Amount CURRENCY NOT NULL DEFAULT 0, BookingState SHORT NOT NULL "
        "DEFAULT 0, AccountClient TEXT); INSERT INTO Older SELECT ID, SystemID, BesrIndex, BillingNr, PaymentDate, "
        "BookDate, Amount, BookingState, AccountClient FROM BesrData; DROP TABLE BesrData; ALTER TABLE Older RENAME "
        "TO BesrData; CREATE TABLE OlderSetup (ID INTEGER PRIMARY KEY, SchemaVersion LONG NOT NULL, DefaultPersonID "
        "LONG); INSERT INTO OlderSetup SELECT ID, 1, DefaultPersonID FROM Setup; DROP TABLE Setup; ALTER TABLE "
        "OlderSetup RENAME TO Setup"));
    transaction.commit();
}

struct Books {
    QString reference; // never set back
    QString upgraded;
};

// The file imported and booked, 1% corrected; the copy set back and brought up again.
Books makeBooks(const QString& folder, const QString& file)
{
    const Books books {folder + QStringLiteral("/reference.tdb5r"), folder + QStringLiteral("/upgraded.tdb5r")};
    suite::ModuleSchema::createFile(books.reference, QStringLiteral("Reporting"));
    import(books.reference, file);
    suite::SqliteDb(books.reference)
        .exec(QStringLiteral("UPDATE BesrData SET BookingState = 1; UPDATE BesrData SET BillingNr = BillingNr + "
                             "500000, Amount = Amount - 1 WHERE ID % 100 = 0"));
    if (!QFile::copy(books.reference, books.upgraded))
        throw value::Error(value::err::PathFileAccessError, books.upgraded);
    setBack(books.upgraded);
    out << "  " << suite::ModuleSchema::checkFile(books.upgraded, QStringLiteral("Reporting")).section("; ", 1)
        << Qt::endl;
    return books;
}

struct Measured {
    double seconds = 0;
    int read = 0;
};

Measured measure(const QString& database, const QString& file, const QString& folder)
{
    const QString copy = folder + QStringLiteral("/run.tdb5r");
    QFile::remove(copy);
    if (!QFile::copy(database, copy))
        throw value::Error(value::err::PathFileAccessError, copy);
    const QString said = folder + QStringLiteral("/said.txt");
    bench::runProgram({QCoreApplication::applicationFilePath(), QStringLiteral("--import"), copy, file}, said);
    QFile told(said);
    told.open(QIODevice::ReadOnly);
    const QStringList words = QString::fromUtf8(told.readAll()).split(QLatin1Char(' '));
    return {words.value(0).toDouble(), words.value(1).trimmed().toInt()};
}

// The least time of three rounds on each books: reference first, then upgraded.
std::pair<double, double> compare(int records, const QString& folder)
{
    const QString file = folder + QStringLiteral("/ESR.v11");
    writeFile(file, records);
    out << records << " records, " << QString::number(double(QFile(file).size()) / 1e6, 'f', 2) << " MB:" << Qt::endl;
    const Books books = makeBooks(folder, file);
    double best[2] = {};
    for (int round = 0; round < 3; ++round)
        for (int kind = 0; kind < 2; ++kind) {
            const Measured m = measure(kind == 0 ? books.reference : books.upgraded, file, folder);
            out << "  round " << round + 1 << (kind == 0 ? ", never upgraded: " : ", upgraded: ")
                << QString::number(m.seconds, 'f', 3) << " s, " << m.read << " read" << Qt::endl;
            if (round == 0 || m.seconds < best[kind])
                best[kind] = m.seconds;
        }
    out << "  upgraded/never upgraded: " << QString::number(best[1] / best[0], 'f', 2) << Qt::endl;
    for (const QString& f : {file, books.reference, books.upgraded})
        QFile::remove(f);
    return {best[0], best[1]};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        if (argc == 4 && QByteArray(argv[1]) == "--import") {
            const auto [seconds, read] = import(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
            out << seconds << ' ' << read << Qt::endl;
            return 0;
        }
        const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 9804;
        QTemporaryDir work;
        bench::isolateSettings(work);
        out << "ESR file imported again onto its records, 1% of them corrected before the upgrade" << Qt::endl;
        const auto small = compare(records, work.path());
        const auto large = compare(records * 10, work.path());
        out << "Growth for ten times the records: never upgraded "
            << QString::number(large.first / small.first, 'f', 1) << ", upgraded "
            << QString::number(large.second / small.second, 'f', 1) << Qt::endl;
    } catch (const value::Error& e) {
        out << "bench_esr_import failed: " << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}
