/*
 * Turns a ReportFrame's declared layout into sheet content. FrameSheetNew makes the sheet through
 * ReportSheetNew and then applies the layout and the titles. The caption, totals and total-row
 * writers are called separately, by the row writer or the view, once the row count is known. All
 * line drawing goes through DrawRowLine, which does nothing for RowLine::None, a first column of 0
 * or less, or a top row of 0 or less. A FrameLine left at its defaults therefore draws nothing,
 * and throughout the frame an empty string or a 0 means "keep what the sheet has".
 */
#include "core/ReportFrame.h"

#include "foundation/ReportSheet.h"
#include "foundation/ScreenState.h"
#include "foundation/XLUtils.h"
#include "platform/EventPump.h"
#include "ui/MessageBox.h"
#include "value/ErrorTraps.h"
#include "xl/Border.h"
#include "xl/Borders.h"
#include "xl/Font.h"
#include "xl/PageSetup.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

#include <algorithm>

namespace core {

namespace {

value::Variant optional(const QString& text)
{
    // An empty text becomes a missing argument, so ReportSheetNew receives no value rather than an
    // empty string.
    return text.isEmpty() ? value::Variant::missing() : value::Variant(text);
}

// The style's members that are set, on the whole column.
void applyToColumn(const xl::Range& column, const ColumnStyle& style)
{
    if (!style.numberFormat.isEmpty())
        column.setNumberFormat(style.numberFormat);
    // 0 means keep, as in the ColumnStyle defaults. Bold, italic and wrapping can only be switched
    // on by a style, never off.
    if (style.horizontalAlignment != 0)
        column.setHorizontalAlignment(style.horizontalAlignment);
    if (style.verticalAlignment != 0)
        column.setVerticalAlignment(style.verticalAlignment);
    if (style.bold)
        column.Font().setBold(true);
    if (style.italic)
        column.Font().setItalic(true);
    if (style.indent > 0)
        column.setIndentLevel(style.indent);
    if (style.wrapText)
        column.setWrapText(true);
}

} // namespace

QString TotalFormula(TotalRule rule, long rows)
{
    switch (rule) {
    // Example: with rows 12 this gives "=SUM(R[-12]C:R[-1]C)", the twelve cells directly above the
    // total cell in the same column.
    case TotalRule::Sum: return QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(rows);
    case TotalRule::Carried: return QStringLiteral("=R[-1]C");
    case TotalRule::None: break;
    }
    // TotalRule::None leaves the switch and gives the empty formula.
    return {};
}

const FrameColumn* ReportFrame::column(int number) const
{
    // This is a linear search, and if several frame columns share a number, the first one wins.
    const auto it = std::find_if(columns.begin(), columns.end(), [&](const FrameColumn& c) { return c.column == number; });
    return it == columns.end() ? nullptr : &*it;
}

std::shared_ptr<xl::Worksheet> FrameSheetNew(const QString& sheetName, const ReportFrame& frame)
{
    auto sheet = foundation::ReportSheetNew(sheetName, frame.templateKey, optional(frame.printTitleRows),
        optional(frame.printTitleColumns), frame.keepOrientation ? value::Variant(true) : value::Variant::missing());
    // A null sheet is returned as it came, without layout or titles.
    if (!sheet)
        return sheet;
    WriteFrameLayout(*sheet, frame);
    WriteFrameTitles(*sheet, frame);
    return sheet;
}

void WriteFrameLayout(xl::Worksheet& sheet, const ReportFrame& frame)
{
    // The orientation is set even on a template sheet. The early return below skips only the
    // widths and formats, which the template already carries.
    if (frame.orientation != 0)
        sheet.PageSetup().setOrientation(frame.orientation);
    if (!frame.templateKey.isEmpty())
        return;
    for (const FrameColumn& c : frame.columns) {
        if (c.width > 0)
            sheet.setColumnWidth(c.column, c.column, c.width);
        // A column whose columnStyle equals the default one is not touched at all.
        if (c.columnStyle != ColumnStyle {})
            applyToColumn(sheet.Columns(c.column), c.columnStyle);
    }
}

void WriteFrameTitles(xl::Worksheet& sheet, const ReportFrame& frame)
{
    for (const FrameTitle& title : frame.titles) {
        // title.cell is an A1-style address such as "B1".
        const xl::Range cell = sheet.Range(title.cell);
        if (title.kind == FrameTitle::Kind::Client)
            foundation::ClientTitleWrite(cell);
        else
            foundation::TitleRowWrite(cell, title.text, title.bold);
        if (title.rowVerticalAlignment != 0)
            sheet.Rows(cell.Row()).setVerticalAlignment(title.rowVerticalAlignment);
        // A title without a rowLine has firstColumn 0 and RowLine::None, so DrawRowLine returns at
        // once.
        DrawRowLine(sheet, cell.Row(), title.rowLine.firstColumn, title.rowLine.lastColumn, title.rowLine.line);
    }
}

void WriteFrameCaptions(xl::Worksheet& sheet, const ReportFrame& frame)
{
    const int row = int(frame.CaptionRow());
    // Example: caption row 4 with captionRows 2 gives top 3. A captionRows of 0 or less counts as
    // 1, so top then equals the caption row.
    const long top = row - std::max(frame.captionRows, 1L) + 1;
    const FrameLine& line = frame.captionLine;
    DrawRowLine(sheet, top, row, line.firstColumn, line.lastColumn, line.line);
    for (const FrameLine& block : frame.captionBlocks)
        DrawRowLine(sheet, top, row, block.firstColumn, block.lastColumn, block.line);
    for (const FrameColumn& c : frame.columns) {
        // captionAbove is written only when the captions take more than one row, and always into
        // the row directly above the caption row.
        if (top < row && !c.captionAbove.isEmpty())
            sheet.Cells(row - 1, c.column).setValue(c.captionAbove);
        if (c.caption.isEmpty())
            continue;
        // This covers a plain caption row, or a column marked UnframedCaption in a framed row. The
        // sentinels -1 and -2 are filtered out below so they never reach setHorizontalAlignment.
        if (frame.captionLook == CaptionLook::Plain || c.captionAlignment == UnframedCaption) {
            const xl::Range cell = sheet.Cells(row, c.column);
            cell.setValue(c.caption);
            if (c.captionAlignment != 0 && c.captionAlignment != UnframedCaption && c.captionAlignment != UnalignedCaption)
                cell.setHorizontalAlignment(c.captionAlignment);
            continue;
        }
        // In the framed case, the caption's own alignment wins over the column's style. Both being
        // 0, or UnalignedCaption, passes a missing alignment so RangeFrame keeps the cell's own.
        const int align = c.captionAlignment != 0 ? c.captionAlignment : c.style.horizontalAlignment;
        const value::Variant alignment
            = align != 0 && align != UnalignedCaption ? value::Variant(align) : value::Variant::missing();
        foundation::RangeFrame(sheet.Cells(row, c.column), c.caption, alignment);
    }
}

void WriteFrameTotals(xl::Worksheet& sheet, const ReportFrame& frame, long row, long rows)
{
    for (const FrameColumn& c : frame.columns) {
        if (c.total != TotalRule::None)
            sheet.Cells(int(row), c.column).setFormulaR1C1(TotalFormula(c.total, rows));
    }
}

void WriteFrameTotalRow(xl::Worksheet& sheet, const ReportFrame& frame, long row, long rows)
{
    const FrameTotalRow& total = frame.totalRow;
    // This line is drawn on the last data row, row - 1. For row 1 that would be row 0, which
    // DrawRowLine ignores.
    DrawRowLine(sheet, row - 1, total.firstColumn, total.lastColumn, total.lineAbove);
    if (total.labelColumn > 0)
        sheet.Cells(int(row), total.labelColumn).setValue(total.label);
    // With no rows the formulas are skipped, because "=SUM(R[-0]C:R[-1]C)" would include the total
    // cell itself. whenEmpty is written instead when it holds a value.
    if (rows > 0) {
        WriteFrameTotals(sheet, frame, row, rows);
    } else if (!total.whenEmpty.isEmpty()) {
        for (const FrameColumn& c : frame.columns)
            if (c.total != TotalRule::None)
                sheet.Cells(int(row), c.column).setValue(total.whenEmpty);
    }
    DrawRowLine(sheet, row, total.firstColumn, total.lastColumn, total.line);
    // Bold needs a first column. A boldLastColumn of 0 falls back to lastColumn, so the bold span
    // runs to the end of the line span.
    if (total.bold && total.firstColumn > 0) {
        const int boldLast = total.boldLastColumn > 0 ? total.boldLastColumn : total.lastColumn;
        sheet.Range(sheet.Cells(int(row), total.firstColumn), sheet.Cells(int(row), boldLast)).Font().setBold(true);
    }
}

void DrawRowLine(xl::Worksheet& sheet, long row, int firstColumn, int lastColumn, RowLine line)
{
    DrawRowLine(sheet, row, row, firstColumn, lastColumn, line);
}

void DrawRowLine(xl::Worksheet& sheet, long top, long bottom, int firstColumn, int lastColumn, RowLine line)
{
    // Only top and firstColumn are checked here; bottom and lastColumn are used as given.
    if (line == RowLine::None || firstColumn <= 0 || top <= 0)
        return;
    const xl::Range span = sheet.Range(sheet.Cells(int(top), firstColumn), sheet.Cells(int(bottom), lastColumn));
    switch (line) {
    case RowLine::Framed: foundation::RangeFrame(span); break;
    case RowLine::Below: foundation::BorderBottom(span); break;
    case RowLine::DoubleBelow: foundation::BorderBottomDouble(span); break;
    case RowLine::ThickDoubleBelow: {
        const xl::Border border = span.Borders(xl::xlEdgeBottom);
        border.setLineStyle(xl::xlDouble);
        border.setWeight(xl::xlThick);
        break;
    }
    case RowLine::TotalLine: {
        // The vertical and diagonal borders are cleared first, so a total line drawn over an
        // earlier frame keeps only its top and bottom lines.
        for (const int edge : {xl::xlDiagonalDown, xl::xlDiagonalUp, xl::xlEdgeLeft, xl::xlEdgeRight, xl::xlInsideVertical})
            span.Borders(edge).setLineStyle(xl::xlNone);
        const auto draw = [&](int edge, int style, int weight) {
            const xl::Border border = span.Borders(edge);
            border.setLineStyle(style);
            border.setWeight(weight);
            // TotalLine resets the colour to automatic, whereas ThickDoubleBelow keeps the
            // border's colour.
            border.setColorIndex(xl::xlAutomatic);
        };
        draw(xl::xlEdgeTop, xl::xlContinuous, xl::xlThin);
        draw(xl::xlEdgeBottom, xl::xlDouble, xl::xlThick);
        break;
    }
    case RowLine::None: break;
    }
}

void TellWriterFailed(const FailureRule& rule)
{
    // This form reads the description of the error currently being handled, so it is meant to be
    // called inside a catch block.
    TellWriterFailed(rule, value::CaughtErrorDescription());
}

void TellWriterFailed(const FailureRule& rule, const QString& description)
{
    platform::eventPump().processEvents();
    ui::MsgBox(description, ui::style::Critical, rule.boxTitle);
    // The screen is restored only after the box is closed, so the box appears while screen
    // updating may still be off.
    if (rule.restoreScreen)
        foundation::ScreenOn();
}

} // namespace core
