#pragma once
// The entry lines of the time-and-fee database as the entries reports read them: the columns of
// one entry under the names of the report query, and a ready SELECT of chosen entries with their
// project as the item (ItemID, ItemCode, ItemName, ItemShort).

#include <QString>
#include <QStringList>

namespace suite {

// "vEntry.ID AS EntryID", "vEntry.BookDate AS BookDate", ... in the report's order.
QStringList entryLineColumns();

// The SELECT of the entries with these IDs in booking order (IDs as numbers; none gives an empty
// result).
QString entryLinesOf(const QList<qint64>& ids);

// "[path]" naming another database file in Access SQL; Error 5 for a path holding "]" or a control
// character, which the dialect cannot name.
QString sqlDatabasePath(const QString& path);

} // namespace suite
