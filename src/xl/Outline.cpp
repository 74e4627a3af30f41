/*
 * Folds and unfolds the row and column groups of one sheet by setting the hidden flag from each
 * line's outline level. Each axis is handled alone, and the sheet is marked changed at the end.
 */
#include "xl/Outline.h"

#include "value/Error.h"
#include "xl/Worksheet.h"

namespace xl {

void Outline::ShowLevels(int rowLevels, int columnLevels)
{
    if (rowLevels < 0 || rowLevels > 8 || columnLevels < 0 || columnLevels > 8)
        throw value::Error(value::err::ApplicationDefined);
    CellStore& store = m_sheet.mutableStore();
    // Only rows (columns) in groups and the summary line after each group change.
    if (rowLevels > 0) {
        // first and last bound the lines with a level above 1; first stays 0 when nothing is
        // grouped, and the loop below is then skipped.
        int first = 0, last = 0;
        for (int r = 1; r <= store.rowCount(); ++r)
            if (store.row(r)->properties.outlineLevel > 1) {
                first = first == 0 ? r : first;
                last = r;
            }
        // The span reaches one line past the last group, capped at the sheet's end, so that
        // summary line is set too. E.g. rows 3 to 5 at level 2 with rowLevels 1: rows 3 to 5 are
        // hidden, row 6 is shown.
        for (int r = first; first > 0 && r <= std::min(last + 1, MaxRows); ++r) {
            // obtainRow gives a record for the row, so every line in the span gets the flag, and
            // level-1 lines inside it are shown.
            RowProperties& p = store.obtainRow(r).properties;
            p.hidden = p.outlineLevel > rowLevels;
        }
    }
    if (columnLevels > 0) {
        int first = 0, last = 0;
        for (int c = 1; c <= store.columnCount(); ++c)
            if (store.column(c)->outlineLevel > 1) {
                first = first == 0 ? c : first;
                last = c;
            }
        for (int c = first; first > 0 && c <= std::min(last + 1, MaxColumns); ++c) {
            ColumnProperties& p = store.obtainColumn(c);
            p.hidden = p.outlineLevel > columnLevels;
        }
    }
    m_sheet.markChanged();
}

}  // namespace xl
