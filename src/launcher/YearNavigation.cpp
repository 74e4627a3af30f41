/*
 * Turns the Finance engine's year cursor into a list of rows, oldest first, and derives from that
 * list the open year's neighbours, one page of year rows and the chooser's highlighted row. The
 * open year is matched by end date through sameDate, or by file base name in YearChooserRow.
 */
#include "launcher/YearNavigation.h"

#include "foundation/TextFunctions.h"
#include "suite/engine/BusinessYearList.h"
#include "value/Conversions.h"

#include <algorithm>

namespace launcher {

namespace {

// Dates compare as dates; anything that is not one (Empty once the cursor left the list) matches
// nothing.
bool sameDate(const value::Variant& a, const value::Variant& b)
{
    if (!value::IsDate(a) || !value::IsDate(b) || a.isEmpty() || b.isEmpty())
        return false;
    return value::CDate(a) == value::CDate(b);
}

} // namespace

QList<YearRow> ReadYearRows(suite::BusinessYearList& years)
{
    QList<YearRow> rows;
    years.MoveFirst();
    // An empty FileName is the only thing that ends the loop, and it marks the end of the cursor.
    while (!years.FileName().isEmpty()) {
        rows.append({years.FileName(), years.State(), years.DateBegin(), years.DateEnd()});
        years.MoveNext();
    }
    return rows;
}

YearNeighbours LoadYearNeighbours(const QList<YearRow>& rowsOldestFirst, const value::Variant& openYearEnd)
{
    YearNeighbours years;
    if (rowsOldestFirst.isEmpty())
        return years;
    years.first = rowsOldestFirst.first().fileName;
    // previous is overwritten by each row passed before the match, so it ends as the row just
    // before the open year, or "" when the open year is the first row. Example: rows Y1 Y2 Y3 with
    // Y2's end date give first Y1, previous Y1, next Y3 and last Y3.
    for (int i = 0; i < rowsOldestFirst.size(); ++i) {
        if (sameDate(openYearEnd, rowsOldestFirst[i].dateEnd)) {
            if (i + 1 < rowsOldestFirst.size())
                years.next = rowsOldestFirst[i + 1].fileName;
            break;
        }
        years.previous = rowsOldestFirst[i].fileName;
    }
    years.last = rowsOldestFirst.last().fileName;
    return years;
}

YearPage YearPageAt(const QList<YearRow>& rowsOldestFirst, int offset, const value::Variant& openYearEnd)
{
    YearPage page;
    const int count = int(rowsOldestFirst.size());
    // n counts rows from the newest, starting past the skipped ones and stopping after 20 rows or
    // at the oldest. Example: 45 rows with offset 20 take n 21 to 40, the rows at 24 down to 5;
    // later is enabled, and earlier too, because 45 > 40.
    for (int n = std::max(offset, 0) + 1; n <= count && n - offset <= YearPageSize; ++n) {
        const YearRow& row = rowsOldestFirst[count - n];
        page.rows.append({row.fileName, sameDate(row.dateEnd, openYearEnd), row.state == 3});
    }
    page.laterEnabled = offset > 0;
    page.earlierEnabled = count > offset + YearPageSize;
    return page;
}

int YearChooserRow(const QList<YearRow>& rowsNewestFirst, const QString& databaseName)
{
    if (rowsNewestFirst.isEmpty())
        return -1;
    const QString openBase = foundation::PathBaseName(databaseName);
    int selected = 0;
    // There is no break, so among several matching rows the last one wins.
    for (int i = 0; i < rowsNewestFirst.size(); ++i)
        if (foundation::PathBaseName(rowsNewestFirst[i].fileName) == openBase)
            selected = i;
    return selected;
}

QString YearPath(const QString& databaseName, const QString& fileName)
{
    return foundation::PathCombine(foundation::PathParent(databaseName), fileName);
}

} // namespace launcher
