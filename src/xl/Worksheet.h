#pragma once
// Worksheet: one sheet of a workbook with its cells, page setup, outline, hyperlinks, charts and
// events. Held by std::shared_ptr; it stays valid as an object after it was deleted or its workbook
// closed, but its object-model members then raise value::Error 424.
//
// The object-model members come first; after them the cell data access that Range, the file layer
// (save and load) and the grid use: they read and write without the assignment rules of Range::Value.

#include "xl/CellAddress.h"
#include "xl/CellFormat.h"
#include "xl/CellStore.h"
#include "xl/Events.h"
#include "xl/Range.h"

#include <functional>
#include <memory>

namespace xl {

class Workbook;
class PageSetup;
class HPageBreaks;
class Outline;
class Hyperlinks;
class ChartObjects;

// One cell of Worksheet::writeRow: a constant in its stored form (constantCell; a Blank one gives
// only the format), or a formula: kind Formula, data.index its place in writeRow's formulas.
struct RowCell {
    int column = 0;
    int format = -1; // index in formats(); -1: the format a new cell at that place gets
    Cell constant {}; // its kind, flags and data; column and format are the ones above
};

class Worksheet : public std::enable_shared_from_this<Worksheet>, public value::Object {
public:
    // A sheet of `workbook` that is not yet in its Sheets; Sheets::Add and a template loader make them.
    static std::shared_ptr<Worksheet> create(const std::shared_ptr<Workbook>& workbook, const QString& name);
    ~Worksheet() override;
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    // --- Object model (Worksheet.cpp) ---
    QString Name() const;
    // Error 1004 when the name is empty, longer than 31 characters, holds one of \ / * ? : [ ],
    // begins or ends with an apostrophe, or is the name of another sheet of the workbook (case ignored).
    void setName(const QString& name);
    // Position in the workbook's sheets, from 1.
    int Index() const;
    // The workbook. Every object-model member raises Error 424 once the sheet was deleted or its
    // workbook closed (isAlive() tells without raising).
    std::shared_ptr<Workbook> Parent() const;
    // Makes the sheet (and its workbook) active; Deactivate goes to the sheet that was active before
    // and Activate to this one, when the active sheet changes.
    void Activate();
    void Select() { Activate(); }
    // Removes the sheet from its workbook; Error 1004 when it is the workbook's last sheet. When it
    // was active the next sheet (or the one before) becomes active. Returns True.
    bool Delete();

    xl::Range Cells() const;
    // Error 1004 for a cell outside the sheet.
    xl::Range Cells(int row, int column) const;
    // An address (CellAddress.h) or a workbook name; Error 1004 when it is neither.
    xl::Range Range(const QString& address) const;
    // The smallest range holding both (cells of this sheet).
    xl::Range Range(const xl::Range& first, const xl::Range& last) const;
    xl::Range Rows() const { return Cells().Rows(); }
    xl::Range Rows(int row) const;
    xl::Range Rows(const QString& rows) const; // "5", "5:14", "$1:$4"
    xl::Range Columns() const { return Cells().Columns(); }
    xl::Range Columns(int column) const;
    xl::Range Columns(const QString& columns) const; // "C", "D:K", "$A:$C"
    // From the first to the last cell that holds a value or a format of its own; A1 when there is none.
    xl::Range UsedRange() const;
    double StandardWidth() const { return 10.71; }
    double StandardHeight() const { return 15; }

    xl::PageSetup& PageSetup() const;
    xl::HPageBreaks& HPageBreaks() const;
    xl::Outline& Outline() const;
    xl::Hyperlinks& Hyperlinks() const;
    xl::ChartObjects& ChartObjects() const;
    xl::ChartObjects& Shapes() const { return ChartObjects(); }

    // Prints through the workbook: BeforePrint of the workbook runs first and may cancel; a print
    // that goes ahead goes to the application's sheet printer (whose error passes through) and is
    // recorded (printCount, lastPrintPreview).
    void PrintOut(const value::Variant& preview = value::Variant::missing());
    int printCount() const { return m_printCount; }
    bool lastPrintPreview() const { return m_lastPrintPreview; }

    struct Events {
        Event<> Activate;
        Event<> Deactivate;
        Event<const xl::Range&, bool&> BeforeDoubleClick;
        Event<const xl::Range&, bool&> BeforeRightClick;
    };
    Events& events() { return m_events; }
    // The host (grid) or a test delivers a double-click or right-click on target; the result is the
    // subscribers' Cancel (False when none set it): True keeps the host from its own action.
    bool raiseBeforeDoubleClick(const xl::Range& target);
    bool raiseBeforeRightClick(const xl::Range& target);

    // --- Selection (Worksheet.cpp) ---
    const std::vector<Area>& selection() const { return m_selection; }
    int activeRow() const { return m_activeRow; }
    int activeColumn() const { return m_activeColumn; }
    // Sets the selection and active cell without the checks of Range::Select (the grid, tests).
    void setSelection(std::vector<Area> areas, int activeRow, int activeColumn);

    // --- Cell data (WorksheetCells.cpp) ---
    const CellStore& store() const { return m_store; }
    const FormatTable& formats() const;
    const StringPool& strings() const;
    // Error 424 unless the sheet belongs to an open workbook.
    void checkAlive() const;
    // Changes with every change of the sheet's content, formats or structure (grid repaints).
    std::uint64_t revision() const { return m_revision; }
    bool isAlive() const;

    // The value of a cell: a constant, or a formula's result (computed when it is out of date).
    value::Variant cellValue(int row, int column) const;
    // A formula with "=" in A1 or R1C1 notation; "" when the cell holds none.
    QString cellFormula(int row, int column, Notation notation = Notation::A1) const;
    // What the cell shows: its value through its number format ("WAHR", "#DIV/0!" for the others).
    QString cellText(int row, int column) const;
    // Index of the cell's format in formats(): its own, else its row's, column's or the sheet's.
    int cellFormatIndex(int row, int column) const;
    const CellFormat& cellFormat(int row, int column) const { return formats().at(cellFormatIndex(row, column)); }
    // Visits the stored cells of an area row by row (values, formulas and format-only cells).
    void forEachCell(const Area& area, const std::function<void(int row, const Cell& cell)>& visit) const;
    // The value of a stored cell of `row` as cellValue gives it.
    value::Variant valueOf(int row, const Cell& cell) const;
    int defaultFormatIndex() const { return m_defaultFormat; }

    // Writes with the assignment rules of Range::Value (notation for texts beginning with "=").
    void assign(int row, int column, const value::Variant& v, Notation notation);
    // Writes a constant as it is (no coercion); Empty removes the value. For loaders. Error 1004
    // (naming the sheet and cell) for a text over MaxCellTextLength characters, the cell unchanged.
    void setCellConstant(int row, int column, const value::Variant& v, bool textPrefix = false);
    // Writes a formula ("=" first); Error 1004 when it does not parse.
    void setCellFormula(int row, int column, const QString& formula, Notation notation = Notation::A1);
    // A formula ("=" first) as setCellFormula parses it for that cell, to write it with writeRow.
    std::shared_ptr<const formula::Formula> parseFormula(
        int row, int column, const QString& formula, Notation notation = Notation::A1);
    void clearCell(int row, int column);
    // The stored form of a constant for writeRow, as setCellConstant would store it at that cell:
    // Error 13 for a value no cell can hold, 1004 (naming the sheet and cell) for a text too long.
    Cell constantOf(int row, int column, const value::Variant& v, bool textPrefix = false);
    // Writes the cells of one row (columns ascending) as constants or formulas with their formats,
    // replacing what those cells held: the bulk path of report writers. A row that holds no cells
    // yet is filled in one step. Error 1004 for a place outside the sheet, nothing written then.
    // formulas: the parsed formulas (parseFormula) the cells name.
    void writeRow(int row, const std::vector<RowCell>& cells,
        const std::vector<std::shared_ptr<const formula::Formula>>& formulas = {});

    // --- Formats (WorksheetFormats.cpp) ---
    void setCellFormatIndex(int row, int column, int formatIndex);
    void setRowFormatIndex(int row, int formatIndex);
    void setColumnFormatIndex(int column, int formatIndex);
    void setColumnFormatIndex(int first, int last, int formatIndex); // columns first to last
    // Applies a change to every cell of the areas; whole rows, columns or the sheet keep it for
    // cells made later.
    void changeFormat(const std::vector<Area>& areas, const FormatChange& change);
    // The common value of a property over the areas, Null when the cells differ.
    value::Variant formatProperty(
        const std::vector<Area>& areas, const std::function<value::Variant(const CellFormat&)>& read) const;

    // --- Rows and columns (WorksheetStructure.cpp) ---
    double rowHeight(int row) const; // points; 0 when hidden
    double columnWidth(int column) const; // characters; 0 when hidden
    bool rowHidden(int row) const;
    bool columnHidden(int column) const;
    int rowOutlineLevel(int row) const;
    int columnOutlineLevel(int column) const;
    void setRowHeight(int first, int last, double height);
    void setColumnWidth(int first, int last, double width);
    void setRowsHidden(int first, int last, bool hidden);
    void setColumnsHidden(int first, int last, bool hidden);
    void setRowOutlineLevel(int first, int last, int level);
    void setColumnOutlineLevel(int first, int last, int level);
    const std::vector<Area>& mergedAreas() const { return m_merged; }
    void merge(const Area& area);
    void unmerge(const Area& area);
    // Moves cells: count > 0 inserts before `at`, count < 0 deletes; only cells between first and
    // last of the other axis move (whole rows or columns when they span the sheet). Formulas,
    // names, hyperlinks, merged areas and page breaks keep meaning the same cells.
    void shiftRows(int at, int count, int firstColumn = 1, int lastColumn = MaxColumns);
    void shiftColumns(int at, int count, int firstRow = 1, int lastRow = MaxRows);
    void sortRows(const Area& area, const std::vector<std::pair<int, bool>>& keys, bool header);

    // --- For the workbook and the formula engine ---
    std::uint64_t id() const { return m_id; }
    void detach(); // the sheet was deleted or its workbook closed
    void setParent(const std::shared_ptr<Workbook>& workbook);
    void markChanged(); // formats or structure changed
    void valueChanged(); // a value changed: formula results go out of date when calculating automatically
    void raiseActivate() { m_events.Activate.raise(); }
    void raiseDeactivate() { m_events.Deactivate.raise(); }
    CellStore& mutableStore() { return m_store; }

private:
    Worksheet(const std::shared_ptr<Workbook>& workbook, const QString& name);
    Workbook& workbook() const; // Error 424 when detached
    void checkCell(int row, int column) const;
    std::uint32_t newCellFormat(int row, int column) const;
    void storeFormula(int row, int column, std::shared_ptr<const formula::Formula> formula);
    // Puts a constant made by constantCell into a cell (a Blank one clears the cell's value).
    void putConstant(int row, int column, const Cell& value);
    void shift(bool rows, int at, int count, int first, int last);
    void copyInsertedFormats(bool rows, int at, int count, int first, int last);

    std::uint64_t m_id;
    std::weak_ptr<Workbook> m_workbook;
    Workbook* m_book = nullptr; // the workbook while the sheet is alive
    bool m_alive = true;
    QString m_name;
    CellStore m_store;
    std::vector<Cell> m_rowScratch; // writeRow's cells of one row, kept for the next
    std::uint32_t m_defaultFormat = 0;
    std::vector<Area> m_merged;
    std::vector<Area> m_selection {Area::cell(1, 1)};
    int m_activeRow = 1;
    int m_activeColumn = 1;
    std::uint64_t m_revision = 0;
    int m_printCount = 0;
    bool m_lastPrintPreview = false;
    Events m_events;
    std::unique_ptr<xl::PageSetup> m_pageSetup;
    std::unique_ptr<xl::HPageBreaks> m_pageBreaks;
    std::unique_ptr<xl::Outline> m_outline;
    std::unique_ptr<xl::Hyperlinks> m_hyperlinks;
    std::unique_ptr<xl::ChartObjects> m_charts;
};

}  // namespace xl
