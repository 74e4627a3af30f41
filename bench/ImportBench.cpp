// The imports of the bank's files: ESR (v11) files and payment orders (pain.001) of 2,000, 20,000 and
// 200,000 records, each imported into a new module database, against the floor of inserting the
// same number of rows with SQLite's C API in one transaction. Prints the time per record, which
// must stay flat (at most 1.5 times from the smallest to the largest file), and the time and peak
// memory of refusing a 100 MB remittance text and /dev/zero (both built or found at run time), and
// the time of deciding files of 4, 16 and 64 MiB of comments full of "<" and ">", which must grow
// linearly (the time per MiB about the same at 64 MiB as at 4 MiB).
//
//
// Then the peak memory of ESR imports of files of 10, 50 and 100 MB in the banks' shape (lines padded
// to 126 characters, submission references and microfilm numbers), each import in a process of its
// own, against the peak of importing a file of 100 records (the program itself) measured in the same
// run: the import must hold less than the file's size beyond that. For comparison, the peak of
// reading the same files into a list of payments.
//
// Then the import of a payment file of 20,000 payments (every tenth without a reference) into a module
// database holding 500,000 payments of earlier files, 2,000 of them from a file of the same name, and the
// same at a tenth of both (2,000 into 50,000; the import journal holds 524,285 payments, so that ten times
// the larger size does not fit): once as imported after the file's upgrade (their Sent* values known) and
// once as imported before it (Sent* Null, the file's last day of them kept as the upgrade keeps it; the
// payments imported are dated within it, so that each one not found is held and named with the upgraded
// payment it resembles most). Each import runs in a process of its own, three times, the two files in
// turn (the least time and peak count); its time and peak memory on the upgraded file against the same
// import on the file without upgraded payments, and the growth of each from the smaller size to the larger.
//
// Then the same sizes of payment files to 70 receivers, imported into files of upgraded payments that share
// sender, receiver and day with every payment imported (of their own references and amounts, half of them
// on the day of the payments): each payment is held and named with the nearest of many (357 at the smaller
// size, 3,570 at the larger); 2,000 held against 50,000 upgraded and 20,000 against 500,000, against the
// same imports into the same files never upgraded. The upgraded import's growth for x10 is checked against
// its bound (GrowthBounds): the benchmark exits 1 beyond it.
//
//   bench_import [largest]   (default 200000)
//   bench_import --memory    (the peak memory only)
//   bench_import --upgraded [payments]   (the imports into upgraded files only; default 500000, and a tenth)
//   bench_import --resembling [payments]   (the imports holding payments resembling many; default 500000, and a tenth)
//   bench_import --esr-peak FILE | --esr-list FILE   (one import or reading, for the peak memory)
//   bench_import --pain-import DATABASE FILE   (one import into that database; prints its seconds and
//                                              its description)

#include "BenchProcess.h"
#include "GrowthBounds.h"
#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrRecordFile.h"
#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/modules/RemitexModule.h"
#include "suite/remitex/ImportJournal.h"
#include "suite/remitex/PaymentFile.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/ImportFile.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Date.h"
#include "value/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

QTextStream out(stdout);

long peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw value::Error(value::err::PathFileAccessError, path);
}

// Records of one participant with distinct references and amounts, closed by their total.
QByteArray esrFile(int records)
{
    QList<suite::EsrPayment> payments;
    QByteArray content;
    for (int i = 0; i < records; ++i) {
        suite::EsrPayment p;
        p.participant = QStringLiteral("010123456");
        p.reference = suite::EsrRecordFile::Reference(1, 1, QString::number(11000 + i % 500), i + 1);
        p.amount = value::Currency::fromUnits((1000 + i % 90000) * 100LL);
        p.submitted = p.processed = p.credited = value::Date::fromYmd(2026, 4, 1 + i % 28);
        content += suite::EsrRecordFile::RecordLine(p).toLatin1().leftJustified(126, ' ') + "\r\n";
        payments.append(p);
    }
    return content + suite::EsrRecordFile::TotalLine(QStringLiteral("010123456"), payments).toLatin1();
}

// Payments with distinct references, or every `withoutReference`-th without one (NOTPROVIDED), to that
// many receivers in turn.
QByteArray painFile(
    int records, const QByteArray& text = QByteArray(), int withoutReference = 0, int receivers = 700)
{
    QByteArray transfers;
    qint64 cents = 0;
    for (int i = 0; i < records; ++i) {
        const qint64 amount = 1000 + i % 90000;
        cents += amount;
        transfers += "<CdtTrfTxInf><PmtId><EndToEndId>"
            + (withoutReference > 0 && i % withoutReference == 0 ? QByteArray("NOTPROVIDED")
                                                                  : "E2E-" + QByteArray::number(i))
            + "</EndToEndId></PmtId><Amt><InstdAmt Ccy=\"CHF\">" + QByteArray::number(amount / 100) + "."
            + QByteArray::number(amount % 100).rightJustified(2, '0')
            + "</InstdAmt></Amt><Cdtr><Nm>Lieferant " + QByteArray::number(i % receivers)
            + "</Nm></Cdtr><CdtrAcct><Id><IBAN>CH56048350123456" + QByteArray::number(10000 + i % receivers)
            + "</IBAN></Id></CdtrAcct><RmtInf><Ustrd>" + (text.isEmpty() ? "Rechnung " + QByteArray::number(i) : text)
            + "</Ustrd></RmtInf></CdtTrfTxInf>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.09\">"
           "<CstmrCdtTrfInitn><GrpHdr><MsgId>BENCH</MsgId><NbOfTxs>"
        + QByteArray::number(records) + "</NbOfTxs><CtrlSum>" + QByteArray::number(cents / 100) + "."
        + QByteArray::number(cents % 100).rightJustified(2, '0')
        + "</CtrlSum></GrpHdr><PmtInf><ReqdExctnDt><Dt>2026-04-01</Dt></ReqdExctnDt><DbtrAcct><Id><IBAN>"
          "CH9300762011623852957</IBAN></Id></DbtrAcct>\n"
        + transfers + "</PmtInf></CstmrCdtTrfInitn></Document>\n";
}

// One payment whose remittance text is that long, written piece by piece.
void writeLongText(const QString& path, qint64 length)
{
    const QByteArray file = painFile(1, "@");
    const qsizetype at = file.indexOf('@');
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw value::Error(value::err::PathFileAccessError, path);
    out.write(file.left(at));
    const QByteArray piece(1024 * 1024, 'x');
    for (qint64 written = 0; written < length; written += piece.size())
        out.write(piece);
    out.write(file.mid(at + 1));
}

// A payment file of about that many bytes: one payment and comments of 60 KiB full of "<" and ">"
// (each under the reader's limit of a construct), or one comment of that size (refused).
void writeComments(const QString& path, qint64 bytes, bool one)
{
    const QByteArray file = painFile(1);
    const qsizetype at = file.indexOf("<PmtInf>");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw value::Error(value::err::PathFileAccessError, path);
    out.write(file.left(at));
    const QByteArray signs = QByteArray("<>").repeated(30 * 1024);
    if (one) {
        out.write("<!--");
        for (qint64 written = 0; written < bytes; written += signs.size())
            out.write(signs);
        out.write("-->");
    } else {
        const QByteArray comment = "<!--" + signs + "-->\n";
        for (qint64 written = 0; written < bytes; written += comment.size())
            out.write(comment);
    }
    out.write(file.mid(at));
}

// An ESR file of about that many bytes in the banks' shape: records padded with blanks to 126
// characters and ended by CR LF, each with its own submission reference of digits and blanks and its
// microfilm number, closed by the participant's total record; written record by record.
void writeBankEsrFile(const QString& path, qint64 bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw value::Error(value::err::PathFileAccessError, path);
    const QString participant = QStringLiteral("010123456");
    const qint64 records = (bytes - 128) / 128;
    qint64 rappen = 0;
    for (qint64 i = 0; i < records; ++i) {
        suite::EsrPayment p;
        p.participant = participant;
        p.reference = suite::EsrRecordFile::Reference(1, 1, QString::number(11000 + i % 500), int(i + 1));
        p.amount = value::Currency::fromUnits((1000 + i % 90000) * 100LL);
        p.submitted = p.processed = p.credited = value::Date::fromYmd(2026, 4, 1 + int(i % 28));
        rappen += 1000 + i % 90000;
        QString line = suite::EsrRecordFile::RecordLine(p);
        line.replace(49, 10, QStringLiteral("%1  %2").arg(i / 10000 % 10000, 4, 10, QLatin1Char('0')).arg(i % 10000, 4, 10, QLatin1Char('0')));
        line.replace(77, 9, QStringLiteral("%1").arg(i, 9, 10, QLatin1Char('0')));
        out.write(line.toLatin1().leftJustified(126, ' ') + "\r\n");
    }
    // Code, participant, sort key, sum, count, date and charges: 87 characters.
    out.write((QStringLiteral("999") + participant + QString(27, QLatin1Char('9'))
        + QString::number(rappen).rightJustified(12, QLatin1Char('0'))
        + QString::number(records).rightJustified(12, QLatin1Char('0')) + QString(6 + 18, QLatin1Char('0')))
                  .toLatin1());
}

// Inserting the same number of rows, the floor of any import.
double floorSeconds(const QString& path, int records)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "CREATE TABLE t (a INTEGER, b INTEGER, c INTEGER, d REAL, e REAL, f REAL, g TEXT); BEGIN", nullptr,
        nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < records; ++i) {
        for (int c = 1; c <= 3; ++c)
            sqlite3_bind_int(insert, c, i + c);
        for (int c = 4; c <= 6; ++c)
            sqlite3_bind_double(insert, c, 46000.0 + i % 28);
        sqlite3_bind_text(insert, 7, "11004", -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return double(timer.nsecsElapsed()) / 1e9;
}

// A new, empty database of the module.
QString newDatabase(const QString& folder, const QString& module)
{
    const QString database = folder + QStringLiteral("/bench") + suite::ModuleSchema::fileExtension(module);
    QFile::remove(database);
    suite::ModuleSchema::createFile(database, module);
    return database;
}

double importEsr(const QString& folder, const QString& file)
{
    const QString database = newDatabase(folder, QStringLiteral("Reporting"));
    suite::ScopedScriptedSuiteUi ui;
    ui::ScopedScriptedMessageBox boxes;
    ui.answer(QStringLiteral("BillingEsrImport"), {{QStringLiteral("File"), file}});
    suite::EsrImport import([database] { return database; }, {});
    QElapsedTimer timer;
    timer.start();
    import.Execute();
    return double(timer.nsecsElapsed()) / 1e9;
}

// One run of this program for the peak memory: the import of the file into a new database, or the
// reading of the file into a list of payments; prints how many payments it took.
int peakRun(const QString& mode, const QString& file)
{
    if (mode == QLatin1String("--esr-list")) {
        const QList<suite::EsrPayment> read = suite::ImportFile::readWith(
            file, [](QIODevice& in) { return suite::EsrRecordFile::Parse(in); });
        out << read.size() << Qt::endl;
        return 0;
    }
    QTemporaryDir folder;
    const QString database = newDatabase(folder.path(), QStringLiteral("Reporting"));
    suite::ScopedScriptedSuiteUi ui;
    ui::ScopedScriptedMessageBox boxes;
    ui.answer(QStringLiteral("BillingEsrImport"), {{QStringLiteral("File"), file}});
    suite::EsrImport import([database] { return database; }, {});
    import.Execute();
    out << import.imported() << Qt::endl;
    if (import.imported() == 0 && !boxes.shown().isEmpty())
        out << boxes.shown().last().request.text << Qt::endl;
    return import.imported() > 0 ? 0 : 1;
}

// The peak of a run of this program on the file, and how many payments it took.
std::pair<double, qint64> peakOf(const QString& mode, const QString& file, const QString& said)
{
    const bench::ProgramRun run = bench::runProgram({QCoreApplication::applicationFilePath(), mode, file}, said);
    QFile told(said);
    told.open(QIODevice::ReadOnly);
    return {run.peakBytes, told.readAll().trimmed().toLongLong()};
}

void esrPeakMemory(const QString& folder)
{
    const QString file = folder + QStringLiteral("/peak.v11");
    const QString said = folder + QStringLiteral("/peak.txt");
    const double megabyte = 1000.0 * 1000.0;
    writeBankEsrFile(file, 100 * 128 + 128);
    const double reference = peakOf(QStringLiteral("--esr-peak"), file, said).first;
    out << "ESR import peak memory (each in a process of its own); reference, a file of 100 records: "
        << QString::number(reference / megabyte, 'f', 1) << " MB" << Qt::endl;
    for (const int megabytes : {10, 50, 100}) {
        writeBankEsrFile(file, qint64(megabytes) * 1000 * 1000);
        const double size = double(QFileInfo(file).size());
        const auto [peak, records] = peakOf(QStringLiteral("--esr-peak"), file, said);
        const double listPeak = peakOf(QStringLiteral("--esr-list"), file, said).first;
        out << "  " << megabytes << " MB (" << records << " records): peak " << QString::number(peak / megabyte, 'f', 1)
            << " MB, above the reference " << QString::number((peak - reference) / size, 'f', 2)
            << "x the file's size" << ((peak - reference) < size ? " (within)" : " (NOT within)")
            << "; reading into a list of payments: " << QString::number((listPeak - reference) / size, 'f', 2) << "x"
            << Qt::endl;
    }
    QFile::remove(file);
}

// The seconds of one import of the file into the payment-import database; its description into
// `description` when given.
double timedPainImport(const QString& database, const QString& file, QString* description = nullptr)
{
    ui::ScopedScriptedMessageBox boxes;
    suite::RemitexModule module;
    module.DatabaseOpen(database);
    QElapsedTimer timer;
    timer.start();
    module.ImportJournal()->importFile(file);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (description)
        *description = module.ImportJournal()->ImportDescription();
    module.Terminate();
    return seconds;
}

double importPain(const QString& folder, const QString& file)
{
    return timedPainImport(newDatabase(folder, QStringLiteral("Remitex")), file);
}

// One import of the file into the database, for its peak memory; prints its seconds and its description.
int painImportRun(const QString& database, const QString& file)
{
    QString description;
    const double seconds = timedPainImport(database, file, &description);
    out << seconds << Qt::endl << description << Qt::endl;
    return 0;
}

// A module database of that many payments of earlier files from the sender of the payment files to the
// first of its receivers in turn, their day, reference and file SQL expressions of their number i;
// imported before the file's upgrade (Sent* Null, `kept` the days of Setup the upgrade keeps) or after it.
QString paymentsDatabase(const QString& folder, int payments, int receivers, const QByteArray& day,
    const QByteArray& reference, const QByteArray& file, const QByteArray& kept, bool upgraded)
{
    const QString database = newDatabase(folder, QStringLiteral("Remitex"));
    sqlite3* db = nullptr;
    sqlite3_open(database.toUtf8().constData(), &db);
    const QByteArray fill = "BEGIN; WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + QByteArray::number(payments - 1)
        + ") INSERT INTO ImportData (Status, SenderKey, ReceiverKey, BookDate, Amount, SenderAccount, "
          "ReceiverAccount, BookingText, Reference, ImportFile) SELECT 'B', 'CH9300762011623852957', "
          "'CH56048350123456' || (10000 + i % "
        + QByteArray::number(receivers) + "), " + day + ", 10 + i % 9000, '1020', '6000', 'Rechnung ' || i, "
        + reference + ", " + file + " FROM n; "
        + (upgraded ? "UPDATE Setup SET " + kept + "; "
                    : QByteArray("UPDATE ImportData SET SentSenderKey = SenderKey, SentReceiverKey = ReceiverKey, "
                                 "SentBookDate = BookDate, SentAmount = Amount; "))
        + "COMMIT";
    char* error = nullptr;
    if (sqlite3_exec(db, fill.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        throw value::Error(value::err::PathFileAccessError, QString::fromUtf8(error));
    sqlite3_close(db);
    const QString kind = folder + (upgraded ? QStringLiteral("/upgraded") : QStringLiteral("/never-upgraded"))
        + suite::ModuleSchema::fileExtension(QStringLiteral("Remitex"));
    QFile::remove(kind);
    QFile::rename(database, kind);
    return kind;
}

// That many payments of earlier files (each file 1,000 payments with references), a 250th of them without
// a reference from a file named as the one imported; upgraded, their last day kept as the upgrade keeps it.
QString earlierPayments(const QString& folder, int payments, bool upgraded)
{
    const QByteArray named = QByteArray::number(payments / 250);
    return paymentsDatabase(folder, payments, 700, "46000 + i % 300",
        "CASE WHEN i < " + named + " THEN NULL ELSE 'ALT-' || i END",
        "CASE WHEN i < " + named + " THEN 'bench.xml' ELSE 'Alt ' || (i / 1000) || '.xml' END",
        "UpgradedUntil = (SELECT MAX(BookDate) FROM ImportData)", upgraded);
}

// Payments that resemble those of the payment file: to as few receivers.
constexpr int ResemblingReceivers = 70;

// That many payments of earlier files that share the sender, the receivers and the day of the payment file
// (painFile: 01.04.2026), each of its own reference and amount, half of them on that day and half the day
// before; upgraded a week later.
QString resemblingPayments(const QString& folder, int payments, bool upgraded)
{
    const QByteArray day = QByteArray::number(int(value::Date::fromYmd(2026, 4, 1).serial()));
    return paymentsDatabase(folder, payments, ResemblingReceivers, day + " - i % 2", "'ALT-' || i",
        "'Alt ' || (i / 1000) || '.xml'", "UpgradedUntil = " + day + ", UpgradedOn = " + day + " + 7", upgraded);
}

// The earlier payments of an import: a database of that many, upgraded or not; and how many receivers
// the payment file imported pays, as they do.
struct Earlier {
    QString (*payments)(const QString& folder, int payments, bool upgraded);
    int receivers;
};
const Earlier ManyFiles {earlierPayments, 700};
const Earlier Resembling {resemblingPayments, ResemblingReceivers};

struct UpgradedRuns {
    double seconds[2] = {}; // not upgraded, upgraded
    double peak[2] = {};
};

// Each import runs this often, the two kinds in turn; the least time and peak count.
constexpr int Rounds = 3;

UpgradedRuns upgradedImports(const QString& folder, int payments, const Earlier& earlier)
{
    const QString file = folder + QStringLiteral("/bench.xml");
    const QString said = folder + QStringLiteral("/said.txt");
    const QString database
        = folder + QStringLiteral("/run") + suite::ModuleSchema::fileExtension(QStringLiteral("Remitex"));
    const int imported = payments / 25;
    write(file, painFile(imported, QByteArray(), 10, earlier.receivers));
    out << "pain.001 of " << imported << " payments into a file holding " << payments
        << " earlier payments (each in a process of its own, the least of " << Rounds << "):" << Qt::endl;
    const QString built[2] = {earlier.payments(folder, payments, false), earlier.payments(folder, payments, true)};
    UpgradedRuns runs;
    QString description[2];
    for (int round = 0; round < Rounds; ++round)
        for (const bool upgraded : {false, true}) {
            QFile::remove(database);
            QFile::copy(built[upgraded], database);
            const double peak = bench::runProgram(
                {QCoreApplication::applicationFilePath(), QStringLiteral("--pain-import"), database, file}, said)
                                    .peakBytes;
            QFile told(said);
            told.open(QIODevice::ReadOnly);
            const double seconds = told.readLine().trimmed().toDouble();
            description[upgraded] = QString::fromUtf8(told.readLine().trimmed());
            runs.seconds[upgraded] = round == 0 ? seconds : std::min(runs.seconds[upgraded], seconds);
            runs.peak[upgraded] = round == 0 ? peak : std::min(runs.peak[upgraded], peak);
        }
    for (const bool upgraded : {false, true}) {
        out << "  " << (upgraded ? "imported before the upgrade" : "imported after the upgrade ") << ": import "
            << QString::number(runs.seconds[upgraded], 'f', 3) << " s, peak "
            << QString::number(runs.peak[upgraded] / 1024 / 1024, 'f', 1) << " MiB ("
            << description[upgraded].section(QStringLiteral(": "), 1) << ")" << Qt::endl;
        QFile::remove(built[upgraded]);
    }
    QFile::remove(database);
    out << "  upgraded/not upgraded: time " << QString::number(runs.seconds[1] / runs.seconds[0], 'f', 2)
        << "x, peak " << QString::number(runs.peak[1] / runs.peak[0], 'f', 2) << "x ("
        << (runs.peak[1] >= runs.peak[0] ? "+" : "")
        << QString::number((runs.peak[1] - runs.peak[0]) / 1024 / 1024, 'f', 1) << " MiB)" << Qt::endl;
    return runs;
}

// The imports at a tenth of the size and at the size, and how each grew; with `bounds`, the upgraded
// import's time is checked against the growth bound.
void upgradedGrowth(const QString& folder, int payments, const Earlier& earlier, bench::GrowthBounds* bounds = nullptr)
{
    constexpr double TimeBound = 15; // about x10, with room for a loaded machine
    const UpgradedRuns small = upgradedImports(folder, payments / 10, earlier);
    const UpgradedRuns large = upgradedImports(folder, payments, earlier);
    for (const bool upgraded : {false, true}) {
        const double time = large.seconds[upgraded] / small.seconds[upgraded];
        const QString beyond
            = upgraded && bounds ? bounds->check(QStringLiteral("upgraded import, time"), time, TimeBound) : QString();
        out << "  x10, " << (upgraded ? "upgraded    " : "not upgraded") << ": time " << QString::number(time, 'f', 2)
            << "x" << beyond << ", peak " << QString::number(large.peak[upgraded] / small.peak[upgraded], 'f', 2) << "x"
            << Qt::endl;
    }
}

void refusal(const QString& what, const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    QString message = QStringLiteral("nicht abgelehnt");
    try {
        run();
    } catch (const value::Error& e) {
        message = e.description().left(110);
    }
    out << "  " << what << ": " << QString::number(double(timer.nsecsElapsed()) / 1e9, 'f', 3) << " s, peak "
        << peakMegabytes() << " MB: " << message << Qt::endl;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--pain-import")
        return painImportRun(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc >= 2 && QByteArray(argv[1]) == "--upgraded") {
        QTemporaryDir folder;
        upgradedGrowth(folder.path(), argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500000, ManyFiles);
        return 0;
    }
    bench::GrowthBounds bounds;
    if (argc >= 2 && QByteArray(argv[1]) == "--resembling") {
        QTemporaryDir folder;
        out << "Held payments resembling many upgraded ones:" << Qt::endl;
        upgradedGrowth(
            folder.path(), argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500000, Resembling, &bounds);
        return bounds.exitCode("bench_import");
    }
    if (argc == 3)
        return peakRun(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && QByteArray(argv[1]) == "--memory") {
        QTemporaryDir folder;
        esrPeakMemory(folder.path());
        return 0;
    }
    const int largest = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    QTemporaryDir folder;
    const QList<int> sizes {largest / 100, largest / 10, largest};
    try {
        // First, while the peak memory is still that of the program alone.
        out << "Refusals (peak memory of the process so far):" << Qt::endl;
        const QString longText = folder.filePath(QStringLiteral("lang.xml"));
        writeLongText(longText, 99 * 1024 * 1024);
        refusal(QStringLiteral("pain.001 with a 99 MB remittance text"),
            [&] { importPain(folder.path(), longText); });
        QFile::remove(longText);
        refusal(QStringLiteral("/dev/zero as the payment file"),
            [&] { importPain(folder.path(), QStringLiteral("/dev/zero")); });
        refusal(QStringLiteral("/dev/zero as the ESR file"),
            [] {
                suite::ImportFile::readWith(
                    QStringLiteral("/dev/zero"), [](QIODevice& in) { return suite::EsrRecordFile::Parse(in); });
            });
        // Comments full of "<" and ">": decided in time linear in the file's size.
        for (const bool one : {false, true}) {
            QList<double> perMegabyte;
            for (const int megabytes : {4, 16, 64}) {
                const QString file = folder.filePath(QStringLiteral("kommentare.xml"));
                writeComments(file, qint64(megabytes) * 1024 * 1024, one);
                QElapsedTimer timer;
                timer.start();
                QString outcome = QStringLiteral("read");
                try {
                    suite::PaymentFile::read(file);
                } catch (const value::Error& e) {
                    outcome = QStringLiteral("refused: ") + e.description().section(QStringLiteral("): "), 1).left(60);
                }
                const double seconds = double(timer.nsecsElapsed()) / 1e9;
                perMegabyte << seconds / megabytes;
                out << "pain.001 with " << megabytes << " MiB " << (one ? "in one comment" : "of comments")
                    << " full of < and >: " << QString::number(seconds, 'f', 3) << " s, " << outcome << Qt::endl;
            }
            out << "pain.001 " << (one ? "one comment" : "comments") << ", time per MiB, 64 MiB/4 MiB: "
                << QString::number(perMegabyte.last() / perMegabyte.first(), 'f', 2) << Qt::endl;
        }
        for (const QString& kind : QStringList {QStringLiteral("ESR v11"), QStringLiteral("pain.001")}) {
            const bool esr = kind.startsWith(QLatin1String("ESR"));
            QList<double> perRecord;
            for (const int records : sizes) {
                const QString file = folder.filePath(esr ? QStringLiteral("bench.v11") : QStringLiteral("bench.xml"));
                write(file, esr ? esrFile(records) : painFile(records));
                const double seconds = esr ? importEsr(folder.path(), file) : importPain(folder.path(), file);
                const double floor = floorSeconds(folder.filePath(QStringLiteral("floor.db")), records);
                perRecord << seconds / records;
                out << kind << " " << records << " records: " << QString::number(seconds, 'f', 3) << " s, "
                    << QString::number(seconds / records * 1e6, 'f', 2) << " us/record, "
                    << QString::number(seconds / floor, 'f', 1) << "x the SQLite insert floor" << Qt::endl;
            }
            const double ratio = perRecord.last() / perRecord.first();
            out << kind << " time per record, largest/smallest: " << QString::number(ratio, 'f', 2)
                << (ratio <= 1.5 ? " (flat)" : " (NOT flat)") << Qt::endl;
        }
        esrPeakMemory(folder.path());
        upgradedGrowth(folder.path(), 500000, ManyFiles);
        out << "Held payments resembling many upgraded ones:" << Qt::endl;
        upgradedGrowth(folder.path(), 500000, Resembling, &bounds);
    } catch (const value::Error& e) {
        out << "bench_import failed: " << e.description() << Qt::endl;
        return 1;
    }
    return bounds.exitCode("bench_import");
}
