#pragma once
// The sort of statement rows: the five captions offered, the key column of each caption, the keys
// read from the sort dialog's choice ("Datum,1;Betrag,2") and the closing message.

#include <QList>
#include <QString>
#include <cstdint>

namespace selection {

struct MarkSortKey {
    QString cell;  // the key addressed as a cell of the first entry row, "$E5"
    bool descending = false;
};

// "Datum;Beleg-ID;Text;Gegenkonto;Betrag".
QString MarkSortOptions();
// "$E", "$AJ", "$G", "$K", "$AP"; "" for another caption.
QString MarkSortColumn(const QString& caption);
// The first three keys of the choice (order 2 descending), unknown captions left out.
QList<MarkSortKey> MarkSortKeysOf(const QString& selected, std::int32_t entryRowFirst);
// The auxiliary columns filled before the sort: AJ the document number, AP debit minus credit.
inline constexpr int SortDocumentColumn = 36;
inline constexpr int SortAmountColumn = 42;
// "Buchungen wurden sortiert nach:", a blank line, the chosen order in words.
QString MarkSortMessage(const QString& selectedText);

}  // namespace selection
