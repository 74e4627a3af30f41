/*
 * Adds demo billing data to a time-and-fee database and writes an ESR payment file beside it.
 * write first inserts fixed SQL rows in one transaction: a settings set, three runs and four
 * invoices. That connection is closed before the file is written. The file is built by
 * EsrRecordFile from payment records: one record line per payment, then a total line, each ending
 * in CR LF. If the file cannot be written, an error naming it is raised, but the rows are already
 * committed by then.
 */
#include "suite/demo/DemoBillingWriter.h"

#include "suite/billing/EsrRecordFile.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/SqliteTransaction.h"
#include "value/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace suite {

namespace {

// Added to the first run, its two invoices and the first settings set of the module writer.
const char* const BillingRows = R"sql(
INSERT INTO BesrSet (ID, SystemID, BesrTn, BesrIndex, AccountBank, AccountCharges, AccountExpenses, AccountNoClient, BesrSetName)
    VALUES (2, 1, '01-54321-9', 2, '1020', '3400', '3400', '2300', 'ESR PostFinance');
INSERT INTO BesrRun (ID, BesrRunDate, BesrRunName, Archive) VALUES
    (2, julianday('2026-02-28') - 2415018.5, 'Rechnungen Februar 2026', 0),
    (3, julianday('2025-12-31') - 2415018.5, 'Rechnungen Dezember 2025', -1),
    (4, julianday('2026-03-31') - 2415018.5, 'Rechnungen März 2026', 0);
INSERT INTO BesrItem (ID, BesrRunID, BesrSetID, BillingNr, AccountClient, NameClient, BillingDate, Amount, PaymentLimit,
        PaymentDate, PaymentAmount, AmountAccount, AmountCharges, AmountExpenses, AmountVat) VALUES
    (3, 2, 1, 3, '11005', 'Praxis Dr. Odermatt', julianday('2026-02-28') - 2415018.5, 546.95, 30,
        julianday('2026-04-15') - 2415018.5, 546.95, 0, 510, 0, 36.95),
    (4, 2, 1, 4, '11006', 'Verein Ski-Club Säntis', julianday('2026-02-28') - 2415018.5, 387.72, NULL,
        NULL, NULL, 0, 360, 0, 27.72),
    (5, 2, 2, 1, '11001', 'Bäckerei Brunner AG', julianday('2026-02-28') - 2415018.5, 1292.4, 10,
        julianday('2026-03-05') - 2415018.5, 600, 0, 1200, 0, 92.4),
    (6, 3, 1, 5, '11004', 'Hotel Seeblick', julianday('2025-12-31') - 2415018.5, 880, 30,
        julianday('2026-01-30') - 2415018.5, 880, 0, 817.08, 0, 62.92);
)sql";

// Builds one payment whose reference comes from the settings set's system ID and index, the client
// account and the invoice number. It matches an invoice only when all four agree. Every payment
// carries the same participant number.
EsrPayment payment(int systemId, int besrIndex, const QString& account, int billingNr, qint64 rappen,
    value::Date submitted, value::Date credited)
{
    EsrPayment p;
    p.participant = EsrRecordFile::ParticipantDigits(QStringLiteral("01-12345-6"));
    p.reference = EsrRecordFile::Reference(systemId, besrIndex, account, billingNr);
    // The amount is given in rappen and times 100 gives Currency units, 10000 to a franc. For
    // example, 52505 rappen become 5250500 units, 525.05.
    p.amount = value::Currency::fromUnits(rappen * 100);
    p.submitted = submitted;
    p.processed = credited;
    // Processing and crediting fall on the same day.
    p.credited = credited;
    return p;
}

QByteArray esrFile()
{
    const auto day = [](int month, int d) { return value::Date::fromYmd(2026, month, d); };
    // All three payments use system ID 1 and index 1. The third names an invoice number that has
    // no row, which gives the unmatched case.
    const QList<EsrPayment> payments {
        payment(1, 1, QStringLiteral("11004"), 2, 52505, day(12, 7), day(12, 8)), // invoice 2, late
        payment(1, 1, QStringLiteral("11006"), 4, 20000, day(12, 1), day(12, 2)), // invoice 4, partly
        payment(1, 1, QStringLiteral("11007"), 99, 15000, day(12, 9), day(12, 10)), // no invoice
    };
    QByteArray content;
    for (const EsrPayment& p : payments)
        content += EsrRecordFile::RecordLine(p).toLatin1() + "\r\n";
    // The total line takes the first payment's participant, which all three share, and sums over
    // all three payments.
    return content + EsrRecordFile::TotalLine(payments.first().participant, payments).toLatin1() + "\r\n";
}

} // namespace

const QString DemoBillingWriter::EsrFileName = QStringLiteral("ESR-Zahlungen Dezember 2026.v11");

void DemoBillingWriter::write(const QString& reportingFile)
{
    {
        SqliteDb db(reportingFile);
        SqliteTransaction transaction(db);
        // The whole script runs in one transaction with fixed IDs. The block closes the connection
        // before the file is written.
        db.exec(QString::fromUtf8(BillingRows));
        transaction.commit();
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file in place.
    QSaveFile file(QFileInfo(reportingFile).absoluteDir().filePath(EsrFileName));
    const QByteArray content = esrFile();
    // A failed open, a short write or a failed commit each raise the error.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Die Datei kann nicht geschrieben werden: ") + file.fileName());
}

} // namespace suite
