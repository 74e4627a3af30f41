/*
 * Builds the SQL texts of the entries reports: the column list, a SELECT by ID over the vEntry
 * view joined to Project, and the bracketed form of a database path.
 */
#include "suite/reporting/EntryLines.h"

#include "value/Error.h"

namespace suite {

QStringList entryLineColumns()
{
    static const char* const columns[]
        = {"ID AS EntryID", "BookDate", "RecTypeText", "Archive", "PersonID", "ProjectID", "Text AS TextLine",
            "TimeFrom", "TimeTo", "TimeBreak", "Charges", "Expenses", "Adapted", "Billed", "VAT", "Charges1",
            "Expenses1", "Adapted1", "Billed1", "VAT1", "IsBaseCharge", "TypeCharges", "TypeExpenses", "ChargesType"};
    QStringList list;
    for (const char* column : columns) {
        const QString text = QString::fromLatin1(column);
        // A column with a space already carries its alias: "ID AS EntryID" becomes "vEntry.ID AS
        // EntryID", while "BookDate" becomes "vEntry.BookDate AS BookDate".
        list << QStringLiteral("vEntry.")
                + (text.contains(QLatin1Char(' ')) ? text : text + QStringLiteral(" AS ") + text);
    }
    return list;
}

QString entryLinesOf(const QList<qint64>& ids)
{
    QStringList numbers;
    for (const qint64 id : ids)
        numbers << QString::number(id);
    // Keeps the list non-empty, so the statement reads IN (0) rather than IN ().
    if (numbers.isEmpty())
        numbers << QStringLiteral("0");
    return QStringLiteral(
               "SELECT Project.ID AS ItemID, Project.AccountCode AS ItemCode, Project.AccountName AS ItemName, "
               "vEntry.PersonNameShort AS ItemShort, ")
        + entryLineColumns().join(QStringLiteral(", "))
        + QStringLiteral(" FROM Project INNER JOIN vEntry ON Project.ID = vEntry.ProjectID WHERE (vEntry.ID IN (")
        + numbers.join(QLatin1Char(',')) + QStringLiteral(")) ORDER BY vEntry.BookDate, vEntry.ID;");
}

QString sqlDatabasePath(const QString& path)
{
    // A "]" would end the bracketed name early, so it is refused along with control characters.
    for (const QChar c : path)
        if (c == QLatin1Char(']') || c.unicode() < 0x20)
            throw value::Error(value::err::InvalidProcedureCall,
                QStringLiteral("Der Pfad der Datenbank kann in SQL nicht genannt werden: ") + path);
    // "a.mdb" gives "[a.mdb]".
    return QLatin1Char('[') + path + QLatin1Char(']');
}

} // namespace suite
