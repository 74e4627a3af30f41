/*
 * Writes a view's data rows to a sheet one row at a time. Each row's cells are buffered in
 * m_pending until NextRow, SkipRows, WriteEscRow, DropRow, Flush or the destructor writes them.
 * The caller's counter is reset to 0 and then counts the rows added by NextRow, WriteEscRow and
 * SkipRows. The frame constructor sets up column styles, hidden columns, totals and captions
 * before any row is written. Styles are stored once each in m_styles and referenced by index per
 * column (m_columnStyle) or per cell (m_cellStyle). NextRow also enforces the sheet row limit and
 * polls Escape every EscBlockRows rows, refusing all further rows once Escape has been seen.
 */
#include "core/ReportRows.h"

#include "foundation/Keyboard.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "value/ErrorTraps.h"
#include "value/Format.h"
#include "xl/CellConstant.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

#include <algorithm>

namespace core {

namespace {

// 0 means no limit has been set, and SheetRowLimit then falls back to xl::MaxRows.
long gSheetRowLimit = 0;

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

ReportRows::ReportRows(
    std::shared_ptr<xl::Worksheet> sheet, const ReportFrame& frame, long& counter, FrameWrite write)
    : ReportRows(std::move(sheet), frame.firstRow, counter)
{
    const bool captions = write != FrameWrite::RowsOnly;
    const bool columns = write == FrameWrite::CaptionsAndRows;
    for (const FrameColumn& c : frame.columns) {
        // Hiding happens only for CaptionsAndRows. The other modes leave columns shown or hidden
        // as the user set them.
        if (c.hidden && columns)
            HideColumns(c.column, c.column);
        // Styles apply in every write mode, because they describe the cells the rows write.
        if (c.style != ColumnStyle {})
            SetColumnStyle(c.column, c.column, c.style);
        // The total columns are remembered for WriteTotals.
        if (c.total != TotalRule::None)
            m_totals.emplace_back(c.column, c.total);
    }
    if (captions)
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
    // The value is clamped: a negative number becomes 0, which restores the default limit, and
    // anything above xl::MaxRows becomes xl::MaxRows.
    gSheetRowLimit = std::min<long>(std::max<long>(rows, 0), xl::MaxRows);
}

void ReportRows::CheckFits(const QString& subject, long firstRow, long rows)
{
    // Example: with a limit of 1000, firstRow 5 and 997 rows need 1001 rows, which raises Overflow
    // naming the subject and both numbers.
    const long needed = firstRow - 1 + rows;
    if (needed <= SheetRowLimit())
        return;
    throw value::Error(value::err::Overflow,
        subject + QStringLiteral(" hat ") + value::GroupedNumber(needed)
            + QStringLiteral(" Zeilen, ein Tabellenblatt fasst ") + value::GroupedNumber(SheetRowLimit())
            + QLatin1Char('.'));
}

void ReportRows::HideColumns(int first, int last)
{
    m_sheet->setColumnsHidden(first, last, true);
}

int ReportRows::styleIndex(const ColumnStyle& style)
{
    // Equal styles share one index, so many columns with the same style add only one entry.
    const auto it = std::find(m_styles.begin() + 1, m_styles.end(), style);
    if (it != m_styles.end())
        return int(it - m_styles.begin());
    m_styles.push_back(style);
    return int(m_styles.size() - 1);
}

void ReportRows::SetColumnStyle(int first, int last, const ColumnStyle& style)
{
    const int index = styleIndex(style);
    // The column table grows to cover the last column, and the new slots get 0 (no style).
    if (int(m_columnStyle.size()) <= last)
        m_columnStyle.resize(std::size_t(last + 1), 0);
    for (int column = first; column <= last; ++column)
        m_columnStyle[std::size_t(column)] = index;
}

void ReportRows::WriteTotals(long rows)
{
    // Total formulas are queued into the current row like any other cell.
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
    // Escape is polled only once per block of EscBlockRows rows. Once seen, every later NextRow
    // returns false without writing.
    if (m_sinceEsc >= EscBlockRows) {
        m_sinceEsc = 0;
        if (foundation::EscapePressed()) {
            m_stopped = true;
            return false;
        }
    }
    // The overflow error is raised before the counter moves, so the count stays at the rows
    // actually started.
    if (Row() + 1 > SheetRowLimit())
        throw value::Error(value::err::Overflow,
            QStringLiteral("Ein Tabellenblatt fasst ") + value::GroupedNumber(SheetRowLimit())
                + QStringLiteral(" Zeilen."));
    ++*m_counter;
    ++m_sinceEsc;
    m_started = true;
    // A row is shaded only inside a group whose shading is on; rows outside any group stay plain.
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
    // Groups alternate: with firstShaded true, they run shaded, plain, shaded, and so on.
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
    // Unlike NextRow, a full sheet makes WriteEscRow return quietly without writing.
    if (Row() + 1 > SheetRowLimit())
        return;
    ++*m_counter;
    m_started = true;
    m_rowShaded = false;
    Set(column, EscText);
    // The marker row is written at once, so it stays on the sheet even if no further write
    // follows.
    writePending();
}

inline void ReportRows::setConstant(int column, const value::Variant& value, bool quoted, bool wrapped)
{
    // The constant is made for its cell now; a value no cell holds waits for the row's write to
    // raise its error.
    if (const auto cell = xl::constantCell(value, quoted, m_book->strings())) {
        m_pending.push_back({column, Write::Constant, wrapped, quoted, *cell});
        return;
    }
    m_values.push_back(value);
    m_pending.push_back({column, Write::Deferred, wrapped, quoted, {}, std::uint32_t(m_values.size() - 1)});
}

void ReportRows::setValue(int column, const value::Variant& value, Write write)
{
    m_values.push_back(value);
    m_pending.push_back({column, write, false, false, {}, std::uint32_t(m_values.size() - 1)});
}

void ReportRows::SetWrapped(int column, const value::Variant& value, bool quoted)
{
    // An empty value queues nothing and leaves the cell as it is.
    if (!value.hasValue())
        return;
    // A quoted value that is not a string is converted to text with CStr first.
    if (quoted && !value.isString())
        setConstant(column, value::Variant(value::CStr(value)), true, true);
    else
        setConstant(column, value, quoted, true);
}

void ReportRows::SetStyled(int column, const value::Variant& value)
{
    // Unlike Set, SetStyled always queues the cell, using an empty Variant when the value is
    // empty.
    setConstant(column, value.hasValue() ? value : value::Variant(), false, false);
}

void ReportRows::Set(int column, const value::Variant& value)
{
    if (value.hasValue())
        setConstant(column, value, false, false);
}

void ReportRows::Set(int column, value::Variant&& value)
{
    Set(column, static_cast<const value::Variant&>(value));
}

void ReportRows::SetQuoted(int column, const value::Variant& text)
{
    if (!text.hasValue())
        return;
    if (text.isString())
        setConstant(column, text, true, false);
    else
        setConstant(column, value::Variant(value::CStr(text)), true, false);
}

void ReportRows::SetEntry(int column, const value::Variant& value)
{
    if (value.hasValue())
        setValue(column, value, Write::Entry);
}

void ReportRows::SetFormulaR1C1(int column, const QString& formula)
{
    setValue(column, value::Variant(formula), Write::Formula);
}

void ReportRows::Flush()
{
    writePending();
}

void ReportRows::DropRow()
{
    writePending();
    // With no rows counted this does nothing. Otherwise it deletes sheet row Row(), shifting the
    // rows below up, and lowers the counter by one.
    if (*m_counter <= 0)
        return;
    m_sheet->Rows(int(Row())).Delete(xl::xlShiftUp);
    --*m_counter;
}

} // namespace core
