#pragma once
// ReportRows: the writer of a view's data rows, one sheet row after another, in bulk. A view sets the
// styles of its columns and its shading once, then for each query row calls NextRow and Set* and the
// writer stores the row in one step (xl::Worksheet::writeRow) with formats worked out once per
// column and style, not per cell.
//
//   core::ReportRows rows(sheet, Frame(), mlRows);  // captions, hidden columns, column styles
//   rows.ShadeAlternateGroups(1, 11, ShadeColor);
//   for (; !result->Eof() && rows.NextRow(); result->MoveNext()) {
//       if (newBooking)
//           rows.StartGroup();
//       rows.Set(BookingId, id.Value());
//       rows.SetQuoted(Account, code.Value());
//   }
//   rows.Flush();
//
// Values are written as they are: numbers, currency amounts, dates and Booleans as such, texts as
// texts (never read as numbers, dates or formulas). The row counter (the view's mlRows) counts the
// rows used from the first row on and follows every row started, also when writing ends by an error
// or by Esc; a row started is written when the next one starts, on Flush, or when the writer ends.
// Flush is required after the last row; the destructor never throws.

#include "core/ReportFrame.h"
#include "value/Variant.h"
#include "xl/Cell.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace xl {
class Worksheet;
class Workbook;
struct RowCell;
namespace formula {
class Formula;
}
} // namespace xl

namespace core {

class ReportRows {
public:
    // Rows are written from the frame's first row on, its columns styled, and with
    // FrameWrite::CaptionsAndRows its caption row written and its hidden columns hidden
    // (CaptionsKeepingColumns: the caption row only); counter (the view's row count) is set to 0.
    ReportRows(std::shared_ptr<xl::Worksheet> sheet, const ReportFrame& frame, long& counter,
        FrameWrite write = FrameWrite::CaptionsAndRows);
    // Rows from firstRow on, set up by the calls below (a section of a sheet with captions of its own).
    ReportRows(std::shared_ptr<xl::Worksheet> sheet, long firstRow, long& counter);
    // Writes the row started last, its failure logged and ignored: a view calls Flush at the end of
    // its rows so that a failure of the last row reaches it.
    ~ReportRows();
    ReportRows(const ReportRows&) = delete;
    ReportRows& operator=(const ReportRows&) = delete;

    // --- Set-up, before the rows they concern ---
    // Hides columns first to last (the keys a view reads back from its rows).
    void HideColumns(int first, int last);
    // The style of the cells written in columns first to last.
    void SetColumnStyle(int first, int last, const ColumnStyle& style);
    // Groups of rows (StartGroup) are shaded in turn over columns first to last with that colour
    // (solid), the first group shaded or not; rows before the first group are plain. Called again,
    // it starts the turns anew.
    void ShadeAlternateGroups(int firstColumn, int lastColumn, int color, bool firstShaded = false);

    // --- Rows ---
    // Starts the next row (writing the one before). False, without starting a row, when the user
    // stopped the writing with Esc (asked once per block of rows) or stopped it before. Error 6 past
    // the last row of a sheet.
    bool NextRow();
    // Leaves count empty rows (they are counted).
    void SkipRows(long count);
    // The current row begins a new group (see ShadeAlternateGroups).
    void StartGroup();
    // The current row's outline level (1-based as the sheet's); bold over the whole row (a group row),
    // or with False set off over the whole row (the row's own format, as the sheet's row font does).
    void SetRowOutlineLevel(int level);
    void SetRowBold(bool bold = true);
    // Italic over the whole row (a row of column captions inside the rows).
    void SetRowItalic();
    // After Esc: writes the row that ends the writing, EscText in that column (counted).
    void WriteEscRow(int column);
    static inline const QString EscText = QStringLiteral("*** mit ESC unterbrochen ***");
    // The sheet row being written; firstRow - 1 before the first.
    long Row() const { return m_firstRow + *m_counter - 1; }
    bool Stopped() const { return m_stopped; }

    // --- Cells of the current row ---
    // A value as it is; Null and Empty write nothing.
    void Set(int column, const value::Variant& value);
    void Set(int column, value::Variant&& value);
    // A text kept as typed with a leading apostrophe (account codes and names); Null writes nothing.
    void SetQuoted(int column, const value::Variant& text);
    // A value as Set (as SetQuoted when quoted), its cell wrapping text (the other cells of the
    // column keep theirs).
    void SetWrapped(int column, const value::Variant& value, bool quoted = false);
    // A value as Set; Null and Empty still give the cell its column's style (an empty date).
    void SetStyled(int column, const value::Variant& value);
    // A value with the rules of typing it into the cell (xl::Range::setValue): a text that reads as a
    // number or a date becomes one, "'" keeps the text, "=" begins a formula; Null and Empty write nothing.
    void SetEntry(int column, const value::Variant& value);
    // A formula in R1C1 notation ("=RC[-1]+R[-1]C").
    void SetFormulaR1C1(int column, const QString& formula);
    // The style of this row's cell in that column, in place of its column's (set with or before its value).
    void SetCellStyle(int column, const ColumnStyle& style);
    // The frame's totals in the current row over the `rows` rows above it.
    void WriteTotals(long rows);
    // Writes the current row now (before other calls on its cells).
    void Flush();
    // Deletes the row written last (the rows below move up) and uncounts it: the next row takes its
    // place. For a writer that keeps a row only after reading back what its formulas computed.
    void DropRow();

    // --- The size of a sheet ---
    // The rows a sheet holds: 1,048,576, or what a test set (0 restores).
    static long SheetRowLimit();
    static void SetSheetRowLimit(long rows);
    // Error 6 when `rows` rows from firstRow on do not fit on a sheet, with the message
    // "<subject> hat 1'049'170 Zeilen, ein Tabellenblatt fasst 1'048'576." (the rows counting the
    // rows above firstRow).
    static void CheckFits(const QString& subject, long firstRow, long rows);

    // Rows between two Esc questions.
    static constexpr long EscBlockRows = 1000;

private:
    // How a pending value reaches its cell: as a constant made when it was set, as a value whose
    // errors the row's write raises (no cell holds it), a formula, or an entry (typed into the cell
    // after the row when typing does more than store a constant).
    enum class Write : unsigned char { Constant, Deferred, Formula, Entry };
    struct Pending {
        int column;
        Write write = Write::Constant;
        bool wrapped = false;
        bool quoted = false; // Deferred: a text with a leading apostrophe
        xl::Cell cell {}; // Constant: the value as its cell holds it (Blank: only the format)
        std::uint32_t value = 0; // Deferred, Formula, Entry: index into m_values
    };
    // The format a cell of the row takes last, by column and shading: the base format it was
    // worked out from and the style.
    struct KnownFormat {
        int base = -1;
        int style = 0;
        int format = 0;
    };
    void setConstant(int column, const value::Variant& value, bool quoted, bool wrapped);
    void setValue(int column, const value::Variant& value, Write write);
    int styleIndex(const ColumnStyle& style);
    std::shared_ptr<const xl::formula::Formula> formulaOf(int column, const QString& formula);
    int formatOf(int column, bool shaded, bool wrapped = false);
    int workOutFormat(int column, int base, int style, int flags);
    int baseFormat(int column) const;
    void writePending();
    void writeCells(int row, bool shaded, std::vector<std::size_t>& assigned);
    // An entry that typing leaves a constant (a number, a text, a plain number read from a text, a
    // date in a cell of a date format) is written in the row itself (true, the value and whether it
    // keeps a leading apostrophe made so); others are assigned after it.
    bool resolveEntry(value::Variant& value, bool& quoted, int format) const;

    std::shared_ptr<xl::Worksheet> m_sheet;
    std::shared_ptr<xl::Workbook> m_book;
    long m_firstRow;
    long* m_counter;
    bool m_stopped = false;
    bool m_started = false;
    long m_sinceEsc = 0;
    std::vector<std::pair<int, TotalRule>> m_totals; // the frame's columns with a total
    std::vector<ColumnStyle> m_styles; // index 0: none
    std::vector<int> m_columnStyle; // by column: index into m_styles
    int m_shadeFirst = 0;
    int m_shadeLast = -1;
    int m_shadeColor = 0;
    bool m_nextGroupShaded = false;
    bool m_inGroup = false;
    bool m_groupShaded = false;
    bool m_rowShaded = false;
    int m_rowOutlineLevel = 0; // 0: the row keeps its level
    std::optional<bool> m_rowBold; // nothing: the row keeps its font
    bool m_rowItalic = false;
    bool m_rowFresh = false; // the row being written holds neither cells nor a format of its own
    std::vector<Pending> m_pending;
    std::vector<value::Variant> m_values; // the current row's pending values other than constants
    std::unordered_map<int, int> m_cellStyle; // column -> index into m_styles, the current row only
    std::vector<xl::RowCell> m_cells;
    std::vector<std::shared_ptr<const xl::formula::Formula>> m_rowFormulas; // the formulas m_cells name
    std::unordered_map<long long, int> m_formats; // (base format, style, shaded) -> format
    std::vector<KnownFormat> m_known; // by column * 4 + (wrapped, shaded): the last of m_formats used
    static constexpr std::size_t MaxKeptFormulas = 32;
    std::vector<std::pair<QString, std::shared_ptr<const xl::formula::Formula>>> m_formulas; // R1C1 text -> parsed
};

} // namespace core
