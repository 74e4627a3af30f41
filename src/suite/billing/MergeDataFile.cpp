/*
 * Writes the invoices of one run (0 for all runs) to a semicolon-separated UTF-8 file for mail
 * merge, with one column per MergeFieldList field. write builds its SELECT from the fields' SQL
 * and skips invoices whose slip cannot carry a reference. It collects those in Written, whose text
 * turns the outcome into the message.
 */
#include "suite/billing/MergeDataFile.h"

#include "suite/billing/EsrRecordFile.h"
#include "suite/billing/EsrReferenceRanges.h"
#include "suite/billing/MergeFieldList.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "ui/CountText.h"
#include "value/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace suite {

namespace {

// Quotes a cell only when it holds the separator, a quote or a line break, and doubles the inner
// quotes: a"b;c becomes "a""b;c".
QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The format follows the field's SQL expression: one ending in Date gives dd.MM.yyyy, a
// BesrItem.Amount column gives two decimals, and anything else gives the stored text; NULL gives
// an empty cell.
QString cellText(const SqliteStatement& s, int column, const QString& sql)
{
    if (s.isNull(column))
        return QString();
    if (sql.endsWith(QLatin1String("Date")))
        return stored::dateAt(s, column).toQDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (sql.startsWith(QLatin1String("BesrItem.Amount")))
        return QString::number(s.real(column), 'f', 2);
    return s.text(column);
}

} // namespace

// For a database Books.db and run 42 this gives "Books Lauf 000042.csv" in the same folder; a run
// number longer than six digits is not cut.
QString MergeDataFile::fileBeside(const QString& database, long runId)
{
    const QFileInfo info(database);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" Lauf ")
        + QString::number(runId).rightJustified(6, QLatin1Char('0')) + QStringLiteral(".csv"));
}

MergeDataFile::Written MergeDataFile::write(const QString& database, long runId, const QString& file)
{
    const QList<MergeField>& fields = MergeFieldList::fields();
    QStringList header;
    QStringList columns;
    for (const MergeField& f : fields) {
        header << f.name;
        // A field without SQL selects NULL only to keep the column positions in line; its cell
        // receives the computed ESR reference instead.
        columns << (f.sql.isEmpty() ? QStringLiteral("NULL") : f.sql);
    }
    // These five extra columns follow the fields and are read at offsets parts to parts+4 below;
    // they are never written to the file.
    columns << QStringLiteral("BesrSet.ID IS NOT NULL") << QStringLiteral("BesrSet.SystemID")
            << QStringLiteral("BesrSet.BesrIndex") << QStringLiteral("COALESCE(BesrItem.AccountClient, '')")
            << QStringLiteral("BesrItem.BillingNr");
    SqliteDb db(database, SqliteDb::Mode::ReadOnly);
    // With ?1 = 0 every run is selected; the LEFT JOINs keep invoices without a set, project or
    // client, whose columns then read NULL.
    SqliteStatement s = db.prepare(QStringLiteral(
        "SELECT %1 FROM BesrItem JOIN BesrRun ON BesrRun.ID = BesrItem.BesrRunID "
        "LEFT JOIN BesrSet ON BesrSet.ID = BesrItem.BesrSetID "
        "LEFT JOIN Project ON Project.AccountCode = BesrItem.AccountClient "
        "LEFT JOIN Client ON Client.ID = Project.ClientID "
        "WHERE ?1 = 0 OR BesrItem.BesrRunID = ?1 ORDER BY BesrItem.BesrRunID, BesrItem.BillingNr, BesrItem.ID")
                                       .arg(columns.join(QStringLiteral(", "))));
    s.bind(1, std::int64_t(runId));
    QString text = header.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    Written written;
    const int parts = int(fields.size());
    while (s.step()) {
        const bool hasSet = s.int64(parts) != 0;
        const qint64 systemId = s.int64(parts + 1);
        const qint64 besrIndex = s.int64(parts + 2);
        const QString account = s.text(parts + 3);
        const qint64 billingNr = s.int64(parts + 4);
        // A skipped invoice is listed again by invoicesWithoutReference after the loop, so the
        // message can name it.
        if (!EsrReferenceRanges::invoiceProblem(hasSet, systemId, besrIndex, account, billingNr).isEmpty())
            continue; // named below
        QStringList cells;
        for (int i = 0; i < fields.size(); ++i)
            cells << (fields[i].sql.isEmpty()
                    ? EsrRecordFile::Reference(int(systemId), int(besrIndex), account, int(billingNr))
                    : csvField(cellText(s, i, fields[i].sql)));
        text += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        ++written.rows;
    }
    s.reset();
    written.withoutReference = EsrReferenceRanges::invoicesWithoutReference(db, runId);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file as it
    // was; the UTF-8 byte order mark comes first.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write("\xEF\xBB\xBF") < 0 || out.write(text.toUtf8()) < 0
        || !out.commit())
        throw value::Error(
            value::err::PathFileAccessError, QStringLiteral("Die Datei kann nicht geschrieben werden: ") + file);
    return written;
}

QString MergeDataFile::Written::text(const QString& file) const
{
    QString told = QStringLiteral("Seriendruckdaten von %1 geschrieben:\n%2")
                       .arg(ui::CountText(rows, QStringLiteral("Rechnung"), QStringLiteral("Rechnungen")), file);
    if (withoutReference.count > 0)
        told += QStringLiteral("\nNicht geschrieben, weil ihr Einzahlungsschein keine ESR-Referenz tragen kann:\n")
            + withoutReference.text(QStringLiteral("Rechnung"), QStringLiteral("Rechnungen"));
    return told;
}

} // namespace suite
