#pragma once
// The texts of the row-marking commands: nothing to act on, the delete question and its report,
// the journal of chosen bookings and the booking clipboard.

#include "selection/MarkRowsLayout.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace selection {

// "Keine markierten Buchungen gefunden!" (the selection) / "Keine mnarkierten ..." (the marks).
QString NoRowsToDeleteText(const MarkRowsLayout& layout, bool marked);
// "Keine markierten Buchungen gefunden!" of the journal and counter-account commands.
QString NoBookingsText();
// "Diese Buchung wirklich löschen?" or "Diese 3 Buchungen wirklich löschen?".
QString DeleteQuestion(const MarkRowsLayout& layout, int count);
// The deletions actually made: "Diese Buchung wurde gelöscht!" for the one row asked about,
// else the count; a stop by Esc is said first.
QString DeleteReport(const MarkRowsLayout& layout, int asked, int deleted, bool stoppedByEscape);
// "EntryID IN (17,12,17)".
QString MarkedEntriesWhere(const QList<std::int32_t>& ids);
// "Markierte Buchungen " and the account code.
QString MarkedEntriesSheetName(const QString& accountCode);
// The IDs joined by ",".
QString CollectedIDList(const QList<std::int32_t>& ids);
// "3 Buchungen hinzugefügt".
QString ClipboardAddedText(int count);

}  // namespace selection
