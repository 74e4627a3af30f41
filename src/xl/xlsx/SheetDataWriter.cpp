/*
 * Streams a worksheet's sheetData element as XML to a sink. It merges each row's stored cells with
 * the link texts, which are expected sorted by row and then by column. Text cells name their place
 * in the SharedStringTable, while link texts and plain string values are written inline. A row or
 * cell that directly follows the previous one is written without its r reference. Output collects
 * in m_out and is flushed after any row that brings it past about 256 KiB. usedArea walks the same
 * rows and links to give the bounds of what write emits.
 */
#include "xl/xlsx/SheetDataWriter.h"

#include "value/Conversions.h"
#include "xl/CellErrors.h"
#include "xl/CellStore.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/SharedStringTable.h"
#include "xl/xlsx/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace xl::xlsx {

namespace {

constexpr std::size_t FlushSize = std::size_t(1) << 18;

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

// "_x0041_" in a text: its "_" is escaped so that the reader keeps the sequence as written.
bool startsEscapeLookalike(QStringView text, qsizetype i)
{
    // The lookalike needs seven characters from i: "_", "x", four hex digits and "_". For
    // "_x0041_" at i = 0 in a text of size 7, i + 6 = 6 is inside the text and passes.
    if (i + 6 >= text.size() || text[i + 1] != u'x' || text[i + 6] != u'_')
        return false;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        if (!isHexDigit(text[k]))
            return false;
    }
    return true;
}

void appendEscape(std::string& out, unsigned code)
{
    static const char Hex[] = "0123456789ABCDEF";
    out += "_x";
    // Four hex digits are written, high nibble first, so code 0x1 becomes "_x0001_". Callers pass
    // only 16-bit units.
    for (int shift = 12; shift >= 0; shift -= 4)
        out += Hex[(code >> shift) & 0xF];
    out += '_';
}

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

SheetDataWriter::SheetDataWriter(
    const Worksheet& sheet, const std::vector<int>& styles, std::vector<LinkText> links, SharedStringTable& strings)
    : m_sheet(sheet)
    , m_styles(styles)
    , m_links(std::move(links))
    , m_strings(strings)
{
}

std::optional<Area> SheetDataWriter::usedArea() const
{
    const CellStore& store = m_sheet.store();
    // left starts past MaxColumns so that any column is smaller. top = 0 means no row has been
    // seen yet, since rows count from 1.
    int top = 0, bottom = 0, left = MaxColumns + 1, right = 0;
    const auto include = [&](int row, int first, int last) {
        if (top == 0)
            top = row;
        bottom = std::max(bottom, row);
        left = std::min(left, first);
        right = std::max(right, last);
    };
    auto link = m_links.begin();
    // Link rows may lie past the stored rows, so the walk runs to the later of the two.
    const int lastRow = std::max(store.rowCount(), m_links.empty() ? 0 : m_links.back().row);
    for (int r = 1; r <= lastRow; ++r) {
        if (const Row* row = store.row(r)) {
            // With cells in column order, the first non-blank or styled cell from the left gives
            // the row's leftmost column, and the loop below gives its rightmost.
            for (const Cell& cell : row->cells) {
                if (cell.kind != CellKind::Blank || styleOf(cell) != 0) {
                    include(r, cell.column, cell.column);
                    break;
                }
            }
            for (auto cell = row->cells.rbegin(); cell != row->cells.rend(); ++cell) {
                if (cell->kind != CellKind::Blank || styleOf(*cell) != 0) {
                    include(r, cell->column, cell->column);
                    break;
                }
            }
        }
        // The link iterator advances in step with r, which relies on the links being sorted by
        // row.
        for (; link != m_links.end() && link->row == r; ++link)
            include(r, link->column, link->column);
    }
    if (top == 0)
        return std::nullopt;
    return Area {top, left, bottom, right};
}

void SheetDataWriter::write(const Sink& sink)
{
    // Resetting here lets write run more than once. With m_nextRow at 1, row 1 needs no r.
    m_columnNames.clear();
    m_nextRow = 1;
    const CellStore& store = m_sheet.store();
    auto link = std::as_const(m_links).begin();
    const int lastRow = std::max(store.rowCount(), m_links.empty() ? 0 : m_links.back().row);
    m_out.reserve(FlushSize + 4096);
    m_out += "<sheetData>";
    bool previousHidden = false;
    int previousLevel = 1;
    // Rows absent from the store use default properties, so the collapse state still follows every
    // row.
    const RowProperties plain;
    for (int r = 1; r <= lastRow; ++r) {
        const Row* row = store.row(r);
        const RowProperties& properties = row ? row->properties : plain;
        const bool collapsed
            = collapsedAfter(previousHidden, previousLevel, properties.hidden, properties.outlineLevel);
        previousHidden = properties.hidden;
        previousLevel = properties.outlineLevel;
        writeRow(r, properties, collapsed, row ? &row->cells : nullptr, link);
        // The size is checked only after whole rows, so one flush can exceed FlushSize by a row.
        // The reserve leaves 4 KiB of room for that.
        if (m_out.size() >= FlushSize) {
            sink(m_out.data(), m_out.size());
            m_out.clear();
        }
    }
    m_out += "</sheetData>";
    sink(m_out.data(), m_out.size());
    m_out.clear();
}

void SheetDataWriter::writeRow(int row, const RowProperties& properties, bool collapsed,
    const CellRow* cells, std::vector<LinkText>::const_iterator& link)
{
    const bool hasLink = link != m_links.cend() && link->row == row;
    // A height equal to the sheet's standard one is not written, as libxlsxwriter does not.
    const bool ownHeight = properties.height >= 0 && std::abs(properties.height - m_sheet.StandardHeight()) > 1e-9;
    // A row with any of these attributes is written even when it has no cells.
    const bool shaped = ownHeight || properties.hidden || properties.outlineLevel > 1 || properties.hasFormat || collapsed;
    // A skipped row leaves m_nextRow unchanged, so the next written row carries an explicit r.
    if (!shaped && !hasLink && (!cells || cells->empty()))
        return;

    m_rowName.clear();
    char digits[16];
    // m_rowName is kept so that openCell can append it to the column letters when a cell needs its
    // reference.
    const auto end = std::to_chars(digits, digits + sizeof digits, row).ptr;
    m_rowName.assign(digits, end);
    // For rows 1, 2 and 5, the first two are written as "<row" and row 5 as "<row r=\"5\"".
    if (row == m_nextRow) {
        m_out += "<row";
    } else {
        m_out += "<row r=\"";
        m_out += m_rowName;
        m_out += '"';
    }
    m_nextRow = row + 1;
    m_nextColumn = 1;
    if (properties.hasFormat) {
        // A format past the table falls back to m_styles[0], which assumes m_styles is not empty.
        const int style = m_styles[properties.format < m_styles.size() ? properties.format : 0];
        m_out += " s=\"";
        appendInteger(style);
        m_out += "\" customFormat=\"1\"";
    }
    if (ownHeight) {
        m_out += " ht=\"";
        appendNumber(properties.height);
        m_out += '"';
    }
    if (properties.hidden)
        m_out += " hidden=\"1\"";
    if (ownHeight)
        m_out += " customHeight=\"1\"";
    if (properties.outlineLevel > 1) {
        m_out += " outlineLevel=\"";
        // Stored levels count from 1 and the file counts from 0 up to 7. Stored level 3 gives
        // outlineLevel="2", and level 12 gives 7.
        appendInteger(std::min<int>(properties.outlineLevel - 1, 7));
        m_out += '"';
    }
    if (collapsed)
        m_out += " collapsed=\"1\"";
    m_out += '>';

    const Cell* cell = cells ? cells->data() : nullptr;
    const Cell* cellsEnd = cells ? cell + cells->size() : nullptr;
    // Cells and this row's links are merged by column, and a link wins a tie and replaces that
    // cell. With cells at B and D and a link at D, the order is B, then the link, and cell D is
    // skipped.
    while (cell != cellsEnd || (link != m_links.cend() && link->row == row)) {
        const bool linkFirst = link != m_links.cend() && link->row == row
            && (cell == cellsEnd || link->column <= int(cell->column));
        if (!linkFirst) {
            writeCell(row, *cell++);
            continue;
        }
        writeLinkText(*link);
        if (cell != cellsEnd && int(cell->column) == link->column)
            ++cell;
        ++link;
    }
    m_out += "</row>";
}

int SheetDataWriter::styleOf(const Cell& cell) const
{
    // A format index past m_styles means style 0, which is written without an s attribute.
    return cell.format < m_styles.size() ? m_styles[cell.format] : 0;
}

void SheetDataWriter::openCell(int column, int style, const char* type)
{
    // m_nextColumn restarts at 1 for each row. Column letters are cached by index and reused
    // across rows.
    if (column == m_nextColumn) {
        m_out += "<c";
    } else {
        if (m_columnNames.size() <= std::size_t(column))
            m_columnNames.resize(std::size_t(column) + 1);
        std::string& name = m_columnNames[std::size_t(column)];
        if (name.empty())
            name = ColumnLetters(column).toStdString();
        m_out += "<c r=\"";
        m_out += name;
        m_out += m_rowName;
        m_out += '"';
    }
    m_nextColumn = column + 1;
    if (style != 0) {
        m_out += " s=\"";
        appendInteger(style);
        m_out += '"';
    }
    if (type) {
        m_out += " t=\"";
        m_out += type;
        m_out += '"';
    }
}

void SheetDataWriter::writeLinkText(const LinkText& link)
{
    openCell(link.column, link.style, "inlineStr");
    m_out += "><is>";
    appendTextElement(m_out, link.text);
    m_out += "</is></c>";
}

void SheetDataWriter::writeCell(int row, const Cell& cell)
{
    const int style = styleOf(cell);
    switch (cell.kind) {
    case CellKind::Blank:
        // A blank unstyled cell writes nothing, and a styled blank cell becomes "<c s=\"n\"/>".
        if (style != 0) {
            openCell(cell.column, style, nullptr);
            m_out += "/>";
        }
        return;
    case CellKind::Number:
        openCell(cell.column, style, nullptr);
        m_out += "><v>";
        appendNumber(cell.data.number);
        m_out += "</v></c>";
        return;
    case CellKind::Text:
        openCell(cell.column, style, "s");
        m_out += "><v>";
        // The value is the text's place in the shared table, and the call counts this reference.
        appendInteger(m_strings.place(cell.data.index));
        m_out += "</v></c>";
        return;
    default: break;
    }

    // The remaining kinds get their value and type from the sheet.
    const value::Variant v = m_sheet.valueOf(row, cell);
    QString formula;
    if (cell.kind == CellKind::Formula) {
        formula = m_sheet.cellFormula(row, cell.column);
        // Formulas are stored without their leading "=".
        if (formula.startsWith(u'='))
            formula.remove(0, 1);
    }
    const char* type = nullptr;
    if (v.isError())
        type = "e";
    else if (v.kind() == value::Variant::Kind::Boolean)
        type = "b";
    else if (v.isString())
        type = cell.kind == CellKind::Formula ? "str" : "inlineStr";
    openCell(cell.column, style, type);
    m_out += '>';
    if (cell.kind == CellKind::Formula) {
        m_out += "<f>";
        // Control characters cannot stand in XML and have no escape in a formula.
        for (const QChar c : std::as_const(formula)) {
            if (c.unicode() < 0x20 && c != u'\t' && c != u'\n')
                continue;
            // Each character goes to appendText alone, so a "_x0041_" in a formula is never
            // escaped and stays as written.
            if (c == u'&')
                m_out += "&amp;";
            else if (c == u'<')
                m_out += "&lt;";
            else if (c == u'>')
                m_out += "&gt;";
            else
                appendText(m_out, QStringView(&c, 1));
        }
        m_out += "</f>";
    }
    if (v.isError()) {
        m_out += "<v>";
        appendText(m_out, errorLiteral(v.errorCode()));
        m_out += "</v>";
    } else if (v.kind() == value::Variant::Kind::Boolean) {
        m_out += v.boolValue() ? "<v>1</v>" : "<v>0</v>";
    } else if (v.isString()) {
        if (cell.kind == CellKind::Formula) {
            m_out += "<v>";
            appendText(m_out, v.stringValue());
            m_out += "</v>";
        } else {
            m_out += "<is>";
            appendTextElement(m_out, v.stringValue());
            m_out += "</is>";
        }
    } else if (v.kind() == value::Variant::Kind::Date) {
        m_out += "<v>";
        // Dates are written as their serial numbers.
        appendNumber(v.dateValue().serial());
        m_out += "</v>";
    } else if (v.hasValue()) {
        m_out += "<v>";
        appendNumber(value::CDbl(v));
        m_out += "</v>";
    } else if (cell.kind == CellKind::Formula) {
        m_out += "<v>0</v>";
    }
    m_out += "</c>";
}

void SheetDataWriter::appendNumber(double number)
{
    // NaN and infinities have no number form in the file and are written as 0.
    if (!std::isfinite(number))
        number = 0;
    char digits[32];
    // to_chars without a format gives the shortest text that reads back to the same double, so 0.1
    // becomes "0.1".
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    m_out.append(digits, end);
}

void SheetDataWriter::appendInteger(long long number)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    m_out.append(digits, end);
}

void SheetDataWriter::appendTextElement(std::string& out, QStringView text)
{
    // xml:space="preserve" is added when the first or last character is whitespace, as in " a",
    // since readers may trim otherwise.
    out += !text.isEmpty() && (isSpace(text.front()) || isSpace(text.back())) ? "<t xml:space=\"preserve\">" : "<t>";
    appendText(out, text);
    out += "</t>";
}

void SheetDataWriter::appendText(std::string& out, QStringView text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        // Printable ASCII is copied, apart from the three entities and the escape lookalike, so
        // "_x0041_" becomes "_x005F_x0041_".
        if (u >= 0x20 && u < 0x80) {
            if (u == u'&')
                out += "&amp;";
            else if (u == u'<')
                out += "&lt;";
            else if (u == u'>')
                out += "&gt;";
            else if (u == u'_' && startsEscapeLookalike(text, i))
                out += "_x005F_";
            else
                out += char(u);
        } else if (u < 0x20) {
            // Tab and newline stand in XML as they are. Other controls, carriage return among
            // them, become escapes, so 0x0D is written as "_x000D_".
            if (u == u'\t' || u == u'\n')
                out += char(u);
            else
                appendEscape(out, u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A surrogate pair becomes one code point encoded in UTF-8, so U+1F600 is written as
            // four bytes.
            appendUtf8(out, QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(u) || u == 0xFFFE || u == 0xFFFF) {
            // Lone surrogates, U+FFFE and U+FFFF cannot stand in XML, so each is escaped, as in
            // "_xD800_".
            appendEscape(out, u);
        } else {
            appendUtf8(out, u);
        }
    }
}

} // namespace xl::xlsx
