#pragma once
// Where the rows of a marking host lie: entry rows 1..mlEntryRows are sheet rows ciTopMargin + 2
// onwards; the item ID, archive text and searched text sit in columns counted from ciLeftMargin.
// A mark is the fill colour of the row's column-A cell, painted over columns A to R.

#include <QString>
#include <cstdint>

namespace selection {

struct MarkRowsLayout {
    static constexpr int StateColumn = 1;  // A
    static constexpr int PaintLastColumn = 18;  // R
    static constexpr int SelectionLastColumn = 14;  // N
    static constexpr int RowHeightModelRow = 3;

    std::int32_t ciTopMargin = 3;
    std::int32_t ciLeftMargin = 4;
    std::int32_t mlEntryRows = 0;
    bool IsReporting = false;

    std::int32_t ExcelRow(std::int32_t entryRow) const { return ciTopMargin + entryRow + 1; }
    std::int32_t EntryRow(std::int32_t excelRow) const { return excelRow - ciTopMargin - 1; }
    std::int32_t EntryRowFirst() const { return ciTopMargin + 2; }
    std::int32_t EntryRowLast() const { return ciTopMargin + mlEntryRows + 1; }
    bool IsEntryExcelRow(std::int32_t excelRow) const
    {
        return excelRow >= EntryRowFirst() && excelRow <= EntryRowLast();
    }

    int ItemIDColumn() const { return IsReporting ? ciLeftMargin : ciLeftMargin - 1; }
    int ArchiveColumn() const { return ciLeftMargin + 1; }
    int SearchTextColumn() const { return IsReporting ? ciLeftMargin + 5 : ciLeftMargin + 3; }

    // " Buchungen " / " Einträge " and "Diese Buchung " / "Dieser Eintrag ".
    QString RowsWord() const;
    QString ThisRowWord() const;
};

}  // namespace selection
