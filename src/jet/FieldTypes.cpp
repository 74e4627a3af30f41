/*
 * Maps a declared SQLite column type to a field-type constant by its first word. The type is
 * trimmed and letters, digits and underscores are collected, uppercased, until the first other
 * character. That word is looked up in a fixed table built once on first use. Examples:
 * "varchar(50)" gives "VARCHAR", so dbText; "INTEGER PRIMARY KEY" gives "INTEGER", so dbLong;
 * "UNSIGNED BIG INT" gives "UNSIGNED", so 0. An empty or unlisted type gives 0.
 */
#include "jet/FieldTypes.h"

#include "jet/Constants.h"

#include <QHash>

namespace jet {

int fieldTypeOfDeclaredType(const QString& declaredType)
{
    static const QHash<QString, int> types = {
        {QStringLiteral("BOOLEAN"), dbBoolean},
        {QStringLiteral("BIT"), dbBoolean},
        {QStringLiteral("YESNO"), dbBoolean},
        {QStringLiteral("LOGICAL"), dbBoolean},
        {QStringLiteral("BYTE"), dbByte},
        {QStringLiteral("TINYINT"), dbByte},
        {QStringLiteral("SHORT"), dbInteger},
        {QStringLiteral("SMALLINT"), dbInteger},
        {QStringLiteral("LONG"), dbLong},
        {QStringLiteral("INTEGER"), dbLong},
        {QStringLiteral("INT"), dbLong},
        {QStringLiteral("COUNTER"), dbLong},
        {QStringLiteral("AUTOINCREMENT"), dbLong},
        {QStringLiteral("CURRENCY"), dbCurrency},
        {QStringLiteral("MONEY"), dbCurrency},
        {QStringLiteral("SINGLE"), dbSingle},
        {QStringLiteral("DOUBLE"), dbDouble},
        {QStringLiteral("FLOAT"), dbDouble},
        {QStringLiteral("REAL"), dbDouble},
        {QStringLiteral("NUMBER"), dbDouble},
        {QStringLiteral("NUMERIC"), dbDouble},
        {QStringLiteral("DECIMAL"), dbDouble},
        {QStringLiteral("DATETIME"), dbDate},
        {QStringLiteral("DATE"), dbDate},
        {QStringLiteral("TIME"), dbDate},
        {QStringLiteral("TEXT"), dbText},
        {QStringLiteral("VARCHAR"), dbText},
        {QStringLiteral("CHAR"), dbText},
        {QStringLiteral("STRING"), dbText},
        {QStringLiteral("LONGTEXT"), dbMemo},
        {QStringLiteral("MEMO"), dbMemo},
        {QStringLiteral("BLOB"), dbLongBinary},
        {QStringLiteral("BINARY"), dbLongBinary},
        {QStringLiteral("LONGBINARY"), dbLongBinary},
    };
    QString word;
    for (QChar c : declaredType.trimmed()) {
        if (!c.isLetterOrNumber() && c != u'_')
            break;
        word.append(c.toUpper());
    }
    // 0 for a word not in the table, including the empty word of a blank type or one that starts
    // with punctuation.
    return types.value(word, 0);
}

} // namespace jet
