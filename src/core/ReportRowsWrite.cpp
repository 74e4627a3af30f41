// ReportRows: writing a row's pending cells to the sheet, with their formats and formulas.

#include "core/ReportRows.h"

#include "xl/CellInput.h"
#include "xl/Font.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>

namespace core {

// Gives the format a cell starts from before its style and shading are applied. In a fresh row
// (m_rowFresh, decided by writeCells for the row about to be written) it is the column's own
// format, or the sheet's default when the column has none. Otherwise it is the format the cell at
// Row() already carries, so a row written over an earlier one builds on what it holds.
inline int ReportRows::baseFormat(int column) const
{
    // A cell of a row without cells or a format of its own starts in its column's format.
    if (m_rowFresh) {
        const xl::ColumnProperties* properties = m_sheet->store().column(column);
        return properties && properties->hasFormat ? int(properties->format) : m_sheet->defaultFormatIndex();
    }
    return m_sheet->cellFormatIndex(int(Row()), column);
}

inline int ReportRows::formatOf(int column, bool shaded, bool wrapped)
{
    // Columns outside m_columnStyle take style 0, the empty style at index 0 of m_styles. A style
    // set for this row's cell replaces the column's, and the empty-map test spares the lookup in
    // the usual row.
    int style = column >= 0 && column < int(m_columnStyle.size()) ? m_columnStyle[std::size_t(column)] : 0;
    if (!m_cellStyle.empty())
        if (const auto cellStyle = m_cellStyle.find(column); cellStyle != m_cellStyle.end())
            style = cellStyle->second;
    const int base = baseFormat(column);
    // Bit 1 marks a wrapping cell and bit 0 a shaded one: a shaded, wrapped cell gives flags 3 and
    // reads slot column * 4 + 3 of m_known.
    const int flags = (wrapped ? 2 : 0) | (shaded ? 1 : 0);
    // The cells of a column mostly take the format of the cell above.
    if (column >= 1 && std::size_t(column) * 4 + std::size_t(flags) < m_known.size()) {
        const KnownFormat& known = m_known[std::size_t(column) * 4 + std::size_t(flags)];
        // The cached format holds only while both the base format and the style match. A cell with
        // a format of its own or a per-cell style falls through to workOutFormat.
        if (known.base == base && known.style == style)
            return known.format;
    }
    return workOutFormat(column, base, style, flags);
}

int ReportRows::workOutFormat(int column, int base, int style, int flags)
{
    // The key packs base, style and flags into one number: base 5, style 3 and flags 3 give 5 *
    // 2^24 + 3 * 4 + 3 = 83886095. Equal keys reach the same workbook format whatever the column.
    const long long key = (static_cast<long long>(base) << 24) | (static_cast<long long>(style) << 2) | flags;
    int format = base;
    if (const auto it = m_formats.find(key); it != m_formats.end()) {
        format = it->second;
    } else {
        // Each apply takes a format index and one property and returns the index of a format that
        // has it, so the style's properties accumulate on the base in this order. Only the
        // properties the style sets are applied, and the result serves every later cell with the
        // same key.
        xl::FormatTable& table = m_book->formats();
        const ColumnStyle& s = m_styles[std::size_t(style)];
        if (!s.numberFormat.isEmpty())
            format = table.apply(format, {xl::FormatProperty::NumberFormat, 0, s.numberFormat});
        if (s.horizontalAlignment != 0)
            format = table.apply(format, {xl::FormatProperty::HorizontalAlignment, double(s.horizontalAlignment)});
        if (s.verticalAlignment != 0)
            format = table.apply(format, {xl::FormatProperty::VerticalAlignment, double(s.verticalAlignment)});
        if (s.bold)
            format = table.apply(format, {xl::FormatProperty::FontBold, 1});
        if (s.italic)
            format = table.apply(format, {xl::FormatProperty::FontItalic, 1});
        if (s.indent > 0)
            format = table.apply(format, {xl::FormatProperty::IndentLevel, double(s.indent)});
        if (flags & 2 || s.wrapText)
            format = table.apply(format, {xl::FormatProperty::WrapText, 1});
        // Shading puts m_shadeColor on the cell as a solid interior.
        if (flags & 1) {
            format = table.apply(format, {xl::FormatProperty::InteriorColor, double(m_shadeColor)});
            format = table.apply(format, {xl::FormatProperty::InteriorPattern, double(xl::xlSolid)});
        }
        m_formats.emplace(key, format);
    }
    // Column 0 and columns past xl::MaxColumns get a format but no m_known entry. The vector grows
    // to hold all four flag slots of the column, so formatOf's bounds test then finds them.
    if (column >= 1 && column <= xl::MaxColumns) {
        const auto at = std::size_t(column) * 4 + std::size_t(flags);
        if (m_known.size() <= at)
            m_known.resize(std::size_t(column + 1) * 4);
        m_known[at] = {base, style, format};
    }
    return format;
}

bool ReportRows::resolveEntry(value::Variant& value, bool& quoted, int format) const
{
    switch (value.kind()) {
    case value::Variant::Kind::Boolean:
    case value::Variant::Kind::Byte:
    case value::Variant::Kind::Integer:
    case value::Variant::Kind::Long:
    case value::Variant::Kind::Single:
    case value::Variant::Kind::Double:
    // Numbers, Booleans and currency amounts are stored as they are, whatever the cell's format.
    case value::Variant::Kind::Currency: return true;
    case value::Variant::Kind::Date:
        // A date takes a date format only in a cell of the General format.
        return m_book->formats().at(format).numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0;
    case value::Variant::Kind::String: {
        const QString& text = value.stringValue();
        // An empty text and a text beginning with '=' always go to assign after the row, which
        // types them into the cell.
        if (text.isEmpty() || text.startsWith(QLatin1Char('=')))
            return false;
        // A leading apostrophe is dropped and the rest kept as text with quoted set: "'0815"
        // writes the text 0815, marked as quoted.
        if (text.startsWith(QLatin1Char('\''))) {
            value = value::Variant(text.mid(1));
            quoted = true;
            return true;
        }
        // A cell in the text format "@" keeps any text as it is.
        if (m_book->formats().at(format).numberFormat == QLatin1String("@"))
            return true;
        // A text stays a text unless it reads as a number, a date or a time; a plain number keeps the
        // cell's format, the others may set one and are assigned.
        const auto typed = xl::readTypedNumber(text);
        if (!typed)
            return true;
        // A reading that brings a number format of its own (a date or a time) is left to assign so
        // that typing can set that format. A plain number replaces the text and keeps the cell's
        // format.
        if (!typed->numberFormat.isEmpty())
            return false;
        value = typed->value;
        return true;
    }
    // Other kinds of value are assigned after the row.
    default: return false;
    }
}

void ReportRows::writePending()
{
    // Only a row started and not yet written is written, so Flush followed by the destructor
    // writes once. m_started is cleared before writing, so a row that fails is not written again.
    if (!m_started)
        return;
    m_started = false;
    // The next row starts without this row's values, also when writing this one fails.
    struct Clear {
        ReportRows& rows;
        ~Clear()
        {
            rows.m_pending.clear();
            rows.m_values.clear();
            rows.m_cellStyle.clear();
            rows.m_rowFormulas.clear();
        }
    } clear {*this};
    // A stable sort keeps the values of one column in the order they were set, which writeCells
    // needs to keep the last of them.
    const auto byColumn = [](const Pending& a, const Pending& b) { return a.column < b.column; };
    if (!std::is_sorted(m_pending.begin(), m_pending.end(), byColumn))
        std::stable_sort(m_pending.begin(), m_pending.end(), byColumn);
    const int row = int(Row());
    const bool shaded = m_rowShaded;
    // The row-wide font and outline settings go on the sheet row before its cells, and each is
    // reset so the next row starts without them.
    if (m_rowBold) {
        m_sheet->Rows(row).Font().setBold(*m_rowBold);
        m_rowBold.reset();
    }
    if (m_rowItalic) {
        m_rowItalic = false;
        m_sheet->Rows(row).Font().setItalic(true);
    }
    if (m_rowOutlineLevel > 0) {
        m_sheet->setRowOutlineLevel(row, row, m_rowOutlineLevel);
        m_rowOutlineLevel = 0;
    }
    std::vector<std::size_t> assigned; // entries assigned after the row
    writeCells(row, shaded, assigned);
    // Entries are typed into their cells only after writeRow, which has already given them their
    // formats as blank cells. Each index names a Pending whose value still lies in m_values, since
    // Clear runs only when this method ends.
    for (const std::size_t i : assigned)
        m_sheet->assign(row, m_pending[i].column, m_values[m_pending[i].value], xl::Notation::A1);
}

void ReportRows::writeCells(int row, bool shaded, std::vector<std::size_t>& assigned)
{
    const xl::Row* stored = m_sheet->store().row(row);
    // m_rowFresh is decided from the row as stored before this write, and baseFormat reads it for
    // every cell of the row.
    m_rowFresh = !stored || (stored->cells.empty() && !stored->properties.hasFormat);
    m_cells.clear();
    // A row outside the shading starts shadeNext past m_shadeLast, so blanksUpTo adds nothing.
    int shadeNext = shaded ? m_shadeFirst : m_shadeLast + 1; // next shaded column not yet written
    // Fills the shaded columns before `column` that hold no value with blank cells in the shaded
    // format. With shading over 1 to 11 and values in columns 3 and 5, it gives blanks 1 and 2,
    // cell 3, blank 4 and cell 5; the call after the loop adds 6 to 11.
    const auto blanksUpTo = [&](int column) {
        for (; shadeNext <= m_shadeLast && shadeNext < column; ++shadeNext)
            m_cells.push_back({shadeNext, formatOf(shadeNext, true)});
    };
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        Pending& p = m_pending[i];
        if (i + 1 < m_pending.size() && m_pending[i + 1].column == p.column)
            continue; // the last value set in a column wins, also over an entry
        blanksUpTo(p.column);
        // A value in the next shaded column covers it, so no blank is written there.
        if (shadeNext == p.column)
            ++shadeNext;
        // A cell takes the shaded format only inside the shaded columns, and wrapped selects
        // another m_known slot and format.
        const bool cellShaded = shaded && p.column >= m_shadeFirst && p.column <= m_shadeLast;
        const int format = formatOf(p.column, cellShaded, p.wrapped);
        switch (p.write) {
        case Write::Constant: m_cells.push_back({p.column, format, p.cell}); break;
        case Write::Deferred:
            // A deferred value becomes its constant only now, at its row and column, so its errors
            // arise while this row is written.
            m_cells.push_back({p.column, format, m_sheet->constantOf(row, p.column, m_values[p.value], p.quoted)});
            break;
        case Write::Formula: {
            // The formula cell holds the index of its parsed formula in m_rowFormulas, which
            // writeRow receives along with the cells.
            xl::Cell cell;
            cell.kind = xl::CellKind::Formula;
            cell.data.index = std::uint32_t(m_rowFormulas.size());
            m_rowFormulas.push_back(formulaOf(p.column, m_values[p.value].stringValue()));
            m_cells.push_back({p.column, format, cell});
            break;
        }
        case Write::Entry: {
            value::Variant& value = m_values[p.value];
            bool quoted = false;
            if (resolveEntry(value, quoted, format)) {
                m_cells.push_back({p.column, format, m_sheet->constantOf(row, p.column, value, quoted)});
            } else {
                // An entry left to typing becomes a blank cell with its format now and is assigned
                // after writeRow.
                m_cells.push_back({p.column, format});
                assigned.push_back(i);
            }
            break;
        }
        }
    }
    blanksUpTo(m_shadeLast + 1);
    m_sheet->writeRow(row, m_cells, m_rowFormulas);
}

std::shared_ptr<const xl::formula::Formula> ReportRows::formulaOf(int column, const QString& formula)
{
    // A relative R1C1 formula parses the same in every row: once per text (as the workbook keeps them).
    for (const auto& [text, parsed] : m_formulas)
        if (text == formula)
            return parsed;
    // The formula is parsed for the current row and column. A text naming another sheet ('!') is
    // parsed every time and never kept.
    auto parsed = m_sheet->parseFormula(int(Row()), column, formula, xl::Notation::R1C1);
    if (formula.contains(QLatin1Char('!')))
        return parsed;
    // The cache holds at most MaxKeptFormulas texts: the 33rd distinct text empties it, and the
    // cache starts anew.
    if (m_formulas.size() >= MaxKeptFormulas)
        m_formulas.clear();
    m_formulas.emplace_back(formula, parsed);
    return parsed;
}

} // namespace core
