// Worksheet: formats of cells, rows, columns and the whole sheet.

#include "xl/Worksheet.h"

#include "xl/Workbook.h"

#include <algorithm>
#include <set>

namespace xl {

using value::Variant;

namespace {

// The comparator for lower_bound over a row's cells, which are kept in ascending column order.
auto columnLess = [](const Cell& c, int column) { return c.column < column; };

}  // namespace

void Worksheet::setCellFormatIndex(int row, int column, int formatIndex)
{
    checkAlive();
    checkCell(row, column);
    // This makes a format-only cell if none exists. The row and column formats stay untouched.
    m_store.obtain(row, column, newCellFormat(row, column)).format = std::uint32_t(formatIndex);
    markChanged();
}

void Worksheet::setRowFormatIndex(int row, int formatIndex)
{
    checkAlive();
    // Column 1 is only there so checkCell validates the row number. Cells already stored in the
    // row keep their own formats, because the row format reaches only cells made later through
    // newCellFormat.
    checkCell(row, 1);
    RowProperties& p = m_store.obtainRow(row).properties;
    p.format = std::uint32_t(formatIndex);
    p.hasFormat = true;
    markChanged();
}

void Worksheet::setColumnFormatIndex(int column, int formatIndex)
{
    setColumnFormatIndex(column, column, formatIndex);
}

void Worksheet::setColumnFormatIndex(int first, int last, int formatIndex)
{
    checkAlive();
    // Row 1 is a placeholder, so these two calls validate only the column numbers.
    checkCell(1, first);
    checkCell(1, last);
    // The columns made in one step; the store keeps them in one array.
    ColumnProperties* const columns = &m_store.obtainColumn(last) - (last - first);
    for (int c = 0; c <= last - first; ++c) {
        columns[c].format = std::uint32_t(formatIndex);
        columns[c].hasFormat = true;
    }
    markChanged();
}

void Worksheet::changeFormat(const std::vector<Area>& areas, const FormatChange& change)
{
    FormatTable& table = workbook().formats();
    auto apply = [&](std::uint32_t index) { return std::uint32_t(table.apply(int(index), change)); };
    for (const Area& area : areas) {
        // For the whole sheet, the default format and every formatted column, row and stored cell
        // take the change. Unformatted rows and columns follow the changed default.
        if (area.isEntireRows() && area.isEntireColumns()) {
            m_defaultFormat = apply(m_defaultFormat);
            for (int c = 1; c <= m_store.columnCount(); ++c) {
                ColumnProperties& p = m_store.obtainColumn(c);
                if (p.hasFormat)
                    p.format = apply(p.format);
            }
            for (int r = 1; r <= m_store.rowCount(); ++r) {
                Row& row = *m_store.row(r);
                if (row.properties.hasFormat)
                    row.properties.format = apply(row.properties.format);
                for (Cell& cell : row.cells)
                    cell.format = apply(cell.format);
            }
        } else if (area.isEntireRows()) {
            for (int r = area.top; r <= area.bottom; ++r) {
                // An unformatted row's missing cells show their column's format. The row takes as its base
                // the format of the columns up to the sheet's end (when they carry one), and cells keep the
                // other columns' formats under the change: a row across a sheet whose columns are all formatted
                // needs no cell per column. A formatted row's missing cells already follow the row.
                Row& row = m_store.obtainRow(r);
                if (!row.properties.hasFormat) {
                    const ColumnProperties* last = m_store.column(MaxColumns);
                    const std::uint32_t base = last && last->hasFormat ? last->format : m_defaultFormat;
                    for (int c = 1; c <= m_store.columnCount(); ++c) {
                        const ColumnProperties* column = m_store.column(c);
                        const std::uint32_t shown = column->hasFormat ? column->format : m_defaultFormat;
                        if (shown != base && !m_store.find(r, c))
                            m_store.obtain(r, c, shown);
                    }
                    row.properties.format = base;
                    row.properties.hasFormat = true;
                }
                for (Cell& cell : row.cells)
                    cell.format = apply(cell.format);
                // The row's format is changed last, so the base chosen above also takes the
                // change. For example, with only column A formatted 5 and the base 0, the row gets
                // a cell in A with 5, and both 5 and 0 are changed.
                row.properties.format = apply(row.properties.format);
            }
        } else if (area.isEntireColumns()) {
            for (int r = 1; r <= m_store.rowCount(); ++r) {
                // In a row with its own format, cells missing in these columns show the row's
                // format, since newCellFormat puts rows before columns. They are made explicitly
                // so that the column change reaches them.
                Row& row = *m_store.row(r);
                if (row.properties.hasFormat)
                    for (int c = area.left; c <= area.right; ++c)
                        if (!m_store.find(r, c))
                            m_store.obtain(r, c, row.properties.format);
                auto it = std::lower_bound(row.cells.begin(), row.cells.end(), area.left, columnLess);
                for (; it != row.cells.end() && it->column <= area.right; ++it)
                    it->format = apply(it->format);
            }
            for (int c = area.left; c <= area.right; ++c) {
                ColumnProperties& p = m_store.obtainColumn(c);
                // An unformatted column starts from the sheet's default before the change, then
                // becomes formatted.
                p.format = apply(p.hasFormat ? p.format : m_defaultFormat);
                p.hasFormat = true;
            }
        } else {
            // A plain area makes every one of its cells, so each cell carries the changed format.
            for (int r = area.top; r <= area.bottom; ++r)
                for (int c = area.left; c <= area.right; ++c) {
                    Cell& cell = m_store.obtain(r, c, newCellFormat(r, c));
                    cell.format = apply(cell.format);
                }
        }
    }
    markChanged();
}

// Collects the distinct format indices that cover the areas, then compares the property across
// them. It returns Null at the first difference, and an Empty Variant when no format was
// collected.
Variant Worksheet::formatProperty(
    const std::vector<Area>& areas, const std::function<Variant(const CellFormat&)>& read) const
{
    const FormatTable& table = workbook().formats();
    std::set<std::uint32_t> used;
    for (const Area& area : areas) {
        // Formats of the cells no cell is stored for, by column: exact for narrow areas.
        const int span = area.columnCount();
        // Up to 64 columns, each missing cell's format is resolved. A wider area takes the union
        // of its columns' formats plus the default, which can include formats no missing cell
        // shows.
        const bool exact = span <= 64;
        std::set<std::uint32_t> columnFormats;
        bool someColumnDefault = false;
        for (int c = area.left; c <= std::min(area.right, m_store.columnCount()); ++c) {
            if (m_store.column(c)->hasFormat)
                columnFormats.insert(m_store.column(c)->format);
            else
                someColumnDefault = true;
        }
        // Columns past columnCount have no properties, so their missing cells show the sheet's
        // default.
        if (area.right > m_store.columnCount())
            someColumnDefault = true;
        auto addMissing = [&](int row) {
            if (const Row* r = m_store.row(row); r && r->properties.hasFormat) {
                used.insert(r->properties.format);
                return;
            }
            if (!exact) {
                used.insert(columnFormats.begin(), columnFormats.end());
                if (someColumnDefault)
                    used.insert(m_defaultFormat);
                return;
            }
            for (int c = area.left; c <= area.right; ++c)
                if (!m_store.find(row, c))
                    used.insert(newCellFormat(row, c));
        };
        const int lastStored = std::min(area.bottom, m_store.rowCount());
        for (int r = area.top; r <= lastStored; ++r) {
            const auto& cells = m_store.row(r)->cells;
            auto it = std::lower_bound(cells.begin(), cells.end(), area.left, columnLess);
            int stored = 0;
            for (; it != cells.end() && it->column <= area.right; ++it, ++stored)
                used.insert(it->format);
            // For example, area B:D (span 3) and a row holding cells in B and D give stored 2, so
            // the row's missing cell is added.
            if (stored < span)
                addMissing(r);
        }
        // Rows past rowCount have no Row and no row format, so one representative row stands for
        // all of them.
        if (area.bottom > lastStored)
            addMissing(std::max(lastStored + 1, area.top));
    }
    Variant common;
    bool first = true;
    // std::set visits the indices in ascending order, and each format's property is compared with
    // the first one's using ==.
    for (std::uint32_t index : used) {
        const Variant v = read(table.at(int(index)));
        if (first) {
            common = v;
            first = false;
        } else if (!(v == common)) {
            return Variant::null();
        }
    }
    return common;
}

}  // namespace xl
