// The imports of the bank's files: ESR (v11) files and payment orders (pain.001) of 2,000, 20,000 and
// 200,000 records, each imported into a new module database, against the floor of inserting the
// same number of rows with SQLite's C API in one transaction. Prints the time per record, which
// must stay flat (at most 1.5 times from the smallest to the largest file), and the time and peak
// memory of refusing a 100 MB remittance text and /dev/zero (both built or found at run time), and
// the time of deciding files of 4, 16 and 64 MiB of comments full of "<" and ">", which must grow
// linearly (the time per MiB about the same at 64 MiB as at 4 MiB).
//
//   bench_import [largest]   (default 200000)

#include "suite/billing/EsrImport.h"
#include "suite/billing/EsrRecordFile.h"
#include "suite/dialogs/ScriptedSuiteUi.h"
#include "suite/modules/RemitexModule.h"
#include "suite/remitex/ImportJournal.h"
#include "suite/remitex/PaymentFile.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/ImportFile.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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

QByteArray painFile(int records, const QByteArray& text = QByteArray())
{
    QByteArray transfers;
    qint64 cents = 0;
    for (int i = 0; i < records; ++i) {
        const qint64 amount = 1000 + i % 90000;
        cents += amount;
        transfers += "<CdtTrfTxInf><PmtId><EndToEndId>E2E-" + QByteArray::number(i)
            + "</EndToEndId></PmtId><Amt><InstdAmt Ccy=\"CHF\">" + QByteArray::number(amount / 100) + "."
            + QByteArray::number(amount % 100).rightJustified(2, '0')
            + "</InstdAmt></Amt><Cdtr><Nm>Lieferant " + QByteArray::number(i % 700)
            + "</Nm></Cdtr><CdtrAcct><Id><IBAN>CH56048350123456" + QByteArray::number(10000 + i % 700)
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

double importPain(const QString& folder, const QString& file)
{
    const QString database = newDatabase(folder, QStringLiteral("Remitex"));
    ui::ScopedScriptedMessageBox boxes;
    suite::RemitexModule module;
    module.DatabaseOpen(database);
    QElapsedTimer timer;
    timer.start();
    module.ImportJournal()->importFile(file);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    module.Terminate();
    return seconds;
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
    } catch (const value::Error& e) {
        out << "bench_import failed: " << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}
