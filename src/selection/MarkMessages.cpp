/*
 * Builds the German message texts and SQL fragments of the row-marking commands from the layout's
 * row words, so each text that names rows switches between bookings and entries with
 * MarkRowsLayout::IsReporting.
 */
#include "selection/MarkMessages.h"

#include <QStringList>

namespace selection {

// The flag picks which of the two lead texts is used; the row word brings the spaces on both sides
// of it.
QString NoRowsToDeleteText(const MarkRowsLayout& layout, bool marked)
{
    return (marked ? QStringLiteral("Keine mnarkierten") : QStringLiteral("Keine markierten")) + layout.RowsWord()
        + QStringLiteral("gefunden!");
}

QString NoBookingsText()
{
    return QStringLiteral("Keine markierten Buchungen gefunden!");
}

QString DeleteQuestion(const MarkRowsLayout& layout, int count)
{
    if (count == 1)
        return layout.ThisRowWord() + QStringLiteral("wirklich löschen?");
    return QStringLiteral("Diese ") + QString::number(count) + layout.RowsWord() + QStringLiteral("wirklich löschen?");
}

QString DeleteReport(const MarkRowsLayout& layout, int asked, int deleted, bool stoppedByEscape)
{
    QString text;
    // One row asked about and deleted names that row; any other single deletion gives "1 Buchung
    // wurde gelöscht!" or "1 Eintrag wurde gelöscht!"; every other count, zero included, takes the
    // plural, e.g. "0 Buchungen wurden gelöscht!".
    if (asked == 1 && deleted == 1)
        text = layout.ThisRowWord() + QStringLiteral("wurde gelöscht!");
    else if (deleted == 1)
        text = QStringLiteral("1") + (layout.IsReporting ? QStringLiteral(" Eintrag ") : QStringLiteral(" Buchung "))
            + QStringLiteral("wurde gelöscht!");
    else
        text = QString::number(deleted) + layout.RowsWord() + QStringLiteral("wurden gelöscht!");
    // The Esc notice stands on its own line, followed by an empty line before the count.
    if (stoppedByEscape)
        text = QStringLiteral("Mit Esc abgebrochen!\r\n\r\n") + text;
    return text;
}

QString CollectedIDList(const QList<std::int32_t>& ids)
{
    QStringList texts;
    // Order and duplicates are kept; an empty list gives an empty text.
    for (const std::int32_t id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

QString MarkedEntriesWhere(const QList<std::int32_t>& ids)
{
    return QStringLiteral("EntryID IN (") + CollectedIDList(ids) + u')';
}

QString MarkedEntriesSheetName(const QString& accountCode)
{
    return QStringLiteral("Markierte Buchungen ") + accountCode;
}

QString ClipboardAddedText(int count)
{
    return QString::number(count) + QStringLiteral(" Buchungen hinzugefügt");
}

}  // namespace selection
