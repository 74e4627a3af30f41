#pragma once
// ReportFrame: what a view's sheet looks like around its rows, as data. A view declares one frame
// (ReportView::Frame) and its writer takes the sheet, the titles, the caption row, the column styles,
// the hidden key columns and the totals from it; the rows themselves go through ReportRows.
//
//   core::ReportFrame TFViewTaxes::Frame() const
//   {
//       return {.templateKey = QStringLiteral("TFTaxes"), .printTitleRows = QStringLiteral("$1:$3"),
//           .titles = {core::FrameTitle::client(QStringLiteral("B1")),
//               core::FrameTitle::line(QStringLiteral("A2"), QStringLiteral("Steuersätze"))},
//           .firstRow = FirstRow,
//           .columns = {{.column = ID, .name = QStringLiteral("Taxes.ID"), .caption = QStringLiteral("ID")},
//               {.column = Rate, .name = QStringLiteral("HistoryRate"), .caption = QStringLiteral("Satz")}, ...},
//           .keyColumn = ID};
//   }
//
// A sheet from a template (templateKey) has the template's widths, formats and caption row; the frame
// names the same captions and formats, and a test holds the two together. A sheet without a template
// is laid out from the frame: the widths and whole-column formats given.

#include "value/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace xl {
class Worksheet;
}

namespace core {

// How the cells a view writes in a column (or one cell) look; empty members leave the cell's own format.
struct ColumnStyle {
    QString numberFormat {};
    int horizontalAlignment = 0; // xl::xlLeft, xl::xlRight, ...; 0 keeps
    int verticalAlignment = 0; // xl::xlTop, xl::xlCenter, ...; 0 keeps
    bool bold = false;
    int indent = 0; // indent level; 0 keeps
    bool wrapText = false;
    bool italic = false;

    bool operator==(const ColumnStyle&) const = default;
};

// The total a column gets in a total row: none, the sum of the rows above it, or the value of the
// row above carried down.
enum class TotalRule : unsigned char { None, Sum, Carried };

// The R1C1 formula of a total over the `rows` rows right above its cell ("=SUM(R[-12]C:R[-1]C)",
// "=R[-1]C"); "" for TotalRule::None.
QString TotalFormula(TotalRule rule, long rows);

struct FrameColumn {
    int column = 0;
    // What the column holds (a field or a role); for readers of the frame and the tests.
    QString name {};
    // The caption in the caption row; "" writes none.
    QString caption {};
    // The style of the cells the rows write.
    ColumnStyle style {};
    bool hidden = false;
    TotalRule total = TotalRule::None;
    // A sheet without a template: the column's width (0 keeps the sheet's) and the whole column's
    // format (number format, alignment, wrapping, font; the default keeps the column's).
    double width = 0;
    ColumnStyle columnStyle {};
    // The caption's own alignment where its cells keep theirs (xl::xlRight, ...; in a plain caption
    // row the only alignment a caption gets); in a framed caption row also UnalignedCaption for a
    // framed caption that keeps the cell's alignment, or UnframedCaption for a caption written alone
    // (a hidden key column's); 0 takes the style's when framed.
    int captionAlignment = 0;
    // Captions on two rows (ReportFrame::captionRows): the caption's first line, in the row above the
    // caption row, written plain; "" writes none.
    QString captionAbove {};
};

// FrameColumn::captionAlignment of a caption written unframed in a framed caption row, and of a
// framed caption whose cell keeps its alignment.
inline constexpr int UnframedCaption = -1;
inline constexpr int UnalignedCaption = -2;

// The lines a frame draws over a span of one row (or of the caption rows).
enum class RowLine : unsigned char {
    None,
    // The span framed on four sides as one block, no lines inside it (foundation::RangeFrame).
    Framed,
    // A thin line below (foundation::BorderBottom).
    Below,
    // A double line below (foundation::BorderBottomDouble).
    DoubleBelow,
    // A total's line: no vertical or diagonal lines, a thin line above and a thick double line below.
    TotalLine,
    // A thick double line below (its colour kept).
    ThickDoubleBelow,
};

// The columns first to last of a row (over the caption rows: of each of them), and the lines drawn
// over them.
struct FrameLine {
    int firstColumn = 0;
    int lastColumn = 0;
    RowLine line = RowLine::None;
};

// One title cell above the caption row: the client name of the open Finance database, or a text.
struct FrameTitle {
    enum class Kind : unsigned char { Client, Text };
    QString cell;
    Kind kind = Kind::Text;
    QString text {};
    bool bold = true;
    // The title's whole sheet row aligned so (xl::xlTop, ...); 0 keeps the row's alignment.
    int rowVerticalAlignment = 0;
    // Lines over the title's row (a line below a heading).
    FrameLine rowLine {};

    static FrameTitle client(const QString& cell) { return {cell, Kind::Client}; }
    static FrameTitle line(const QString& cell, const QString& text, bool bold = true)
    {
        return {cell, Kind::Text, text, bold};
    }
};

// How the caption row is written: the captions only (a template formats the row; a column's
// captionAlignment still aligns its caption), or each caption framed on four sides
// (foundation::RangeFrame), aligned as its column's style.
enum class CaptionLook : unsigned char { Plain, Framed };

// What a writer of the frame's rows (ReportRows) writes besides them: the caption row and the hidden
// columns (a new sheet, or a refresh that writes them again); the caption row but not the columns (a
// refresh that writes its captions anew and leaves the columns as they stand, shown or hidden by the
// user); or the rows alone (a refresh that leaves the captions and the columns as they stand, with
// whatever the user changed there).
enum class FrameWrite : unsigned char { CaptionsAndRows, CaptionsKeepingColumns, RowsOnly };

// What a failed writer leaves and says. The rows written so far stay on the sheet and in the view's
// row count (a refresh deletes them); the error's description is shown in a critical box with that
// title ("" gives the program's name, ui::defaultTitle()), and the screen is restored when
// restoreScreen.
struct FailureRule {
    QString boxTitle {};
    bool restoreScreen = true;
};

// The row below the data rows that carries the totals: its label, the line drawn below the last data
// row and the total row's own line, over the same columns.
struct FrameTotalRow {
    // The column of the label; 0 for none (also a frame without a total row, or a list that only
    // closes with the line below its last row).
    int labelColumn = 0;
    QString label = QStringLiteral("Total");
    int firstColumn = 0;
    int lastColumn = 0;
    RowLine lineAbove = RowLine::None;
    RowLine line = RowLine::None;
    bool bold = false;
    // What the total columns hold when there are no rows (a sum over no rows would take its own cell);
    // Empty writes nothing.
    value::Variant whenEmpty {};
    // The last column set bold where the bold span ends before lastColumn; 0: lastColumn.
    int boldLastColumn = 0;
};

struct ReportFrame {
    // The template of the sheet ("" for a blank sheet laid out from the columns) and the print titles.
    QString templateKey {};
    QString printTitleRows {};
    QString printTitleColumns {};
    bool keepOrientation = false;
    // 0 leaves the orientation ReportSheetNew gives; xl::xlPortrait or xl::xlLandscape sets it.
    int orientation = 0;
    std::vector<FrameTitle> titles {};
    // The first data row, and the caption row: 0 for the row above the first data row.
    long firstRow = 5;
    long captionRow = 0;
    CaptionLook captionLook = CaptionLook::Plain;
    // The rows the captions take, the caption row the last: 2 writes each column's captionAbove in
    // the row above it.
    long captionRows = 1;
    // Lines over the caption rows, drawn with the captions: over captionLine's span, then over each of
    // captionBlocks' (blocks of columns framed each on its own).
    FrameLine captionLine {};
    std::vector<FrameLine> captionBlocks {};
    std::vector<FrameColumn> columns {};
    // The column whose whole number is a row's item (ReportView::ItemOfRow); 0 for none.
    int keyColumn = 0;
    FrameTotalRow totalRow {};
    FailureRule failure {};

    // The column of that number, or null.
    const FrameColumn* column(int number) const;
    // The sheet row of the captions.
    long CaptionRow() const { return captionRow > 0 ? captionRow : firstRow - 1; }
};

// A new sheet for the frame (foundation::ReportSheetNew with its template and print titles), its
// orientation, a blank sheet's widths and column formats, and the titles; null as ReportSheetNew.
std::shared_ptr<xl::Worksheet> FrameSheetNew(const QString& sheetName, const ReportFrame& frame);
// The parts of FrameSheetNew, for a sheet made otherwise.
void WriteFrameLayout(xl::Worksheet& sheet, const ReportFrame& frame);
void WriteFrameTitles(xl::Worksheet& sheet, const ReportFrame& frame);
// The caption rows as the frame's captionLook says, and their captionLine and captionBlocks.
void WriteFrameCaptions(xl::Worksheet& sheet, const ReportFrame& frame);
// The frame's totals in that sheet row over the `rows` rows above it.
void WriteFrameTotals(xl::Worksheet& sheet, const ReportFrame& frame, long row, long rows);
// The frame's total row in that sheet row below `rows` data rows: the line below the row above, the
// label, the totals (or whenEmpty without rows) and the row's own line.
void WriteFrameTotalRow(xl::Worksheet& sheet, const ReportFrame& frame, long row, long rows);
// Those lines over the columns first to last of a sheet row, or of the rows top to bottom.
void DrawRowLine(xl::Worksheet& sheet, long row, int firstColumn, int lastColumn, RowLine line);
void DrawRowLine(xl::Worksheet& sheet, long top, long bottom, int firstColumn, int lastColumn, RowLine line);

// A failed writer as the frame's failure rule says: a critical box with the description, then the
// screen restored. The first form takes the description of the error being handled.
void TellWriterFailed(const FailureRule& rule);
void TellWriterFailed(const FailureRule& rule, const QString& description);

} // namespace core
