#pragma once
// Range: a light value naming cells of one worksheet (one or more rectangular areas), made on demand
// by Worksheet::Cells, Worksheet::Range, Application::Range and friends. It holds the sheet by a
// shared pointer; members raise value::Error 424 when the sheet was deleted or its workbook closed.
//
// Conventions of the xl layer: members carry the object model's names; a property is read by the
// member of its name (Value()) and written by set + name (setValue()). A property read over several
// cells that differ gives Null (as the object model does), otherwise the common value.
// Refusals of the spreadsheet raise value::Error 1004.

#include "value/Variant.h"
#include "xl/CellAddress.h"
#include "xl/XlConstants.h"

#include <memory>
#include <optional>
#include <vector>

namespace xl {

class Worksheet;
class Font;
class Interior;
class Border;
class Borders;

// Points of a column width in characters, as the spreadsheet draws it for its standard font (what
// Left and Width add up).
double columnPoints(double width);

class Range {
public:
    Range(std::shared_ptr<Worksheet> sheet, const Area& area);
    Range(std::shared_ptr<Worksheet> sheet, std::vector<Area> areas); // at least one area

    // The sheet; Error 424 when it no longer belongs to an open workbook.
    std::shared_ptr<Worksheet> Parent() const;
    const std::shared_ptr<Worksheet>& sheet() const { return m_sheet; }
    const std::vector<Area>& areas() const { return m_areas; }
    const Area& area() const { return m_areas.front(); }

    // Position and size of the first area.
    int Row() const { return area().top; }
    int Column() const { return area().left; }
    // Number of cells of all areas (saturates at the largest int); of rows or columns for a range
    // made by Rows() or Columns().
    int Count() const;
    int rowCount() const { return area().rowCount(); }
    int columnCount() const { return area().columnCount(); }
    // The areas joined by ","; see formatArea (CellAddress.h) for the forms.
    QString Address(bool rowAbsolute = true, bool columnAbsolute = true, int referenceStyle = xlA1) const;

    // Position and size in points of the first area: Left and Top from the sheet's top-left corner.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;

    // A cell counted from this range's top-left cell (1, 1); it may lie outside the range.
    Range Cells(int row, int column) const;
    // The same cells counted by rows (columns): Count() gives the number of rows (columns).
    Range Rows() const;
    Range Columns() const;
    // One row (column) of the first area, counted from 1.
    Range Rows(int index) const;
    Range Columns(int index) const;
    Range EntireRow() const;
    Range EntireColumn() const;

    // --- Values (RangeValues.cpp) ---
    // The value of a single cell (a formula's result), or a 2-D array (lower bounds 1) of the first
    // area's values. Empty cells give Empty.
    value::Variant Value() const;
    // Assignment with the spreadsheet's rules, to every cell of every area (an array fills the cells
    // by position, cells beyond the array getting #N/A):
    // - a text beginning with "'" stays text without the apostrophe (PrefixCharacter "'");
    // - a text beginning with "=" is a formula in A1 notation (Error 1004 when it does not parse);
    // - a cell formatted as text ("@") keeps any text as it is;
    // - a text that reads as a number or a date under the current Locale becomes that number or date
    //   (a date gets the format "dd.mm.yyyy" when the cell's format is General);
    // - "", Empty and Null clear the value and keep the format;
    // - numbers become Double, Currency stays Currency (exact sums), Date stays Date, Boolean and
    //   cell errors stay; objects and Missing raise Error 13.
    void setValue(const value::Variant& v) const;
    // The formula in A1 notation ("=SUM(B2:B9)") of a single cell, or its constant as text
    // (numbers in invariant form); a 2-D array for several cells.
    value::Variant Formula() const;
    // As setValue, with a relative reference in A1 meaning the same cell offsets for every cell.
    void setFormula(const value::Variant& v) const;
    value::Variant FormulaR1C1() const;
    // As setValue, with formulas in R1C1 notation ("=R[-1]C+RC[-2]").
    void setFormulaR1C1(const value::Variant& v) const;
    // The displayed text through the number format; Null when the cells show different texts.
    value::Variant Text() const;
    // True when every cell holds a formula, False when none does, Null when some do.
    value::Variant HasFormula() const;
    // "'" when the first cell's text was entered with an apostrophe, else "".
    QString PrefixCharacter() const;
    void ClearContents() const;

    // --- Formats (RangeFormat.cpp) ---
    value::Variant NumberFormat() const;
    void setNumberFormat(const QString& format) const;
    xl::Font Font() const;
    xl::Interior Interior() const;
    // All edges and inner lines (not the diagonals), or one of them by xlEdgeLeft .. xlInsideHorizontal,
    // xlDiagonalDown, xlDiagonalUp (Error 1004 for another index).
    xl::Borders Borders() const;
    xl::Border Borders(int index) const;
    value::Variant HorizontalAlignment() const;
    void setHorizontalAlignment(int alignment) const; // xlGeneral, xlLeft, xlCenter, xlRight, ...
    value::Variant VerticalAlignment() const;
    void setVerticalAlignment(int alignment) const; // xlTop, xlCenter, xlBottom, ...
    value::Variant IndentLevel() const;
    void setIndentLevel(int level) const; // 0 to 250, else Error 1004
    value::Variant WrapText() const;
    void setWrapText(bool wrap) const;
    value::Variant ShrinkToFit() const;
    void setShrinkToFit(bool shrink) const;
    // Degrees -90 to 90, or xlHorizontal, xlVertical, xlUpward, xlDownward; Error 1004 otherwise.
    value::Variant Orientation() const;
    void setOrientation(int orientation) const;
    // True when the range lies in merged areas, False when in none, Null when mixed.
    value::Variant MergeCells() const;
    // True merges each area (keeping the top-left value, clearing the others); False unmerges the
    // merged areas that the range touches.
    void setMergeCells(bool merge) const;
    void Merge() const { setMergeCells(true); }
    void UnMerge() const { setMergeCells(false); }

    // --- Rows, columns and structure (RangeStructure.cpp) ---
    // Width in characters of the columns; 0 hides, Error 1004 outside 0 to 255. Null when they differ.
    value::Variant ColumnWidth() const;
    void setColumnWidth(double width) const;
    // Height in points of the rows; 0 hides, Error 1004 outside 0 to 409.5. A hidden row reads 0.
    value::Variant RowHeight() const;
    void setRowHeight(double height) const;
    // Hidden rows (whole-row ranges) or columns (whole-column ranges); Error 1004 for other ranges.
    value::Variant Hidden() const;
    void setHidden(bool hidden) const;
    // Outline level of whole rows or whole columns (1 = not grouped); Error 1004 outside 1 to 8 or
    // for a range that is neither whole rows nor whole columns.
    value::Variant OutlineLevel() const;
    void setOutlineLevel(int level) const;
    // Inserts cells of this range's size, moving the others down (xlShiftDown) or right (xlToRight);
    // whole rows and columns move as wholes. Missing shift: down for a range wider than high, else right.
    // The new cells take the format of the cells above (left). References keep meaning the same cells.
    void Insert(const value::Variant& shift = value::Variant::missing(),
        const value::Variant& copyOrigin = value::Variant::missing()) const;
    // Deletes the cells, moving the others up (xlShiftUp) or left (xlToLeft); references into the
    // deleted cells become #REF!. Missing shift: up for a range wider than high, else left.
    void Delete(const value::Variant& shift = value::Variant::missing()) const;
    // Sorts the rows of the first area by up to three keys (cells or columns in the area's columns;
    // nullopt leaves a key out), each xlAscending or xlDescending. Numbers before texts before
    // logical values before errors; texts without regard to case; blank cells last in both orders;
    // equal rows keep their order. With header xlYes the first row stays. Error 1004 for a key
    // outside the area's columns.
    void Sort(const Range& key1, int order1 = xlAscending, const std::optional<Range>& key2 = std::nullopt,
        int order2 = xlAscending, const std::optional<Range>& key3 = std::nullopt, int order3 = xlAscending,
        int header = xlNo) const;
    // Selects the range (its top-left cell becomes the active cell); Error 1004 when the sheet is not
    // the active sheet of the active workbook.
    void Select() const;
    // Makes the top-left cell the active cell (selecting the range when the cell lies outside the
    // selection); Error 1004 as Select.
    void Activate() const;

    friend bool operator==(const Range& a, const Range& b) { return a.m_sheet == b.m_sheet && a.m_areas == b.m_areas; }

private:
    enum class Counting : unsigned char { Cells, Rows, Columns };

    Worksheet& checkedSheet() const;

    std::shared_ptr<Worksheet> m_sheet;
    std::vector<Area> m_areas;
    Counting m_counting = Counting::Cells;
};

}  // namespace xl

#include "xl/Border.h"
#include "xl/Borders.h"
#include "xl/Font.h"
#include "xl/Interior.h"
