#pragma once
// The sheet side of row marking: colours, painting and hiding of entry rows, item IDs, the three
// ways of collecting rows, and the marking, filtering, text-search and sort commands on the rows of
// a statement or entries sheet. Marks live only as the sheets' fill colours.
//
// Every loop over rows runs with the screen frozen (ScreenOff) and restores it (ScreenOn) also when
// a step fails. The active cell and the selection are those of core::goXLApp.

#include "selection/MarkPaint.h"
#include "selection/MarkRowsLayout.h"
#include "selection/MarkSearchRule.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace xl {
class Worksheet;
}

namespace selection {

class MarkRowsSheet {
public:
    MarkRowsSheet(std::shared_ptr<xl::Worksheet> sheet, const MarkRowsLayout& layout);

    const MarkRowsLayout& layout() const { return m_layout; }
    const std::shared_ptr<xl::Worksheet>& sheet() const { return m_sheet; }

    // The fill colour of cell A1, read at every call.
    std::int32_t InteriorColorStandard() const;
    std::int32_t InteriorColorActive() const { return InteriorColor(0); }
    // The column-A fill of an entry row; the active cell's fill for 0 or less.
    std::int32_t InteriorColor(std::int32_t entryRow) const;
    bool IsMarked(std::int32_t entryRow) const { return InteriorColor(entryRow) == InteriorColorMarked; }

    // The item ID of a sheet row (the active cell's row for 0 or less): -1 outside the entry rows,
    // 0 for an empty cell or one that holds no whole number.
    std::int32_t ItemID(std::int32_t excelRow) const;
    // Writes the ID into an entry row's ID cell; rows outside are left alone.
    void setItemID(std::int32_t excelRow, std::int32_t id) const;
    // The text the search reads (empty for an empty cell).
    QString SearchedText(std::int32_t excelRow) const;

    // Paints columns A to R of an entry row (the active cell's row for 0) and shows the row;
    // 0 and the standard colour give the standard fill.
    void PaintEntry(std::int32_t entryRow, std::int32_t color) const;
    // Row height 0, or that of sheet row 3.
    void RowHide(std::int32_t entryRow, bool hide) const;

    // Sheet rows, each once: marked entry rows, every entry row, the entry rows of the selection.
    QList<std::int32_t> MarkedRowsCollect() const;
    QList<std::int32_t> AllRowsCollect() const;
    QList<std::int32_t> SelectedRowsCollect() const;

    // "Setzen" / "Löschen" on the selection, "Alle setzen" / "Alle löschen", "Alle umkehren".
    void MarkSelection(bool mark) const;
    void MarkAll(bool mark) const;
    void MarkReverse() const;
    void Filter(MarkFilter filter) const;
    // Applies the text search to every entry row; the message to show (title: the sheet's name).
    MarkSearchResult Search(const MarkSearchAnswers& answers) const;
    // Sorts the entry rows by the sort dialog's choice ("Datum,1;Betrag,2"; up to three keys).
    void Sort(const QString& selected) const;

private:
    // Paints the sheet rows marked or standard.
    void PaintRows(const QList<std::int32_t>& rows, bool mark) const;

    std::shared_ptr<xl::Worksheet> m_sheet;
    MarkRowsLayout m_layout;
};

}  // namespace selection
