// Worksheet: reading and writing cell values and formulas, with the assignment rules.

#include "xl/Worksheet.h"

#include "value/Error.h"
#include "value/Format.h"
#include "xl/CellConstant.h"
#include "xl/CellErrors.h"
#include "xl/CellInput.h"
#include "xl/Workbook.h"
#include "xl/formula/Evaluator.h"
#include "xl/formula/Formula.h"

#include <algorithm>

namespace xl {

using value::Error;
using value::Variant;
namespace err = value::err;

namespace {

// The comparison ignores case, so "general" and "GENERAL" also count as General; assign gives a
// date or typed number a format of its own only while the cell's format is General.
bool isGeneral(const QString& format)
{
    return format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0;
}

// A serial from 0 up to but not including 1 has no date part, so 0.25 gets "hh:mm:ss". A negative
// serial, or one of 1 or more, counts as a date, and it gets the longer pattern when hasTime()
// says it has a time part.
QString dateFormatFor(value::Date d)
{
    const bool hasDate = d.serial() >= 1 || d.serial() < 0;
    if (!hasDate)
        return QStringLiteral("hh:mm:ss");
    return d.hasTime() ? QStringLiteral("dd.mm.yyyy hh:mm") : QStringLiteral("dd.mm.yyyy");
}

}  // namespace

const FormatTable& Worksheet::formats() const
{
    return workbook().formats();
}

const StringPool& Worksheet::strings() const
{
    return workbook().strings();
}

// The format a cell made at this place gets: the row's own format comes first, then the column's,
// then the sheet's. For example, with row 3 formatted 7 and column B formatted 9, a new B3 gets 7.
// clearCell and writeRow also compare against it to decide whether a cell carries a format of its
// own.
std::uint32_t Worksheet::newCellFormat(int row, int column) const
{
    if (const Row* r = m_store.row(row); r && r->properties.hasFormat)
        return r->properties.format;
    if (const ColumnProperties* c = m_store.column(column); c && c->hasFormat)
        return c->format;
    return m_defaultFormat;
}

// A stored cell's format wins even when the cell is blank (format-only). Only a place with no cell
// falls back to the row, column or sheet.
int Worksheet::cellFormatIndex(int row, int column) const
{
    if (const Cell* cell = m_store.find(row, column))
        return int(cell->format);
    return int(newCellFormat(row, column));
}

// A formula's cached result is used only while its slot's stamp equals the workbook's calculation
// generation. Otherwise the Evaluator computes it.
Variant Worksheet::valueOf(int row, const Cell& cell) const
{
    switch (cell.kind) {
    case CellKind::Blank: return Variant();
    case CellKind::Number: return Variant(cell.data.number);
    case CellKind::Currency: return Variant(value::Currency::fromUnits(cell.data.units));
    case CellKind::Date: return Variant(value::Date(cell.data.number));
    case CellKind::Boolean: return Variant(cell.data.code != 0);
    case CellKind::Text: return Variant(workbook().strings().at(cell.data.index));
    case CellKind::Error: return Variant::errorValue(cell.data.code);
    case CellKind::Formula: {
        Workbook& book = workbook();
        FormulaSlot& slot = m_store.formula(cell.data.index);
        if (slot.stamp == book.calculationGeneration())
            return slot.result;
        return formula::Evaluator(book).formulaResult(*this, row, cell.column, slot);
    }
    }
    return Variant();
}

// A place with no stored cell reads as Empty.
Variant Worksheet::cellValue(int row, int column) const
{
    checkAlive();
    const Cell* cell = m_store.find(row, column);
    return cell ? valueOf(row, *cell) : Variant();
}

// workbook() raises Error 424 for a detached sheet before anything is read. The text is rendered
// for this cell's position, so the same formula can read differently in R1C1 and A1, with the
// workbook's sheet names.
QString Worksheet::cellFormula(int row, int column, Notation notation) const
{
    Workbook& book = workbook();
    const Cell* cell = m_store.find(row, column);
    if (!cell || cell->kind != CellKind::Formula)
        return {};
    return '=' + m_store.formula(cell->data.index).formula->text(notation, row, column, book.sheetNames());
}

// Booleans and error values get fixed texts whatever the number format. A string goes through the
// format only when that format holds '@'.
QString Worksheet::cellText(int row, int column) const
{
    const Variant v = cellValue(row, column);
    switch (v.kind()) {
    case Variant::Kind::Empty: return {};
    case Variant::Kind::Boolean: return v.boolValue() ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
    case Variant::Kind::ErrorValue: return errorDisplayText(v.errorCode());
    case Variant::Kind::String: {
        const QString& format = cellFormat(row, column).numberFormat;
        return format.contains('@') ? value::FormatCell(v, format) : v.stringValue();
    }
    default: return value::FormatCell(v, cellFormat(row, column).numberFormat);
    }
}

// Rows are clipped to 1..rowCount, and each such row is taken to exist in the store. lower_bound
// relies on a row's cells being sorted by column, and it starts the visit at the area's left edge.
void Worksheet::forEachCell(const Area& area, const std::function<void(int row, const Cell& cell)>& visit) const
{
    for (int r = std::max(area.top, 1); r <= std::min(area.bottom, m_store.rowCount()); ++r) {
        const auto& cells = m_store.row(r)->cells;
        auto it = std::lower_bound(
            cells.begin(), cells.end(), area.left, [](const Cell& c, int column) { return c.column < column; });
        for (; it != cells.end() && it->column <= area.right; ++it)
            visit(r, *it);
    }
}

// The order of the string checks matters. A leading apostrophe wins over everything else. A cell
// formatted "@" keeps even "=A1" as text, because that check comes before the formula check. Only
// then are formulas, typed numbers and plain text tried.
void Worksheet::assign(int row, int column, const Variant& v, Notation notation)
{
    checkAlive();
    checkCell(row, column);
    switch (v.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null: clearCell(row, column); return;
    case Variant::Kind::Missing:
    case Variant::Kind::Object:
    case Variant::Kind::Array: throw Error(err::TypeMismatch);
    case Variant::Kind::Date: {
        setCellConstant(row, column, v);
        // The format is looked up after the value is written, so it also resolves for a cell that
        // did not exist before. A date written into a General cell, e.g. serial 0.25, leaves that
        // cell formatted "hh:mm:ss".
        if (isGeneral(cellFormat(row, column).numberFormat))
            setCellFormatIndex(row, column,
                workbook().formats().apply(
                    cellFormatIndex(row, column), {FormatProperty::NumberFormat, 0, dateFormatFor(v.dateValue())}));
        return;
    }
    case Variant::Kind::String: break;
    default: setCellConstant(row, column, v); return;
    }

    const QString& text = v.stringValue();
    // An empty string clears the value the same way Empty does; it stores no empty text.
    if (text.isEmpty()) {
        clearCell(row, column);
        return;
    }
    if (text.startsWith('\'')) {
        setCellConstant(row, column, Variant(text.mid(1)), true);
        return;
    }
    const QString format = cellFormat(row, column).numberFormat;
    if (format == QLatin1String("@")) {
        setCellConstant(row, column, v);
        return;
    }
    if (text.startsWith('=')) {
        setCellFormula(row, column, text, notation);
        return;
    }
    // A typed number that brings its own number format applies it only when the cell's format is
    // General, so a format set earlier stays.
    if (const auto typed = readTypedNumber(text)) {
        setCellConstant(row, column, typed->value);
        if (!typed->numberFormat.isEmpty() && isGeneral(format))
            setCellFormatIndex(row, column,
                workbook().formats().apply(
                    cellFormatIndex(row, column), {FormatProperty::NumberFormat, 0, typed->numberFormat}));
        return;
    }
    setCellConstant(row, column, v);
}

namespace {

// A cell holds at most 32,767 characters; a longer text is refused, not cut.
void checkTextLength(const Variant& v, const QString& sheet, int row, int column)
{
    // Only strings are checked. The message names the place as sheet, "!", column letters and row,
    // e.g. Sheet1!B7, followed by the length and the limit.
    if (v.kind() == Variant::Kind::String && v.stringValue().size() > MaxCellTextLength)
        throw Error(err::ApplicationDefined,
            QStringLiteral("Der Text für %1!%2%3 hat %4 Zeichen; eine Zelle fasst höchstens %5 Zeichen.")
                .arg(sheet, ColumnLetters(column))
                .arg(row)
                .arg(v.stringValue().size())
                .arg(MaxCellTextLength));
}

}  // namespace

// A value constantCell refuses gets the length check first, so an overlong text raises 1004 with
// its message and anything else raises 13.
Cell Worksheet::constantOf(int row, int column, const Variant& v, bool textPrefix)
{
    Workbook& book = workbook();
    if (const auto cell = constantCell(v, textPrefix, book.strings()))
        return *cell;
    checkTextLength(v, Name(), row, column);
    throw Error(err::TypeMismatch);
}

// constantOf runs before putConstant, so a value that raises leaves the cell as it was.
void Worksheet::setCellConstant(int row, int column, const Variant& v, bool textPrefix)
{
    checkAlive();
    checkCell(row, column);
    putConstant(row, column, constantOf(row, column, v, textPrefix));
}

// obtain gives a new cell the format newCellFormat chooses, while an existing cell keeps its own.
// releaseValue drops the old value's storage before the kind and data are overwritten.
void Worksheet::putConstant(int row, int column, const Cell& value)
{
    if (value.kind == CellKind::Blank) {
        clearCell(row, column);
        return;
    }
    Cell& cell = m_store.obtain(row, column, newCellFormat(row, column));
    m_store.releaseValue(cell);
    cell.kind = value.kind;
    cell.flags = value.flags;
    cell.data = value.data;
    valueChanged();
}

// A place outside the sheet raises through checkCell in the first loop, before any cell is
// touched. The same loop checks that columns strictly ascend; a duplicate or out-of-order column
// sends the call down the per-cell path.
void Worksheet::writeRow(
    int row, const std::vector<RowCell>& cells, const std::vector<std::shared_ptr<const formula::Formula>>& formulas)
{
    checkAlive();
    if (cells.empty())
        return;
    bool ascending = true;
    int before = 0;
    for (const RowCell& c : cells) {
        if (row < 1 || row > MaxRows || c.column < 1 || c.column > MaxColumns)
            checkCell(row, c.column);
        ascending = ascending && c.column > before;
        before = c.column;
    }
    const Row* existing = m_store.row(row);
    // The per-cell path serves a row that already holds cells or unsorted input. The one-step
    // assignment below would drop old values without releasing them.
    if (!ascending || (existing && !existing->cells.empty())) {
        for (const RowCell& c : cells) {
            if (c.constant.kind == CellKind::Formula)
                storeFormula(row, c.column, formulas.at(c.constant.data.index));
            else
                putConstant(row, c.column, c.constant);
            // A format is applied when the cell exists, or when it differs from the format a new
            // cell gets there. For example, a Blank with format 4 where newCellFormat is also 4
            // makes no cell.
            if (c.format >= 0 && (m_store.find(row, c.column) || std::uint32_t(c.format) != newCellFormat(row, c.column)))
                setCellFormatIndex(row, c.column, c.format);
        }
        return;
    }
    // m_rowScratch is reused from call to call, so each row does not allocate its own buffer.
    std::vector<Cell>& filled = m_rowScratch;
    filled.clear();
    for (const RowCell& c : cells) {
        Cell cell = c.constant;
        if (cell.kind == CellKind::Formula)
            cell.data.index = m_store.addFormula(formulas.at(cell.data.index));
        cell.column = std::uint16_t(c.column);
        if (c.format >= 0) {
            cell.format = std::uint32_t(c.format);
            // A blank cell in the format a new cell gets there is no cell.
            if (cell.kind == CellKind::Blank && cell.format == newCellFormat(row, c.column))
                continue;
        } else if (cell.kind == CellKind::Blank) {
            continue;
        } else {
            cell.format = newCellFormat(row, c.column);
        }
        filled.push_back(cell);
    }
    if (filled.empty())
        return;
    // The row has no cells at this point, as checked above, so assigning the whole vector loses
    // nothing. Both revisions change because values and formats arrive together.
    m_store.obtainRow(row).cells.assign(filled.data(), filled.data() + filled.size());
    valueChanged();
    markChanged();
}

// Parsing completes before storeFormula, so a formula that fails to parse leaves the cell
// unchanged.
void Worksheet::setCellFormula(int row, int column, const QString& formula, Notation notation)
{
    storeFormula(row, column, parseFormula(row, column, formula, notation));
}

std::shared_ptr<const formula::Formula> Worksheet::parseFormula(
    int row, int column, const QString& formula, Notation notation)
{
    Workbook& book = workbook();
    checkCell(row, column);
    // "=" alone, or text without a leading "=", raises 1004. The parser gets the text after "="
    // with the cell's row and column, which relative references are read against.
    if (!formula.startsWith('=') || formula.size() < 2)
        throw Error(err::ApplicationDefined);
    try {
        return book.parseFormula(formula.mid(1), notation, row, column);
    } catch (const formula::ParseError&) {
        throw Error(err::ApplicationDefined);
    }
}

void Worksheet::storeFormula(int row, int column, std::shared_ptr<const formula::Formula> formula)
{
    Cell& cell = m_store.obtain(row, column, newCellFormat(row, column));
    m_store.releaseValue(cell);
    cell.kind = CellKind::Formula;
    cell.data.index = m_store.addFormula(std::move(formula));
    valueChanged();
}

// A cell whose format differs from what a new cell there would get stays as a format-only cell.
// Otherwise it is erased. A missing or blank cell returns without valueChanged.
void Worksheet::clearCell(int row, int column)
{
    checkAlive();
    Cell* cell = m_store.find(row, column);
    if (!cell || cell->kind == CellKind::Blank)
        return;
    if (cell->format == newCellFormat(row, column))
        m_store.erase(row, column);
    else
        m_store.releaseValue(*cell);
    valueChanged();
}

}  // namespace xl
