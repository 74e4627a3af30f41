/*
 * Translates the sort dialog's choice into sort keys for the statement rows. Each caption of
 * MarkSortOptions maps by position to a key column. MarkSortKeysOf reads the caption-and-order
 * pairs, drops unknown captions and keeps at most three keys.
 */
#include "selection/MarkSortKeys.h"

#include <QStringList>

namespace selection {

QString MarkSortOptions()
{
    return QStringLiteral("Datum;Beleg-ID;Text;Gegenkonto;Betrag");
}

QString MarkSortColumn(const QString& caption)
{
    // Both lists are built once and matched by position, so the five captions and the five columns
    // must stay in the same order.
    static const QStringList captions = MarkSortOptions().split(u';');
    static const QStringList columns = {QStringLiteral("$E"), QStringLiteral("$AJ"), QStringLiteral("$G"),
        QStringLiteral("$K"), QStringLiteral("$AP")};
    const int index = int(captions.indexOf(caption));
    return index >= 0 ? columns[index] : QString();
}

QList<MarkSortKey> MarkSortKeysOf(const QString& selected, std::int32_t entryRowFirst)
{
    QList<MarkSortKey> keys;
    for (const QString& pair : selected.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(u',');
        const QString column = MarkSortColumn(parts.first());
        if (column.isEmpty())
            continue;
        // Example: "Datum,1;Betrag,2" with entryRowFirst 5 gives "$E5" ascending and "$AP5"
        // descending. A missing order, or any order other than "2", means ascending.
        keys.append(MarkSortKey {column + QString::number(entryRowFirst), parts.value(1).trimmed() == QLatin1String("2")});
        if (keys.size() == 3)
            break;
    }
    return keys;
}

QString MarkSortMessage(const QString& selectedText)
{
    return QStringLiteral("Buchungen wurden sortiert nach:\r\n\r\n") + selectedText;
}

}  // namespace selection
