#include "suite/billing/MergeDataFile.h"

#include "suite/billing/EsrRecordFile.h"
#include "suite/billing/MergeFieldList.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "value/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace suite {

namespace {

QString csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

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

QString MergeDataFile::fileBeside(const QString& database, long runId)
{
    const QFileInfo info(database);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(" Lauf ")
        + QString::number(runId).rightJustified(6, QLatin1Char('0')) + QStringLiteral(".csv"));
}

int MergeDataFile::write(const QString& database, long runId, const QString& file)
{
    const QList<MergeField>& fields = MergeFieldList::fields();
    QStringList header;
    QStringList columns;
    for (const MergeField& f : fields) {
        header << f.name;
        columns << (f.sql.isEmpty() ? QStringLiteral("NULL") : f.sql);
    }
    columns << QStringLiteral("BesrSet.SystemID") << QStringLiteral("BesrSet.BesrIndex");
    SqliteDb db(database, SqliteDb::Mode::ReadOnly);
    SqliteStatement s = db.prepare(QStringLiteral(
        "SELECT %1 FROM BesrItem JOIN BesrRun ON BesrRun.ID = BesrItem.BesrRunID "
        "LEFT JOIN BesrSet ON BesrSet.ID = BesrItem.BesrSetID "
        "LEFT JOIN Project ON Project.AccountCode = BesrItem.AccountClient "
        "LEFT JOIN Client ON Client.ID = Project.ClientID "
        "WHERE ?1 = 0 OR BesrItem.BesrRunID = ?1 ORDER BY BesrItem.BesrRunID, BesrItem.BillingNr, BesrItem.ID")
                                       .arg(columns.join(QStringLiteral(", "))));
    s.bind(1, std::int64_t(runId));
    QString text = header.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    int rows = 0;
    const int systemColumn = int(fields.size());
    while (s.step()) {
        QStringList cells;
        for (int i = 0; i < fields.size(); ++i) {
            if (fields[i].sql.isEmpty()) {
                // The reference: only for an invoice with a settings set and a numeric account.
                QString reference;
                if (!s.isNull(systemColumn)) {
                    try {
                        reference = EsrRecordFile::Reference(
                            int(s.int64(systemColumn)), int(s.int64(systemColumn + 1)), s.text(2), int(s.int64(0)));
                    } catch (const value::Error&) {
                        // A reference that cannot be formed leaves the field empty; the row is still merged.
                    }
                }
                cells << reference;
            } else {
                cells << csvField(cellText(s, i, fields[i].sql));
            }
        }
        text += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        ++rows;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write("\xEF\xBB\xBF") < 0 || out.write(text.toUtf8()) < 0
        || !out.commit())
        throw value::Error(
            value::err::PathFileAccessError, QStringLiteral("Die Datei kann nicht geschrieben werden: ") + file);
    return rows;
}

} // namespace suite
