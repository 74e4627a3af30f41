#include "core/ReportRows.h"

#include "foundation/Keyboard.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Format.h"
#include "xl/CellInput.h"
#include "xl/Font.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>

namespace core {

namespace {

long gSheetRowLimit = 0;

QString grouped(long number)
{
    return value::Format(value::Variant(double(number)), QStringLiteral("#,##0"));
}

} // namespace

ReportRows::ReportRows(std::shared_ptr<xl::Worksheet> sheet, long firstRow, long& counter)
    : m_sheet(std::move(sheet))
    , m_book(m_sheet->Parent())
    , m_firstRow(firstRow)
    , m_counter(&counter)
    , m_styles(1)
{
    counter = 0;
}

ReportRows::ReportRows(std::shared_ptr<xl::Worksheet> sheet, const ReportFrame& frame, long& counter)
    : ReportRows(std::move(sheet), frame.firstRow, counter)
{
    for (const FrameColumn& c : frame.columns) {
        if (c.hidden)
            HideColumns(c.column, c.column);
        if (c.style != ColumnStyle {})
            SetColumnStyle(c.column, c.column, c.style);
        if (c.total != TotalRule::None)
            m_totals.emplace_back(c.column, c.total);
    }
    WriteFrameCaptions(*m_sheet, frame);
}

ReportRows::~ReportRows()
{
    // A writer ended by an error or a return before Flush still writes its last row; an error in that
    // write cannot reach a caller from here.
    try {
        writePending();
    } catch (...) {
        value::LogIgnoredError("ReportRows::~ReportRows");
    }
}

long ReportRows::SheetRowLimit()
{
    return gSheetRowLimit > 0 ? gSheetRowLimit : long(xl::MaxRows);
}

void ReportRows::SetSheetRowLimit(long rows)
{
    gSheetRowLimit = std::min<long>(std::max<long>(rows, 0), xl::MaxRows);
}

void ReportRows::CheckFits(const QString& subject, long firstRow, long rows)
{
    const long needed = firstRow - 1 + rows;
    if (needed <= SheetRowLimit())
        return;
    throw value::Error(value::err::Overflow,
        subject + QStringLiteral(" hat ") + grouped(needed) + QStringLiteral(" Zeilen, ein Tabellenblatt fasst ")
            + grouped(SheetRowLimit()) + QLatin1Char('.'));
}

void ReportRows::HideColumns(int first, int last)
{
    m_sheet->setColumnsHidden(first, last, true);
}

int ReportRows::styleIndex(const ColumnStyle& style)
{
    const auto it = std::find(m_styles.begin() + 1, m_styles.end(), style);
    if (it != m_styles.end())
        return int(it - m_styles.begin());
    m_styles.push_back(style);
    return int(m_styles.size() - 1);
}

void ReportRows::SetColumnStyle(int first, int last, const ColumnStyle& style)
{
    const int index = styleIndex(style);
    if (int(m_columnStyle.size()) <= last)
        m_columnStyle.resize(std::size_t(last + 1), 0);
    for (int column = first; column <= last; ++column)
        m_columnStyle[std::size_t(column)] = index;
}

void ReportRows::WriteTotals(long rows)
{
    for (const auto& [column, rule] : m_totals)
        SetFormulaR1C1(column, TotalFormula(rule, rows));
}

void ReportRows::SetCellStyle(int column, const ColumnStyle& style)
{
    m_cellStyle[column] = styleIndex(style);
}

void ReportRows::ShadeAlternateGroups(int firstColumn, int lastColumn, int color, bool firstShaded)
{
    m_shadeFirst = firstColumn;
    m_shadeLast = lastColumn;
    m_shadeColor = color;
    m_nextGroupShaded = firstShaded;
    m_inGroup = false;
    m_groupShaded = false;
    m_rowShaded = false;
}

bool ReportRows::NextRow()
{
    if (m_stopped)
        return false;
    writePending();
    if (m_sinceEsc >= EscBlockRows) {
        m_sinceEsc = 0;
        if (foundation::EscapePressed()) {
            m_stopped = true;
            return false;
        }
    }
    if (Row() + 1 > SheetRowLimit())
        throw value::Error(value::err::Overflow,
            QStringLiteral("Ein Tabellenblatt fasst ") + grouped(SheetRowLimit()) + QStringLiteral(" Zeilen."));
    ++*m_counter;
    ++m_sinceEsc;
    m_started = true;
    m_rowShaded = m_inGroup && m_groupShaded;
    return true;
}

void ReportRows::SkipRows(long count)
{
    writePending();
    m_started = false;
    *m_counter += std::max<long>(count, 0);
}

void ReportRows::StartGroup()
{
    m_inGroup = true;
    m_groupShaded = m_nextGroupShaded;
    m_nextGroupShaded = !m_nextGroupShaded;
    m_rowShaded = m_groupShaded;
}

void ReportRows::SetRowOutlineLevel(int level)
{
    m_rowOutlineLevel = level;
}

void ReportRows::SetRowBold(bool bold)
{
    m_rowBold = bold;
}

void ReportRows::SetRowItalic()
{
    m_rowItalic = true;
}

void ReportRows::WriteEscRow(int column)
{
    writePending();
    if (Row() + 1 > SheetRowLimit())
        return;
    ++*m_counter;
    m_started = true;
    m_rowShaded = false;
    Set(column, EscText);
    writePending();
}

void ReportRows::SetWrapped(int column, const value::Variant& value, bool quoted)
{
    if (value.hasValue())
        m_pending.push_back({column, quoted ? value::Variant(value::CStr(value)) : value,
            quoted ? Write::Quoted : Write::Constant, true});
}

void ReportRows::SetStyled(int column, const value::Variant& value)
{
    m_pending.push_back({column, value.hasValue() ? value : value::Variant()});
}

void ReportRows::Set(int column, const value::Variant& value)
{
    if (value.hasValue())
        m_pending.push_back({column, value});
}

void ReportRows::Set(int column, value::Variant&& value)
{
    if (value.hasValue())
        m_pending.push_back({column, std::move(value)});
}

void ReportRows::SetQuoted(int column, const value::Variant& text)
{
    if (text.hasValue())
        m_pending.push_back({column, value::Variant(value::CStr(text)), Write::Quoted});
}

void ReportRows::SetEntry(int column, const value::Variant& value)
{
    if (value.hasValue())
        m_pending.push_back({column, value, Write::Entry});
}

void ReportRows::SetFormulaR1C1(int column, const QString& formula)
{
    m_pending.push_back({column, value::Variant(formula), Write::Formula});
}

void ReportRows::Flush()
{
    writePending();
}

void ReportRows::DropRow()
{
    writePending();
    if (*m_counter <= 0)
        return;
    m_sheet->Rows(int(Row())).Delete(xl::xlShiftUp);
    --*m_counter;
}

int ReportRows::formatOf(int column, bool shaded, bool wrapped)
{
    const auto cellStyle = m_cellStyle.find(column);
    const int style = cellStyle != m_cellStyle.end()       ? cellStyle->second
        : column < int(m_columnStyle.size()) ? m_columnStyle[std::size_t(column)]
                                             : 0;
    const int base = m_sheet->cellFormatIndex(int(Row()), column);
    const long long key = (static_cast<long long>(base) << 24) | (static_cast<long long>(style) << 2)
        | (wrapped ? 2 : 0) | (shaded ? 1 : 0);
    const auto it = m_formats.find(key);
    if (it != m_formats.end())
        return it->second;
    xl::FormatTable& table = m_book->formats();
    int format = base;
    const ColumnStyle& s = m_styles[std::size_t(style)];
    if (!s.numberFormat.isEmpty())
        format = table.apply(format, {xl::FormatProperty::NumberFormat, 0, s.numberFormat});
    if (s.horizontalAlignment != 0)
        format = table.apply(format, {xl::FormatProperty::HorizontalAlignment, double(s.horizontalAlignment)});
    if (s.bold)
        format = table.apply(format, {xl::FormatProperty::FontBold, 1});
    if (s.italic)
        format = table.apply(format, {xl::FormatProperty::FontItalic, 1});
    if (s.indent > 0)
        format = table.apply(format, {xl::FormatProperty::IndentLevel, double(s.indent)});
    if (wrapped || s.wrapText)
        format = table.apply(format, {xl::FormatProperty::WrapText, 1});
    if (shaded) {
        format = table.apply(format, {xl::FormatProperty::InteriorColor, double(m_shadeColor)});
        format = table.apply(format, {xl::FormatProperty::InteriorPattern, double(xl::xlSolid)});
    }
    m_formats.emplace(key, format);
    return format;
}

void ReportRows::resolveEntry(Pending& p, int format) const
{
    switch (p.value.kind()) {
    case value::Variant::Kind::Boolean:
    case value::Variant::Kind::Byte:
    case value::Variant::Kind::Integer:
    case value::Variant::Kind::Long:
    case value::Variant::Kind::Single:
    case value::Variant::Kind::Double:
    case value::Variant::Kind::Currency: p.write = Write::Constant; return;
    case value::Variant::Kind::Date:
        // A date takes a date format only in a cell of the General format.
        if (m_book->formats().at(format).numberFormat.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0)
            p.write = Write::Constant;
        return;
    case value::Variant::Kind::String: {
        const QString& text = p.value.stringValue();
        if (text.isEmpty() || text.startsWith(QLatin1Char('=')))
            return;
        if (text.startsWith(QLatin1Char('\''))) {
            p.value = value::Variant(text.mid(1));
            p.write = Write::Quoted;
            return;
        }
        if (m_book->formats().at(format).numberFormat == QLatin1String("@")) {
            p.write = Write::Constant;
            return;
        }
        // A text stays a text unless it reads as a number, a date or a time; a plain number keeps the
        // cell's format, the others may set one and are assigned.
        const auto typed = xl::readTypedNumber(text);
        if (!typed) {
            p.write = Write::Constant;
        } else if (typed->numberFormat.isEmpty()) {
            p.value = typed->value;
            p.write = Write::Constant;
        }
        return;
    }
    default: return;
    }
}

void ReportRows::writePending()
{
    if (!m_started)
        return;
    m_started = false;
    const auto byColumn = [](const Pending& a, const Pending& b) { return a.column < b.column; };
    if (!std::is_sorted(m_pending.begin(), m_pending.end(), byColumn))
        std::stable_sort(m_pending.begin(), m_pending.end(), byColumn);
    const int row = int(Row());
    const bool shaded = m_rowShaded;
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
    m_cells.clear();
    int shadeNext = shaded ? m_shadeFirst : m_shadeLast + 1; // next shaded column not yet written
    const auto blanksUpTo = [&](int column) {
        for (; shadeNext <= m_shadeLast && shadeNext < column; ++shadeNext)
            m_cells.push_back({shadeNext, value::Variant(), formatOf(shadeNext, true), false});
    };
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        Pending& p = m_pending[i];
        if (i + 1 < m_pending.size() && m_pending[i + 1].column == p.column) {
            p.write = Write::Constant; // the last value set in a column wins, also over an entry
            continue;
        }
        blanksUpTo(p.column);
        if (shadeNext == p.column)
            ++shadeNext;
        const bool cellShaded = shaded && p.column >= m_shadeFirst && p.column <= m_shadeLast;
        const int format = formatOf(p.column, cellShaded, p.wrapped);
        if (p.write == Write::Entry)
            resolveEntry(p, format);
        // A constant moves to its cell: only entries assigned after the row keep their pending value.
        if (p.write == Write::Formula)
            m_cells.push_back({p.column, value::Variant(), format, false, formulaOf(p.column, p.value.stringValue())});
        else if (p.write == Write::Entry)
            m_cells.push_back({p.column, value::Variant(), format});
        else
            m_cells.push_back({p.column, std::move(p.value), format, p.write == Write::Quoted});
    }
    blanksUpTo(m_shadeLast + 1);
    m_cellStyle.clear();
    std::vector<Pending> assigned;
    for (Pending& p : m_pending)
        if (p.write == Write::Entry)
            assigned.push_back(std::move(p));
    m_pending.clear();
    m_sheet->writeRow(row, m_cells);
    for (const Pending& p : assigned)
        m_sheet->assign(row, p.column, p.value, xl::Notation::A1);
}

std::shared_ptr<const xl::formula::Formula> ReportRows::formulaOf(int column, const QString& formula)
{
    // A relative R1C1 formula parses the same in every row: once per text (as the workbook keeps them).
    for (const auto& [text, parsed] : m_formulas)
        if (text == formula)
            return parsed;
    auto parsed = m_sheet->parseFormula(int(Row()), column, formula, xl::Notation::R1C1);
    if (formula.contains(QLatin1Char('!')))
        return parsed;
    if (m_formulas.size() >= MaxKeptFormulas)
        m_formulas.clear();
    m_formulas.emplace_back(formula, parsed);
    return parsed;
}

} // namespace core
