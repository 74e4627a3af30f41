// Range: values, formulas and displayed texts.

#include "xl/Range.h"

#include "value/Error.h"
#include "xl/CellErrors.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

namespace xl {

using value::Variant;
using value::VariantArray;

namespace {

// The text Formula gives for a constant: invariant numbers, dates as month/day/year.
QString constantText(const Variant& v)
{
    switch (v.kind()) {
    case Variant::Kind::Empty: return {};
    case Variant::Kind::Boolean: return v.boolValue() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Variant::Kind::String: return v.stringValue();
    case Variant::Kind::Currency: return v.currencyValue().toInvariantString();
    case Variant::Kind::ErrorValue: return errorLiteral(v.errorCode());
    case Variant::Kind::Date: {
        const value::Date d = v.dateValue();
        // Month, day and year are unpadded, and only minutes and seconds get two digits, so hour
        // 9, minute 5 and second 3 append 9:05:03.
        QString text = QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
        if (d.hasTime())
            text += QStringLiteral(" %1:%2:%3")
                        .arg(d.hour())
                        .arg(d.minute(), 2, 10, QChar('0'))
                        .arg(d.second(), 2, 10, QChar('0'));
        return text;
    }
    // Other kinds are read as floats with 15 significant digits and an uppercase exponent, so 1e20
    // gives 1E+20.
    default: return QString::number(v.floatValue(), 'g', 15).replace('e', 'E');
    }
}

QString cellFormulaText(const Worksheet& sheet, int row, int column, Notation notation)
{
    const QString f = sheet.cellFormula(row, column, notation);
    // A cell without formula text falls back to its value written as a constant.
    return f.isEmpty() ? constantText(sheet.cellValue(row, column)) : f;
}

// A 2-D array (lower bounds 1) of the first area, filled from the stored cells.
Variant areaArray(const Worksheet& sheet, const Area& area, const std::function<Variant(int, int)>& read)
{
    auto array = std::make_shared<VariantArray>(area.rowCount(), area.columnCount(), 1, 1);
    // Only stored cells are visited; cells that forEachCell skips keep the array's initial
    // element.
    sheet.forEachCell(area, [&](int row, const Cell& cell) {
        array->at(row - area.top + 1, cell.column - area.left + 1) = read(row, cell.column);
    });
    return Variant(array);
}

void assignAll(const Range& range, const Variant& v, Notation notation)
{
    Worksheet& sheet = *range.Parent();
    // An empty, null or empty-string value clears the contents instead of being written.
    if (v.isEmpty() || v.isNull() || (v.isString() && v.stringValue().isEmpty())) {
        range.ClearContents();
        return;
    }
    if (v.isArray()) {
        const VariantArray& array = *v.arrayValue();
        for (const Area& a : range.areas()) {
            // A one-column array fills a one-row range across, as a one-dimensional array does.
            const bool across = array.columns() == 1 && a.rowCount() == 1 && a.columnCount() > 1;
            for (int i = 0; i < a.rowCount(); ++i)
                for (int j = 0; j < a.columnCount(); ++j) {
                    // With across, range column j picks array row j, so a 3-row one-column array
                    // fills A1:C1 with its three elements.
                    const int r = across ? j : i;
                    const int c = across ? 0 : j;
                    // Positions beyond the array's size get #N/A; a 2x2 array written to a 3x3
                    // range leaves the third row and third column as #N/A.
                    const bool inside = r < array.rows() && c < array.columns();
                    sheet.assign(a.top + i, a.left + j,
                        inside ? array.at(array.rowLowerBound() + r, array.columnLowerBound() + c)
                               : Variant::errorValue(cellError::NA),
                        notation);
                }
        }
        return;
    }
    Variant input = v;
    if (notation == Notation::A1 && v.isString() && v.stringValue().startsWith('=') && range.Count() > 1) {
        // One formula for all cells: relative references mean the same offsets in each.
        const Area& first = range.area();
        Workbook& book = *sheet.Parent();
        try {
            // The formula is parsed relative to the first area's top-left cell, rewritten in R1C1,
            // and then assigned to every cell. So =A1 written to B1:B3 gives B2 the formula =A2.
            const auto parsed = book.parseFormula(v.stringValue().mid(1), Notation::A1, first.top, first.left);
            input = Variant('=' + parsed->text(Notation::R1C1, first.top, first.left, book.sheetNames()));
            notation = Notation::R1C1;
        } catch (const formula::ParseError&) {
            // A formula that does not parse becomes the application-defined error before any cell
            // is changed.
            throw value::Error(value::err::ApplicationDefined);
        }
    }
    for (const Area& a : range.areas())
        for (int r = a.top; r <= a.bottom; ++r)
            for (int c = a.left; c <= a.right; ++c)
                sheet.assign(r, c, input, notation);
}

Variant formulaOf(const Range& range, Notation notation)
{
    const Worksheet& sheet = *range.Parent();
    const Area& a = range.area();
    if (a.isSingleCell())
        return Variant(cellFormulaText(sheet, a.top, a.left, notation));
    // The array is prefilled with empty strings so that cells forEachCell skips read as "" rather
    // than keeping the array's initial element.
    auto array = std::make_shared<VariantArray>(a.rowCount(), a.columnCount(), 1, 1);
    for (int i = 1; i <= a.rowCount(); ++i)
        for (int j = 1; j <= a.columnCount(); ++j)
            array->at(i, j) = Variant(QString());
    sheet.forEachCell(a, [&](int row, const Cell& cell) {
        array->at(row - a.top + 1, cell.column - a.left + 1)
            = Variant(cellFormulaText(sheet, row, cell.column, notation));
    });
    return Variant(array);
}

}  // namespace

Variant Range::Value() const
{
    const Worksheet& sheet = checkedSheet();
    const Area& a = area();
    if (a.isSingleCell())
        return sheet.cellValue(a.top, a.left);
    // A multi-cell range returns a 1-based array of the first area only, even when the range has
    // more areas.
    return areaArray(sheet, a, [&](int row, int column) { return sheet.cellValue(row, column); });
}

void Range::setValue(const Variant& v) const
{
    assignAll(*this, v, Notation::A1);
}

Variant Range::Formula() const
{
    checkedSheet();
    return formulaOf(*this, Notation::A1);
}

void Range::setFormula(const Variant& v) const
{
    assignAll(*this, v, Notation::A1);
}

Variant Range::FormulaR1C1() const
{
    checkedSheet();
    return formulaOf(*this, Notation::R1C1);
}

void Range::setFormulaR1C1(const Variant& v) const
{
    assignAll(*this, v, Notation::R1C1);
}

Variant Range::Text() const
{
    const Worksheet& sheet = checkedSheet();
    const Area& a = area();
    if (a.isSingleCell())
        return Variant(sheet.cellText(a.top, a.left));
    QString common;
    bool first = true;
    bool differ = false;
    long long stored = 0;
    for (const Area& each : areas())
        sheet.forEachCell(each, [&](int row, const Cell& cell) {
            ++stored;
            const QString text = sheet.cellText(row, cell.column);
            if (first) {
                common = text;
                first = false;
            } else if (text != common) {
                differ = true;
            }
        });
    // Cells that forEachCell did not visit are found by comparing against Count(). When such cells
    // exist and the shared text is non-empty, they are treated as differing, and the result is
    // null.
    if (stored < Count() && !first && !common.isEmpty())
        differ = true;
    return differ ? Variant::null() : Variant(common);
}

Variant Range::HasFormula() const
{
    const Worksheet& sheet = checkedSheet();
    long long formulas = 0;
    for (const Area& a : areas())
        sheet.forEachCell(a, [&](int, const Cell& cell) { formulas += cell.kind == CellKind::Formula; });
    if (formulas == 0)
        return Variant(false);
    // The result is true only when every cell of the range holds a formula, null for a mix, and
    // false for none.
    return formulas == Count() ? Variant(true) : Variant::null();
}

QString Range::PrefixCharacter() const
{
    const Worksheet& sheet = checkedSheet();
    // Only the top-left cell of the first area is examined.
    const Cell* cell = sheet.store().find(area().top, area().left);
    return cell && cell->kind == CellKind::Text && (cell->flags & Cell::TextPrefix) ? QStringLiteral("'") : QString();
}

void Range::ClearContents() const
{
    Worksheet& sheet = checkedSheet();
    // Positions are collected first and cleared afterwards, so clearCell does not change the store
    // while forEachCell walks it; blank cells are skipped.
    std::vector<std::pair<int, int>> cells;
    for (const Area& a : areas())
        sheet.forEachCell(a, [&](int row, const Cell& cell) {
            if (cell.kind != CellKind::Blank)
                cells.emplace_back(row, cell.column);
        });
    for (const auto& [row, column] : cells)
        sheet.clearCell(row, column);
}

}  // namespace xl
