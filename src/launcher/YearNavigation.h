#pragma once
// The client's business years as the launcher windows use them: read from the Finance engine's
// year cursor, the neighbours of the open year, the older window's pages of 20 years and the row the
// year chooser highlights. The open year is found by its end date (the windows) or by its file's
// base name (the chooser).

#include "value/Variant.h"

#include <QList>
#include <QString>

namespace suite {
class BusinessYearList;
}

namespace launcher {

struct YearRow {
    QString fileName; // without folder, as the engine's list names it
    int state = 0; // 3: archived
    value::Variant dateBegin;
    value::Variant dateEnd;
};

// The years of the cursor, oldest first: from MoveFirst on up to the first empty FileName.
QList<YearRow> ReadYearRows(suite::BusinessYearList& years);

// Bare file names of the first, previous, next and last year around the open one; "" when none.
struct YearNeighbours {
    QString first;
    QString previous;
    QString next;
    QString last;
};

// The open year is the first row whose end date equals openYearEnd. When no row matches, previous is
// the last year of the list and next stays "".
YearNeighbours LoadYearNeighbours(const QList<YearRow>& rowsOldestFirst, const value::Variant& openYearEnd);

// One page of the older window's year rows: the years newest first, skipping `offset`, at most 20.
struct YearPageRow {
    QString fileName;
    bool isOpenYear = false; // its end date equals the open year's
    bool archived = false; // state 3
};
struct YearPage {
    QList<YearPageRow> rows;
    bool laterEnabled = false; // btnLeft: a page of later years before this one
    bool earlierEnabled = false; // btnRight: earlier years after this page
};
inline constexpr int YearPageSize = 20;
YearPage YearPageAt(const QList<YearRow>& rowsOldestFirst, int offset, const value::Variant& openYearEnd);

// The row (0-based, newest first) that the year chooser highlights: the last row whose file's base
// name equals that of databaseName (exact comparison), else the first row; -1 for no rows.
int YearChooserRow(const QList<YearRow>& rowsNewestFirst, const QString& databaseName);

// The full path of a year's file: the folder of the open database and the file name.
QString YearPath(const QString& databaseName, const QString& fileName);

} // namespace launcher
