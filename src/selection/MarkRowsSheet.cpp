/*
 * Reads and paints the marking state of one worksheet under a MarkRowsLayout: a row's mark is the
 * fill of its column-A cell, and cell A1 gives the standard fill. Methods take either entry rows
 * (1 to mlEntryRows) or sheet rows and convert with ExcelRow and EntryRow; several of them take 0
 * for the active cell's row. Hiding sets a row's height to 0 and showing copies the height of row
 * RowHeightModelRow. Bulk operations run under a FrozenScreen.
 */
#include "selection/MarkRowsSheet.h"

#include "core/Globals.h"
#include "selection/FrozenScreen.h"
#include "selection/MarkSortKeys.h"
#include "selection/SelectionRows.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Interior.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <cmath>

namespace selection {

namespace {

std::int32_t colorOf(const xl::Range& cell)
{
    return value::CLng(cell.Interior().Color());
}

std::int32_t activeRow()
{
    return core::goXLApp->ActiveCell().Row();
}

}  // namespace

MarkRowsSheet::MarkRowsSheet(std::shared_ptr<xl::Worksheet> sheet, const MarkRowsLayout& layout)
    : m_sheet(std::move(sheet))
    , m_layout(layout)
{
}

std::int32_t MarkRowsSheet::InteriorColorStandard() const
{
    return colorOf(m_sheet->Cells(1, 1));
}

std::int32_t MarkRowsSheet::InteriorColor(std::int32_t entryRow) const
{
    // A row of 0 or below reads the active cell itself, whatever its column.
    if (entryRow <= 0)
        return colorOf(core::goXLApp->ActiveCell());
    return colorOf(m_sheet->Cells(m_layout.ExcelRow(entryRow), MarkRowsLayout::StateColumn));
}

std::int32_t MarkRowsSheet::ItemID(std::int32_t excelRow) const
{
    const std::int32_t row = excelRow > 0 ? excelRow : activeRow();
    // -1 stands for a row outside the entries, 0 for a row without a usable ID.
    if (!m_layout.IsEntryExcelRow(row))
        return -1;
    const value::Variant v = m_sheet->Cells(row, m_layout.ItemIDColumn()).Value();
    if (v.isEmpty() || !value::IsNumeric(v))
        return 0;
    const double number = value::CDbl(v);
    // Fractions and values beyond the 32-bit range give 0 rather than a rounded or overflowing ID,
    // e.g. 12.5 or 3000000000.
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0)
        return 0;
    return value::CLng(v);
}

void MarkRowsSheet::setItemID(std::int32_t excelRow, std::int32_t id) const
{
    const std::int32_t row = excelRow > 0 ? excelRow : activeRow();
    // Rows outside the entries are left unchanged.
    if (m_layout.IsEntryExcelRow(row))
        m_sheet->Cells(row, m_layout.ItemIDColumn()).setValue(value::Variant(id));
}

QString MarkRowsSheet::SearchedText(std::int32_t excelRow) const
{
    const value::Variant v = m_sheet->Cells(excelRow, m_layout.SearchTextColumn()).Value();
    // Empty and null cells give an empty text.
    return v.isEmpty() || v.isNull() ? QString() : value::CStr(v);
}

void MarkRowsSheet::PaintEntry(std::int32_t entryRow, std::int32_t color) const
{
    // Only exactly 0 means the active row; any other entry row goes through ExcelRow.
    const std::int32_t row = entryRow == 0 ? activeRow() : m_layout.ExcelRow(entryRow);
    const xl::Range a1 = m_sheet->Cells(1, 1);
    // Colour 0 or the standard colour takes A1's colour and pattern, so unmarking restores the
    // sheet's own look.
    const RowFill fill = PaintFill(color, colorOf(a1), value::CLng(a1.Interior().Pattern()));
    const xl::Interior interior = m_sheet->Range(m_sheet->Cells(row, 1), m_sheet->Cells(row, MarkRowsLayout::PaintLastColumn)).Interior();
    interior.setColor(fill.color);
    // Any pattern other than solid becomes no pattern.
    interior.setPattern(fill.pattern == xl::xlSolid ? xl::xlSolid : xl::xlPatternNone);
    RowHide(m_layout.EntryRow(row), false);
}

void MarkRowsSheet::RowHide(std::int32_t entryRow, bool hide) const
{
    const xl::Range row = m_sheet->Rows(m_layout.ExcelRow(entryRow));
    if (hide)
        row.setRowHeight(0);
    else
        row.setRowHeight(value::CDbl(m_sheet->Rows(MarkRowsLayout::RowHeightModelRow).RowHeight()));
}

QList<std::int32_t> MarkRowsSheet::MarkedRowsCollect() const
{
    QList<std::int32_t> rows;
    // Returns sheet rows, in order, for the entry rows IsMarked reports.
    for (std::int32_t e = 1; e <= m_layout.mlEntryRows; ++e)
        if (IsMarked(e))
            rows.append(m_layout.ExcelRow(e));
    return rows;
}

QList<std::int32_t> MarkRowsSheet::AllRowsCollect() const
{
    QList<std::int32_t> rows;
    for (std::int32_t e = 1; e <= m_layout.mlEntryRows; ++e)
        rows.append(m_layout.ExcelRow(e));
    return rows;
}

QList<std::int32_t> MarkRowsSheet::SelectedRowsCollect() const
{
    // The selection's absolute R1C1 address is handed to SelectedEntryRows together with the
    // layout.
    const QString address = core::goXLApp->Selection().Address(true, true, xl::xlR1C1);
    return SelectedEntryRows(address, m_layout);
}

void MarkRowsSheet::MarkSelection(bool mark) const
{
    PaintRows(SelectedRowsCollect(), mark);
}

void MarkRowsSheet::MarkAll(bool mark) const
{
    PaintRows(AllRowsCollect(), mark);
}

void MarkRowsSheet::PaintRows(const QList<std::int32_t>& rows, bool mark) const
{
    const FrozenScreen screen;
    // Unmarking paints A1's colour, which PaintFill turns into A1's colour and pattern.
    const std::int32_t color = mark ? InteriorColorMarked : InteriorColorStandard();
    for (const std::int32_t row : rows)
        PaintEntry(m_layout.EntryRow(row), color);
}

void MarkRowsSheet::MarkReverse() const
{
    const FrozenScreen screen;
    const std::int32_t standard = InteriorColorStandard();
    // The standard colour is read once before the loop; each row is reversed on its own.
    for (std::int32_t e = 1; e <= m_layout.mlEntryRows; ++e)
        if (const auto color = ReversedColor(InteriorColor(e), standard))
            PaintEntry(e, *color);
}

void MarkRowsSheet::Filter(MarkFilter filter) const
{
    const FrozenScreen screen;
    // Rows the filter does not hide are shown again, so a new filter replaces the one before.
    for (std::int32_t e = 1; e <= m_layout.mlEntryRows; ++e)
        RowHide(e, FilterHides(filter, IsMarked(e)));
}

MarkSearchResult MarkRowsSheet::Search(const MarkSearchAnswers& answers) const
{
    const MarkSearchRule rule(answers);
    int count = 0;
    {
        const FrozenScreen screen;
        const std::int32_t standard = InteriorColorStandard();
        for (std::int32_t e = 1; e <= m_layout.mlEntryRows; ++e) {
            // The rule decides each row from its colour and its text; a row it gives no colour for
            // is left and not counted.
            if (const auto color = rule.NewColor(InteriorColor(e), standard, SearchedText(m_layout.ExcelRow(e)))) {
                PaintEntry(e, *color);
                ++count;
            }
        }
    }
    return rule.Result(count);
}

void MarkRowsSheet::Sort(const QString& selected) const
{
    // A choice that yields no keys leaves the sheet untouched.
    const QList<MarkSortKey> keys = MarkSortKeysOf(selected, m_layout.EntryRowFirst());
    if (keys.isEmpty())
        return;
    const std::int32_t first = m_layout.EntryRowFirst();
    const std::int32_t last = m_layout.EntryRowLast();
    const FrozenScreen screen;
    // Before sorting, helper columns get a document value and an amount: a numeric column-6 value
    // is stored as a whole number and any other kept as is, and the amount is column 12 less
    // column 13, e.g. 100 and 30 give 70.
    for (std::int32_t row = first; row <= last; ++row) {
        const value::Variant document = m_sheet->Cells(row, 6).Value();
        m_sheet->Cells(row, SortDocumentColumn)
            .setValue(value::IsNumeric(document) && !document.isEmpty() ? value::Variant(value::CLng(document)) : document);
        const double debit = value::CDbl(m_sheet->Cells(row, 12).Value());
        const double credit = value::CDbl(m_sheet->Cells(row, 13).Value());
        m_sheet->Cells(row, SortAmountColumn).setValue(value::Variant(debit - credit));
    }
    // Only the entry rows are sorted, addressed as "$4:$10" for rows 4 to 10.
    const xl::Range rows = m_sheet->Rows(QStringLiteral("$%1:$%2").arg(first).arg(last));
    // Up to three keys are passed, absent ones as empty optionals; key(0) always exists because of
    // the check above. Absent keys default to ascending, and xlNo sorts without a header row.
    auto key = [&](int i) { return i < keys.size() ? std::optional<xl::Range>(m_sheet->Range(keys[i].cell)) : std::nullopt; };
    auto order = [&](int i) { return i < keys.size() && keys[i].descending ? xl::xlDescending : xl::xlAscending; };
    rows.Sort(*key(0), order(0), key(1), order(1), key(2), order(2), xl::xlNo);
    // The helper columns are emptied again after sorting.
    for (std::int32_t row = first; row <= last; ++row) {
        m_sheet->Cells(row, SortDocumentColumn).setValue(value::Variant(QString()));
        m_sheet->Cells(row, SortAmountColumn).setValue(value::Variant(QString()));
    }
}

}  // namespace selection
