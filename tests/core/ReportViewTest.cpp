// The view base: the bulk row writer (values, styles, shading, the row counter after a failure, Esc
// and the end of the sheet), the double-click guard and the popup protocol, on a small view.

#include "core/Globals.h"
#include "core/ReportRows.h"
#include "core/ReportView.h"
#include "core/StartUp.h"
#include "jet/Recordset.h"
#include "platform/KeyState.h"
#include "suite/modules/ReportingModule.h"
#include "support/AddinFixture.h"
#include "support/DemoFiles.h"
#include "support/ValueTesting.h"
#include "ui/MessageBox.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/Font.h"
#include "xl/Border.h"
#include "xl/Borders.h"
#include "xl/Interior.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"
#include "xl/XlConstants.h"

using namespace addintest;

namespace {

constexpr int Shade = 204 + 255 * 256 + 204 * 65536;

// A view of items: key in the hidden column A, the text in B, the amount in C, from row 3.
// Rows above 3 lie outside the view's rows (item -1); an item of 9 fails to open.
class ItemsView : public core::ReportView {
public:
    QList<long> items;
    QList<long> opened;
    int emptyRowsOpened = 0;
    QStringList commands;
    core::DoubleClickPolicy policy {
        .noItem = {QStringLiteral("Doppelklicken Sie eine Zeile mit einem Posten!"), QStringLiteral("Posten öffnen")}};

    void Populate() override
    {
        captureDatabaseName();
        setSheet(core::goXLApp->ActiveWorkbook()->Sheets().Add());
        write();
        Sheet_Activate();
    }
    void Refresh() override { refreshWith([this] { write(); }); }
    void DeleteRows() override { deleteDataRows(3, mlRows + 3, QStringLiteral("B1")); }
    long rows() const { return mlRows; }

    std::optional<core::DoubleClickPolicy> DoubleClick() const override { return policy; }
    long ItemOfRow(long row) const override
    {
        if (row < 3)
            return -1;
        return row < 3 + mlRows ? value::CLng(Sheet()->Cells(int(row), 1).Value()) : 0;
    }

protected:
    void OpenItem(long item) override
    {
        if (item == 9)
            throw value::Error(value::err::InvalidProcedureCall, QStringLiteral("Posten 9 ist gesperrt."));
        opened << item;
    }
    void OpenEmptyRow() override { ++emptyRowsOpened; }
    QList<core::PopupRow> PopupRows(long row) override
    {
        return {{QStringLiteral("Öffnen..."), QStringLiteral("Open"), 6608, ItemOfRow(row) > 0,
                    [this] { commands << QStringLiteral("Open"); }},
            {QStringLiteral("-"), QString()}, {QStringLiteral("Zählen"), QStringLiteral("Count"), 0, true, [this] {
                                                   commands << QStringLiteral("Count");
                                               }}};
    }

private:
    void write()
    {
        core::ReportRows rows(Sheet(), 3, mlRows);
        rows.HideColumns(1, 1);
        rows.SetColumnStyle(3, 3, {.numberFormat = QStringLiteral("#,##0.00")});
        rows.ShadeAlternateGroups(1, 3, Shade);
        for (const long item : items) {
            if (!rows.NextRow())
                break;
            rows.StartGroup();
            rows.Set(1, int(item));
            rows.Set(2, QStringLiteral("Posten %1").arg(item));
            rows.Set(3, value::Currency(item * 10));
        }
    }
};

class ReportViewTest : public AddinFixture {
protected:
    std::shared_ptr<xl::Worksheet> newSheet() const { return app->ActiveWorkbook()->Sheets().Add(); }
    std::shared_ptr<ItemsView> itemsView(QList<long> items)
    {
        auto view = std::make_shared<ItemsView>();
        view->items = std::move(items);
        view->Populate();
        return view;
    }
    bool rightClick(const std::shared_ptr<ItemsView>& view, int row, const QString& key)
    {
        view->Sheet()->Cells(row, 2).Select();
        popup()->enqueueKey(key);
        return view->Sheet()->raiseBeforeRightClick(view->Sheet()->Cells(row, 2));
    }
    bool doubleClick(const std::shared_ptr<ItemsView>& view, int row)
    {
        view->Sheet()->Cells(row, 2).Select();
        return view->Sheet()->raiseBeforeDoubleClick(view->Sheet()->Cells(row, 2));
    }
    platform::LatchedKeyState keys;
};

TEST_F(ReportViewTest, RowsKeepTheirValuesAsTheyAreWithTheColumnsStylesAndAlternateShading)
{
    const auto sheet = newSheet();
    long counter = -1;
    {
        core::ReportRows rows(sheet, 4, counter);
        EXPECT_EQ(counter, 0);
        rows.SetColumnStyle(2, 3, {.numberFormat = QStringLiteral("dd/mm/yy"), .horizontalAlignment = xl::xlLeft});
        rows.SetColumnStyle(5, 5, {.bold = true});
        rows.ShadeAlternateGroups(1, 6, Shade);
        // Group 1 (plain): two rows; group 2 (shaded): one row, and a row that starts no group.
        const QList<QList<value::Variant>> groups = {
            {value::Date::fromYmd(2026, 3, 1), "0010", "=1+1", 12},
            {value::Variant::null(), "4711", "31.12.2026", value::Currency::fromUnits(-25000)},
            {value::Date::fromYmd(2026, 3, 2), value::Variant::null(), "'quoted", 1.5},
        };
        for (int i = 0; i < groups.size(); ++i) {
            ASSERT_TRUE(rows.NextRow());
            if (i != 1)
                rows.StartGroup();
            rows.Set(2, groups[i][0]);
            rows.SetQuoted(3, groups[i][1]);
            rows.Set(4, groups[i][2]);
            rows.Set(5, groups[i][3]);
        }
        ASSERT_TRUE(rows.NextRow());
        rows.SetFormulaR1C1(6, QStringLiteral("=R[-1]C[-1]*2"));
        rows.Set(6, value::Variant()); // Empty writes nothing: the formula stays
        rows.Set(1, value::Variant(QStringLiteral("erst")));
        rows.Set(1, value::Variant(QStringLiteral("dann"))); // the last value set wins, moved or copied
        rows.SetEntry(2, QStringLiteral("01.02.2026")); // also over an entry assigned after the row
        rows.Set(2, QStringLiteral("zuletzt"));
        // Values handed as they are stay the caller's.
        EXPECT_EQ(groups[1][1], value::Variant("4711"));
        EXPECT_EQ(groups[1][3], value::Variant(value::Currency::fromUnits(-25000)));
    }
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(sheet->Cells(7, 1).Value(), value::Variant("dann"));
    EXPECT_EQ(sheet->Cells(7, 2).Value(), value::Variant("zuletzt"));

    // Values: a text stays a text whatever it looks like; a quoted code keeps its apostrophe.
    EXPECT_EQ(sheet->Cells(4, 2).Value(), value::Variant(value::Date::fromYmd(2026, 3, 1)));
    EXPECT_EQ(sheet->Cells(4, 3).Value(), value::Variant("0010"));
    EXPECT_EQ(sheet->Cells(4, 3).PrefixCharacter(), "'");
    EXPECT_EQ(sheet->Cells(4, 4).Value(), value::Variant("=1+1"));
    EXPECT_EQ(sheet->Cells(5, 4).Value(), value::Variant("31.12.2026"));
    EXPECT_EQ(sheet->Cells(6, 4).Value(), value::Variant("'quoted"));
    EXPECT_EQ(sheet->Cells(5, 5).Value(), value::Variant(value::Currency::fromUnits(-25000)));
    EXPECT_TRUE(sheet->Cells(5, 2).Value().isEmpty());
    EXPECT_TRUE(sheet->Cells(6, 3).Value().isEmpty());
    EXPECT_EQ(sheet->Cells(7, 6).Formula(), value::Variant("=E6*2"));
    EXPECT_EQ(sheet->Cells(7, 6).Value(), value::Variant(3.0));

    // Styles go to the cells written in their columns; shading covers the group's row, blanks too.
    EXPECT_EQ(sheet->Cells(4, 2).NumberFormat(), value::Variant("dd/mm/yy"));
    EXPECT_EQ(sheet->Cells(6, 2).HorizontalAlignment(), value::Variant(xl::xlLeft));
    EXPECT_EQ(sheet->Cells(5, 2).NumberFormat(), value::Variant("General"));
    EXPECT_EQ(sheet->Cells(4, 5).Font().Bold(), value::Variant(true));
    const struct {
        int row;
        bool shaded;
    } shading[] = {{4, false}, {5, false}, {6, true}, {7, true}};
    for (const auto& s : shading) {
        SCOPED_TRACE(s.row);
        for (int column = 1; column <= 6; ++column)
            EXPECT_EQ(sheet->Cells(s.row, column).Interior().Color() == value::Variant(Shade), s.shaded) << column;
        EXPECT_NE(sheet->Cells(s.row, 7).Interior().Color(), value::Variant(Shade));
    }
    EXPECT_EQ(sheet->UsedRange().Address(), "$A$4:$F$7");
}

TEST_F(ReportViewTest, TheRowCounterFollowsTheRowsWrittenAfterAFailureEscAndTheEndOfTheSheet)
{
    const auto sheet = newSheet();
    long counter = 0;
    // A failure in the middle of row 3: rows 1 to 3 are counted, the cells set before it written.
    EXPECT_EQ(value::errorOf([&] {
        core::ReportRows rows(sheet, 2, counter);
        for (int i = 1; i <= 5; ++i) {
            rows.NextRow();
            rows.Set(1, i);
            if (i == 3)
                throw value::Error(value::err::Overflow);
            rows.Set(2, i);
        }
    }),
        6);
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(sheet->Cells(4, 1).Value(), value::Variant(3.0));
    EXPECT_TRUE(sheet->Cells(4, 2).Value().isEmpty());

    // A row that cannot be written (a value no cell holds, a text too long for a cell, a formula
    // that does not parse) fails when it is written, none of its cells stored; the next row starts
    // without its values.
    const struct {
        value::Variant value;
        QString formula;
        int error;
    } failures[] = {
        {value::Variant::nothing(), {}, value::err::TypeMismatch},
        {QString(xl::MaxCellTextLength + 1, u'x'), {}, 1004},
        {{}, QStringLiteral("=SUM("), 1004},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.error);
        core::ReportRows rows(sheet, 10, counter);
        rows.NextRow();
        rows.Set(1, 1);
        if (failure.formula.isEmpty())
            rows.Set(2, failure.value);
        else
            rows.SetFormulaR1C1(2, failure.formula);
        EXPECT_EQ(value::errorOf([&] { rows.NextRow(); }), failure.error);
        EXPECT_TRUE(sheet->Cells(10, 1).Value().isEmpty());
        EXPECT_TRUE(rows.NextRow());
        rows.Set(3, 3);
        rows.Flush();
        EXPECT_EQ(counter, 2);
        EXPECT_TRUE(sheet->Cells(11, 2).Value().isEmpty());
        EXPECT_EQ(sheet->Cells(11, 3).Value(), value::Variant(3.0));
    }

    // Esc is asked once per block of rows: answered Yes, the writing stops at the end of the block.
    platform::setKeyState(&keys);
    const auto writeAll = [&](long total) {
        core::ReportRows rows(sheet, 1, counter);
        for (long i = 0; i < total && rows.NextRow(); ++i)
            rows.Set(1, int(i));
        return rows.Stopped();
    };
    keys.pressEscape();
    boxes.enqueue(ui::Answer::Yes);
    EXPECT_TRUE(writeAll(3 * core::ReportRows::EscBlockRows));
    EXPECT_EQ(counter, core::ReportRows::EscBlockRows);
    EXPECT_EQ(shownBoxes(), QStringList({"ESC gedrückt|Abbrechen?"}));
    // Answered No, the writing goes on for another block and stops without asking again.
    core::gbEscAsked = false;
    boxes.clear();
    keys.pressEscape();
    boxes.enqueue(ui::Answer::No);
    EXPECT_TRUE(writeAll(3 * core::ReportRows::EscBlockRows));
    EXPECT_EQ(counter, 2 * core::ReportRows::EscBlockRows);
    EXPECT_EQ(boxes.shown().size(), 1);
    platform::setKeyState(nullptr);
    core::gbEscAsked = false;

    // The end of the sheet (here after 10 rows): the row past it is refused, the rows before stay.
    core::ReportRows::SetSheetRowLimit(10);
    EXPECT_EQ(value::errorOf([&] { writeAll(20); }), 6);
    core::ReportRows::SetSheetRowLimit(0);
    EXPECT_EQ(counter, 10);
    EXPECT_EQ(sheet->Cells(10, 1).Value(), value::Variant(9.0));
}

TEST_F(ReportViewTest, GroupRowsCaptionsWrappedCellsAndTheEscRowGoThroughTheRows)
{
    const auto sheet = newSheet();
    long counter = 0;
    {
        const core::ReportFrame frame {.firstRow = 3,
            .captionLook = core::CaptionLook::Framed,
            .columns = {{.column = 1, .caption = QStringLiteral("Konto"), .width = 8},
                {.column = 2, .caption = QStringLiteral("Name")},
                {.column = 3, .caption = QStringLiteral("Fibu"), .width = 4, .captionAlignment = xl::xlCenter}}};
        core::WriteFrameLayout(*sheet, frame);
        core::ReportRows rows(sheet, frame, counter);
        rows.SetColumnStyle(4, 4, {.numberFormat = QStringLiteral("dd/mm/yy")});
        ASSERT_TRUE(rows.NextRow()); // a group row: bold, level 1
        rows.SetRowBold();
        rows.SetRowOutlineLevel(1);
        rows.Set(2, QStringLiteral("Person: Muster"));
        ASSERT_TRUE(rows.NextRow()); // a detail row: level 2, its name wrapping
        rows.SetRowOutlineLevel(2);
        rows.SetQuoted(1, QStringLiteral("1000"));
        rows.SetWrapped(2, QStringLiteral("ein langer Name"));
        rows.SetCellStyle(3, {.italic = true});
        rows.Set(3, QStringLiteral("X"));
        rows.SetStyled(4, value::Variant::null()); // no value, the column's style all the same
        ASSERT_TRUE(rows.NextRow()); // typed entries; a cell's own style in place of its column's; italic
        rows.SetRowItalic();
        rows.SetEntry(1, QStringLiteral("12"));
        rows.SetEntry(2, QStringLiteral("'12"));
        rows.SetEntry(3, QStringLiteral("Zins"));
        rows.SetCellStyle(4, {.numberFormat = QStringLiteral("#,##0.00"), .indent = 2});
        rows.SetEntry(4, QStringLiteral("01.02.2026"));
        rows.SetEntry(5, QStringLiteral("=2*3"));
        rows.SetEntry(6, 7.5);
        rows.WriteEscRow(2);
    }
    EXPECT_EQ(counter, 4);

    // The caption row above the first row: framed, widths and alignment where given.
    EXPECT_EQ(sheet->Cells(2, 1).Value(), value::Variant("Konto"));
    EXPECT_EQ(sheet->Cells(2, 3).HorizontalAlignment(), value::Variant(xl::xlCenter));
    EXPECT_EQ(sheet->columnWidth(1), 8.0);
    EXPECT_EQ(sheet->columnWidth(3), 4.0);
    EXPECT_EQ(sheet->Cells(2, 2).Borders().Item(xl::xlEdgeBottom).LineStyle(), value::Variant(xl::xlContinuous));

    // Row bold and outline per row; wrap only in the cell asked for.
    EXPECT_EQ(sheet->Cells(3, 2).Font().Bold(), value::Variant(true));
    EXPECT_EQ(sheet->Cells(3, 7).Font().Bold(), value::Variant(true));
    EXPECT_EQ(sheet->Cells(4, 2).Font().Bold(), value::Variant(false));
    // Italic over a row, or in one cell by its style.
    EXPECT_EQ(sheet->Cells(5, 1).Font().Italic(), value::Variant(true));
    EXPECT_EQ(sheet->Cells(5, 9).Font().Italic(), value::Variant(true));
    EXPECT_EQ(sheet->Cells(4, 3).Font().Italic(), value::Variant(true));
    EXPECT_EQ(sheet->Cells(4, 2).Font().Italic(), value::Variant(false));
    EXPECT_EQ(sheet->Cells(6, 2).Font().Italic(), value::Variant(false));
    EXPECT_EQ(sheet->rowOutlineLevel(3), 1);
    EXPECT_EQ(sheet->rowOutlineLevel(4), 2);
    EXPECT_EQ(sheet->rowOutlineLevel(5), 1);
    EXPECT_EQ(sheet->Cells(4, 2).WrapText(), value::Variant(true));
    EXPECT_EQ(sheet->Cells(4, 3).WrapText(), value::Variant(false));
    EXPECT_EQ(sheet->Cells(3, 2).WrapText(), value::Variant(false));
    EXPECT_EQ(sheet->Cells(4, 1).PrefixCharacter(), "'");
    EXPECT_EQ(sheet->Cells(4, 4).NumberFormat(), value::Variant("dd/mm/yy"));
    EXPECT_TRUE(sheet->Cells(4, 4).Value().isEmpty());
    EXPECT_EQ(sheet->Cells(3, 4).NumberFormat(), value::Variant("General"));

    // Typed entries read as typing them: "12" a number, "'12" a text, a date a date, "=" a formula;
    // the cell's style holds in that row only.
    EXPECT_EQ(sheet->Cells(5, 1).Value(), value::Variant(12.0));
    EXPECT_EQ(sheet->Cells(5, 2).Value(), value::Variant("12"));
    EXPECT_EQ(sheet->Cells(5, 2).PrefixCharacter(), "'");
    EXPECT_EQ(sheet->Cells(5, 3).Value(), value::Variant("Zins"));
    EXPECT_EQ(sheet->Cells(5, 4).Value().kind(), value::Variant::Kind::Date);
    EXPECT_EQ(sheet->Cells(5, 4).NumberFormat(), value::Variant("#,##0.00"));
    EXPECT_EQ(sheet->Cells(5, 4).IndentLevel(), value::Variant(2));
    EXPECT_EQ(sheet->Cells(6, 4).IndentLevel(), value::Variant(0));
    EXPECT_EQ(sheet->Cells(5, 5).HasFormula(), value::Variant(true));
    EXPECT_EQ(sheet->Cells(5, 5).Value(), value::Variant(6.0));
    EXPECT_EQ(sheet->Cells(5, 6).Value(), value::Variant(7.5));

    // The Esc row closes the writing in the column given, counted.
    EXPECT_EQ(sheet->Cells(6, 2).Value(), value::Variant(core::ReportRows::EscText));
    EXPECT_EQ(sheet->Cells(6, 2).Value(), value::Variant("*** mit ESC unterbrochen ***"));
}

// A view on a frame: captions, hidden key column, styles and totals come from it, and its rows'
// items are read from the key column by the base.
class FramedView : public core::ReportView {
public:
    void Populate() override { }
    core::ReportFrame Frame() const override
    {
        return {.firstRow = 3,
            .columns = {{.column = 1, .name = QStringLiteral("ID"), .caption = QStringLiteral("ID"), .hidden = true},
                {.column = 2, .name = QStringLiteral("Text"), .caption = QStringLiteral("Posten")},
                {.column = 3, .name = QStringLiteral("Amount"), .caption = QStringLiteral("Betrag"),
                    .style = {.numberFormat = QStringLiteral("#,##0.00"), .horizontalAlignment = xl::xlRight},
                    .total = core::TotalRule::Sum},
                {.column = 4, .name = QStringLiteral("Balance"), .total = core::TotalRule::Carried}},
            .keyColumn = 1,
            .failure = {.boxTitle = QStringLiteral("Posten")}};
    }
    long rows() const { return mlRows; }
    void write(const std::shared_ptr<xl::Worksheet>& sheet)
    {
        setSheet(sheet);
        core::ReportRows rows(sheet, Frame(), mlRows);
        double balance = 0;
        for (const auto& [id, amount] : {std::pair {7, 10.0}, std::pair {0, 2.5}, std::pair {9, 30.0}}) {
            ASSERT_TRUE(rows.NextRow());
            if (id != 0)
                rows.Set(1, id);
            else
                rows.Set(1, QStringLiteral("kein Posten"));
            rows.Set(3, amount);
            rows.Set(4, balance += amount);
        }
        ASSERT_TRUE(rows.NextRow());
        rows.Set(2, QStringLiteral("Total"));
        rows.WriteTotals(3);
        rows.Flush();
    }
};

TEST_F(ReportViewTest, AFramesCaptionsStylesTotalsAndKeyColumnGoToTheSheet)
{
    FramedView view;
    const auto sheet = newSheet();
    view.write(sheet);
    EXPECT_EQ(view.rows(), 4);

    EXPECT_EQ(sheet->Cells(2, 1).Value(), value::Variant("ID"));
    EXPECT_EQ(sheet->Cells(2, 3).Value(), value::Variant("Betrag"));
    EXPECT_TRUE(sheet->Cells(2, 4).Value().isEmpty()); // no caption
    EXPECT_EQ(sheet->Cells(2, 3).Borders().Item(xl::xlEdgeBottom).LineStyle(), value::Variant(xl::xlNone)); // plain
    EXPECT_TRUE(sheet->Columns(QStringLiteral("A")).Hidden().boolValue());
    EXPECT_EQ(sheet->Cells(3, 3).NumberFormat(), value::Variant("#,##0.00"));
    EXPECT_EQ(sheet->Cells(5, 3).HorizontalAlignment(), value::Variant(xl::xlRight));

    EXPECT_EQ(sheet->Cells(6, 3).FormulaR1C1(), value::Variant("=SUM(R[-3]C:R[-1]C)"));
    EXPECT_EQ(sheet->Cells(6, 3).Value(), value::Variant(42.5));
    EXPECT_EQ(sheet->Cells(6, 4).FormulaR1C1(), value::Variant("=R[-1]C"));
    EXPECT_EQ(sheet->Cells(6, 4).Value(), value::Variant(42.5));
    EXPECT_TRUE(sheet->Cells(6, 2).HasFormula() == value::Variant(false));

    // The key column's whole number over the written rows; 0 for a row without one, -1 outside.
    const struct {
        long row;
        long item;
    } items[] = {{2, -1}, {3, 7}, {4, 0}, {5, 9}, {6, 0}, {7, -1}};
    for (const auto& i : items)
        EXPECT_EQ(view.ItemOfRow(i.row), i.item) << i.row;

    // Framed captions: four edges, aligned as the column's style.
    core::ReportFrame framed = view.Frame();
    framed.captionLook = core::CaptionLook::Framed;
    const auto other = newSheet();
    core::WriteFrameCaptions(*other, framed);
    EXPECT_EQ(other->Cells(2, 3).Value(), value::Variant("Betrag"));
    EXPECT_EQ(other->Cells(2, 3).Borders().Item(xl::xlEdgeBottom).LineStyle(), value::Variant(xl::xlContinuous));
    EXPECT_EQ(other->Cells(2, 3).HorizontalAlignment(), value::Variant(xl::xlRight));
}

TEST_F(ReportViewTest, AFramesCaptionRowTotalRowLinesAndVerticalAlignmentGoToTheSheet)
{
    // Captions in row 1 above an empty row, framed over B:D; rows from 3; the total row below them
    // with its label in B, a line below the last row and a total's line over B:D.
    core::ReportFrame frame = FramedView().Frame();
    frame.captionRow = 1;
    frame.captionLine = {.firstColumn = 2, .lastColumn = 4, .line = core::RowLine::Framed};
    frame.columns[1].style.verticalAlignment = xl::xlTop;
    frame.totalRow = {.labelColumn = 2, .firstColumn = 2, .lastColumn = 4, .lineAbove = core::RowLine::Below,
        .line = core::RowLine::TotalLine, .bold = true, .whenEmpty = value::Variant(0)};
    const auto sheet = newSheet();
    long count = 0;
    {
        core::ReportRows rows(sheet, frame, count);
        for (const double amount : {10.0, 2.5, 30.0}) {
            ASSERT_TRUE(rows.NextRow());
            rows.Set(2, QStringLiteral("Posten"));
            rows.Set(3, amount);
        }
        rows.Flush();
    }
    core::WriteFrameTotalRow(*sheet, frame, frame.firstRow + count, count);

    EXPECT_EQ(sheet->Cells(1, 3).Value(), value::Variant("Betrag"));
    EXPECT_TRUE(sheet->Cells(2, 3).Value().isEmpty());
    // The caption span framed as one block.
    const struct {
        int column;
        int edge;
        int line;
    } edges[] = {{2, xl::xlEdgeLeft, xl::xlContinuous}, {2, xl::xlEdgeTop, xl::xlContinuous},
        {3, xl::xlEdgeBottom, xl::xlContinuous}, {3, xl::xlEdgeLeft, xl::xlNone}, {4, xl::xlEdgeRight, xl::xlContinuous},
        {5, xl::xlEdgeTop, xl::xlNone}};
    for (const auto& e : edges)
        EXPECT_EQ(sheet->Cells(1, e.column).Borders().Item(e.edge).LineStyle(), value::Variant(e.line))
            << e.column << " " << e.edge;
    EXPECT_EQ(sheet->Cells(1, 1).Borders().Item(xl::xlEdgeBottom).LineStyle(), value::Variant(xl::xlNone));
    EXPECT_EQ(sheet->Cells(4, 2).VerticalAlignment(), value::Variant(xl::xlTop));
    EXPECT_EQ(sheet->Cells(5, 3).Borders().Item(xl::xlEdgeBottom).LineStyle(), value::Variant(xl::xlContinuous));
    EXPECT_EQ(sheet->Cells(4, 3).Borders().Item(xl::xlEdgeBottom).LineStyle(), value::Variant(xl::xlNone));

    EXPECT_EQ(sheet->Cells(6, 2).Value(), value::Variant("Total"));
    EXPECT_EQ(sheet->Cells(6, 3).FormulaR1C1(), value::Variant("=SUM(R[-3]C:R[-1]C)"));
    EXPECT_EQ(sheet->Cells(6, 3).Value(), value::Variant(42.5));
    EXPECT_EQ(sheet->Cells(6, 3).Borders().Item(xl::xlEdgeTop).LineStyle(), value::Variant(xl::xlContinuous));
    EXPECT_EQ(sheet->Cells(6, 3).Borders().Item(xl::xlEdgeBottom).LineStyle(), value::Variant(xl::xlDouble));
    EXPECT_EQ(sheet->Cells(6, 3).Borders().Item(xl::xlEdgeBottom).Weight(), value::Variant(xl::xlThick));
    EXPECT_EQ(sheet->Cells(6, 3).Borders().Item(xl::xlEdgeLeft).LineStyle(), value::Variant(xl::xlNone));
    EXPECT_TRUE(sheet->Cells(6, 4).Font().Bold().boolValue());
    EXPECT_FALSE(sheet->Cells(6, 1).Font().Bold().boolValue());

    // Without rows the total columns take whenEmpty, never a sum over the total's own cell; with
    // whenEmpty Empty they stay empty.
    const auto empty = newSheet();
    core::WriteFrameTotalRow(*empty, frame, frame.firstRow, 0);
    EXPECT_EQ(empty->Cells(3, 2).Value(), value::Variant("Total"));
    EXPECT_EQ(empty->Cells(3, 3).Value(), value::Variant(0.0));
    EXPECT_FALSE(empty->Cells(3, 3).HasFormula().boolValue());
    frame.totalRow.whenEmpty = value::Variant();
    const auto bare = newSheet();
    core::WriteFrameTotalRow(*bare, frame, frame.firstRow, 0);
    EXPECT_TRUE(bare->Cells(3, 3).Value().isEmpty());
    EXPECT_TRUE(bare->Cells(3, 4).Value().isEmpty());
}

// Captions on two rows framed in blocks, and a list that closes with a line only.
TEST_F(ReportViewTest, TwoCaptionRowsTakeTheirBlocksAndAListMayCloseWithALineOnly)
{
    core::ReportFrame frame {.firstRow = 4,
        .captionRows = 2,
        .captionBlocks = {{1, 2, core::RowLine::Framed}, {3, 3, core::RowLine::Framed}},
        .columns = {{.column = 1, .caption = QStringLiteral("Datum"), .captionAbove = QStringLiteral("Zahlung")},
            {.column = 2, .caption = QStringLiteral("Betrag")}, {.column = 3, .captionAbove = QStringLiteral("Notiz")}},
        .totalRow = {.firstColumn = 1, .lastColumn = 3, .lineAbove = core::RowLine::ThickDoubleBelow}};
    const auto sheet = newSheet();
    core::WriteFrameCaptions(*sheet, frame);
    EXPECT_EQ(sheet->Cells(2, 1).Value(), value::Variant("Zahlung"));
    EXPECT_TRUE(sheet->Cells(2, 2).Value().isEmpty());
    EXPECT_EQ(sheet->Cells(2, 3).Value(), value::Variant("Notiz"));
    EXPECT_EQ(sheet->Cells(3, 1).Value(), value::Variant("Datum"));
    EXPECT_EQ(sheet->Cells(3, 2).Value(), value::Variant("Betrag"));
    const auto line = [&](int row, int column, int edge) {
        return sheet->Cells(row, column).Borders().Item(edge).LineStyle();
    };
    // Each block framed around its cells of both rows, no line inside it.
    const value::Variant continuous(xl::xlContinuous), none(xl::xlNone);
    EXPECT_EQ(line(2, 1, xl::xlEdgeTop), continuous);
    EXPECT_EQ(line(3, 2, xl::xlEdgeBottom), continuous);
    EXPECT_EQ(line(2, 1, xl::xlEdgeBottom), none);
    EXPECT_EQ(line(2, 1, xl::xlEdgeRight), none);
    EXPECT_EQ(line(3, 2, xl::xlEdgeRight), continuous);
    EXPECT_EQ(line(2, 3, xl::xlEdgeLeft), continuous);
    EXPECT_EQ(line(1, 1, xl::xlEdgeBottom), none);

    // No label and no totals: the line below the last row, thick and double.
    core::WriteFrameTotalRow(*sheet, frame, 6, 2);
    for (int column = 1; column <= 3; ++column) {
        EXPECT_EQ(line(5, column, xl::xlEdgeBottom), value::Variant(xl::xlDouble));
        EXPECT_EQ(sheet->Cells(5, column).Borders().Item(xl::xlEdgeBottom).Weight(), value::Variant(xl::xlThick));
        EXPECT_TRUE(sheet->Cells(6, column).Value().isEmpty());
    }
    EXPECT_EQ(line(5, 4, xl::xlEdgeBottom), none);
}

// A title may align its whole sheet row and draw lines over its row; a title without leaves its row.
TEST_F(ReportViewTest, AFramesTitleAlignsItsWholeRowAndDrawsItsLine)
{
    const auto sheet = newSheet();
    sheet->Cells(1, 5).setValue(QStringLiteral("x"));
    sheet->Cells(2, 5).setValue(QStringLiteral("x"));
    core::WriteFrameTitles(*sheet,
        {.titles = {core::FrameTitle::line(QStringLiteral("A1"), QStringLiteral("Titel")),
             {.cell = QStringLiteral("A2"),
                 .text = QStringLiteral("Untertitel"),
                 .rowVerticalAlignment = xl::xlCenter,
                 .rowLine = {.firstColumn = 1, .lastColumn = 3, .line = core::RowLine::Below}}}});
    EXPECT_EQ(sheet->Cells(2, 1).Value(), value::Variant("Untertitel"));
    EXPECT_EQ(sheet->Cells(2, 5).VerticalAlignment(), value::Variant(xl::xlCenter));
    EXPECT_EQ(sheet->Cells(1, 5).VerticalAlignment(), value::Variant(xl::xlBottom));
    const auto below
        = [&](int row, int column) { return sheet->Cells(row, column).Borders(xl::xlEdgeBottom).LineStyle(); };
    EXPECT_EQ(below(2, 3), value::Variant(xl::xlContinuous));
    EXPECT_EQ(below(2, 4), value::Variant(xl::xlLineStyleNone));
    EXPECT_EQ(below(1, 1), value::Variant(xl::xlLineStyleNone));
}

TEST_F(ReportViewTest, AFailedWriterIsToldInACriticalBoxWithTheFramesTitle)
{
    const struct {
        core::FailureRule rule;
        QString box;
    } cases[] = {
        {{.boxTitle = QStringLiteral("Posten")}, QStringLiteral("Posten|Ein Tabellenblatt fasst 9 Zeilen.")},
        {{.restoreScreen = false}, ui::HandlerTitle + QStringLiteral("|Ein Tabellenblatt fasst 9 Zeilen.")},
    };
    for (const auto& c : cases) {
        boxes.clear();
        try {
            throw value::Error(value::err::Overflow, QStringLiteral("Ein Tabellenblatt fasst 9 Zeilen."));
        } catch (...) {
            core::TellWriterFailed(c.rule);
        }
        EXPECT_EQ(shownBoxes(), QStringList {c.box});
        EXPECT_EQ(boxes.shown().at(0).request.icon(), ui::style::Critical);
    }
}

TEST_F(ReportViewTest, ARowDroppedAfterReadingItBackLeavesItsPlaceToTheNext)
{
    const auto sheet = newSheet();
    sheet->Cells(9, 1).setValue(QStringLiteral("darunter"));
    long counter = 0;
    {
        core::ReportRows rows(sheet, 3, counter);
        rows.SetColumnStyle(2, 2, {.wrapText = true});
        for (const int amount : {5, -2, 7}) {
            ASSERT_TRUE(rows.NextRow());
            rows.Set(1, amount);
            rows.SetStyled(2, value::Variant::null());
            rows.SetFormulaR1C1(3, QStringLiteral("=RC[-2]*2"));
            rows.Flush();
            if (value::CDbl(sheet->Cells(int(rows.Row()), 3).Value()) < 0)
                rows.DropRow();
        }
    }
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(sheet->Cells(3, 3).Value(), value::Variant(10.0));
    EXPECT_EQ(sheet->Cells(4, 3).Value(), value::Variant(14.0));
    EXPECT_TRUE(sheet->Cells(5, 1).Value().isEmpty());
    EXPECT_EQ(sheet->Cells(8, 1).Value(), value::Variant("darunter"));
    // A column's wrap reaches an empty but styled cell.
    EXPECT_EQ(sheet->Cells(4, 2).WrapText(), value::Variant(true));
    EXPECT_EQ(sheet->Cells(4, 1).WrapText(), value::Variant(false));
}

TEST_F(ReportViewTest, ARowsBoldSetOffHoldsForTheCellsAlreadyThereAndThoseWritten)
{
    const auto sheet = newSheet();
    sheet->Cells(3, 1).setValue(QStringLiteral("vorher"));
    sheet->Rows(3).Font().setBold(true);
    long counter = 0;
    {
        core::ReportRows rows(sheet, 3, counter);
        ASSERT_TRUE(rows.NextRow());
        rows.SetRowBold(false);
        rows.Set(2, QStringLiteral("neu"));
        ASSERT_TRUE(rows.NextRow());
        rows.Set(2, QStringLiteral("unberührt"));
    }
    EXPECT_EQ(sheet->Cells(3, 1).Font().Bold(), value::Variant(false));
    EXPECT_EQ(sheet->Cells(3, 2).Font().Bold(), value::Variant(false));
    EXPECT_EQ(sheet->Rows(3).Font().Bold(), value::Variant(false));
    EXPECT_EQ(sheet->Cells(4, 2).Font().Bold(), value::Variant(false));
}

// An entry written in the row itself (numbers, texts, plain numbers, dates in a dated column) or
// assigned after it gives the cell that typing it in gives: value, kind, format and apostrophe.
TEST_F(ReportViewTest, TypedEntriesGiveTheCellsOfTypingThemIn)
{
    const value::Variant entries[] = {QStringLiteral("Einzahlung Gerber"), QStringLiteral("Mai"),
        QStringLiteral("Januar"), QStringLiteral("inf"), QStringLiteral("nan"), QStringLiteral("-"),
        QStringLiteral("Fr. "), QStringLiteral("(x)"), QStringLiteral("%"), QStringLiteral("Fr. 12"),
        QStringLiteral("1. Mai 2026"), QStringLiteral("Miete 03/2026"), QStringLiteral("74"), QStringLiteral("'007"),
        QStringLiteral("'"), QStringLiteral("=1+2"), QStringLiteral(""), QStringLiteral("12.5%"), QStringLiteral("-3"),
        QStringLiteral("14:30"), 12.5, 7, true, value::Currency(3),
        value::Variant(value::Date::fromYmd(2026, 2, 1))};
    const auto typed = newSheet();
    const auto written = newSheet();
    long counter = 0;
    {
        core::ReportRows rows(written, 1, counter);
        rows.SetColumnStyle(2, 2, {.numberFormat = QStringLiteral("dd/mm/yy")});
        rows.SetColumnStyle(3, 3, {.numberFormat = QStringLiteral("@")});
        for (const value::Variant& entry : entries) {
            ASSERT_TRUE(rows.NextRow());
            for (int column : {1, 2, 3})
                rows.SetEntry(column, entry);
        }
    }
    for (int r = 1; r <= int(std::size(entries)); ++r) {
        typed->Cells(r, 2).setNumberFormat(QStringLiteral("dd/mm/yy"));
        typed->Cells(r, 3).setNumberFormat(QStringLiteral("@"));
        for (int column : {1, 2, 3}) {
            typed->Cells(r, column).setValue(entries[r - 1]);
            const xl::Range want = typed->Cells(r, column);
            const xl::Range got = written->Cells(r, column);
            const QString at = QStringLiteral("row %1 column %2").arg(r).arg(column);
            EXPECT_EQ(got.Formula(), want.Formula()) << at.toStdString();
            EXPECT_EQ(got.Value().kind(), want.Value().kind()) << at.toStdString();
            EXPECT_EQ(got.NumberFormat(), want.NumberFormat()) << at.toStdString();
            EXPECT_EQ(got.PrefixCharacter(), want.PrefixCharacter()) << at.toStdString();
        }
    }
}

TEST_F(ReportViewTest, ASheetTooSmallForTheRowsIsToldWithBothNumbers)
{
    const struct {
        long firstRow;
        long rows;
        QString message; // "" when the rows fit
    } cases[] = {
        {4, 1048573, ""},
        {4, 1048574, "Das Journal hat 1'048'577 Zeilen, ein Tabellenblatt fasst 1'048'576."},
        {4, 1049167, "Das Journal hat 1'049'170 Zeilen, ein Tabellenblatt fasst 1'048'576."},
        {1, 0, ""},
    };
    for (const auto& c : cases) {
        QString message;
        try {
            core::ReportRows::CheckFits(QStringLiteral("Das Journal"), c.firstRow, c.rows);
        } catch (const value::Error& e) {
            EXPECT_EQ(e.number(), 6);
            message = e.description();
        }
        EXPECT_EQ(message, c.message) << c.rows;
    }
}

TEST_F(ReportViewTest, DoubleClickOpensTheRowsItemOrSaysWhyNot)
{
    const QString noItem = QStringLiteral("Posten öffnen|Doppelklicken Sie eine Zeile mit einem Posten!");
    const QString closed = app->Name() + "|Die ursprüngliche Datenbank ist nicht mehr offen. Operation abgebrochen.";
    const core::DoubleClickPolicy told = ItemsView().policy;
    struct Case {
        const char* name;
        core::DoubleClickPolicy policy;
        bool otherYear; // another Finance year open: the view's database is closed
        int row; // 1: outside the view's rows; 3 to 5: items 7, 8, 9; 6: no item
        bool cancel;
        QList<long> opened;
        int emptyRowsOpened;
        QString box; // "title|text", "" for none
        bool fails; // OpenItem's error reaches the caller
    };
    const QList<Case> cases {
        {"a row with an item opens it", told, false, 4, true, {8}, 0, "", false},
        {"a row without an item is told", told, false, 6, true, {}, 0, noItem, false},
        {"a row outside the view's rows is told", told, false, 1, true, {}, 0, noItem, false},
        {"without a text, a row without an item opens the empty row", {}, false, 6, true, {}, 1, "", false},
        {"without a text, a row outside the view's rows is the spreadsheet's", {}, false, 1, false, {}, 0, "", false},
        {"a closed database is told", told, true, 4, true, {}, 0, closed, false},
        {"a closed database left untold is the spreadsheet's", {.tellClosedDatabase = false}, true, 4, false, {}, 0, "",
            false},
        {"an item that fails to open reaches the caller", told, false, 5, true, {}, 0, "", true},
        {"an item that fails to open, its errors ignored", {.errorsIgnored = true}, false, 5, true, {}, 0, "", false},
    };
    const auto view = itemsView({7, 8, 9});
    EXPECT_TRUE(view->Sheet()->Columns(QStringLiteral("A")).Hidden().boolValue());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        view->opened = QList<long>(); // not clear(): Qt compares a kept buffer with an empty list by memcmp on null
        view->emptyRowsOpened = 0;
        view->policy = c.policy;
        if (c.otherYear)
            core::FinanceDatabaseOpen(yearFile(2025));
        if (c.fails) {
            EXPECT_THROW(doubleClick(view, c.row), value::Error);
        } else {
            EXPECT_EQ(doubleClick(view, c.row), c.cancel);
        }
        EXPECT_EQ(view->opened, c.opened);
        EXPECT_EQ(view->emptyRowsOpened, c.emptyRowsOpened);
        EXPECT_EQ(shownBoxes(), c.box.isEmpty() ? QStringList() : QStringList({c.box}));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(boxes.shown().at(0).request.icon(), ui::style::Exclamation);
        }
        if (c.otherYear)
            core::FinanceDatabaseOpen(yearFile(2026));
    }
}

// A sheet that is never refreshed (the coverage proof's detail sheets) still opens its rows while the
// database it was written from is open.
TEST_F(ReportViewTest, DoubleClickOnASheetNeverRefreshedComparesTheDatabaseName)
{
    struct NeverRefreshed : ItemsView {
        bool CanRefresh() const override { return false; }
        std::optional<core::DoubleClickPolicy> DoubleClick() const override
        {
            auto policy = ItemsView::DoubleClick();
            policy->closedByDatabaseName = true;
            return policy;
        }
    };
    const auto view = std::make_shared<NeverRefreshed>();
    view->items = {7};
    view->Populate();
    EXPECT_TRUE(doubleClick(view, 3));
    EXPECT_EQ(view->opened, QList<long>({7}));
    EXPECT_TRUE(boxes.shown().isEmpty());

    core::FinanceDatabaseOpen(yearFile(2025));
    EXPECT_TRUE(doubleClick(view, 3));
    EXPECT_EQ(shownBoxes(),
        QStringList({app->Name() + "|Die ursprüngliche Datenbank ist nicht mehr offen. Operation abgebrochen."}));
    EXPECT_EQ(view->opened, QList<long>({7}));
}

TEST_F(ReportViewTest, TheRightClickShowsTheViewsItemsThenTheStandardOnes)
{
    const auto view = itemsView({7, 8});
    EXPECT_TRUE(rightClick(view, 3, "Count"));
    QStringList captions;
    for (const auto& item : popup()->shown().last())
        captions << item.caption + (item.enabled ? "" : " (aus)");
    EXPECT_EQ(captions,
        QStringList({"Öffnen...", "-", "Zählen", "-", "Refresh", "-", "Blatt schliessen...",
            "Alle Blätter schliessen...", "Seitenausrichtung ändern", "-", "Excel..."}));
    EXPECT_EQ(view->commands, QStringList({"Count"}));

    // Nothing chosen keeps the spreadsheet's menu shut; "Excel..." opens it; a row without an item
    // disables the view's own item.
    EXPECT_TRUE(rightClick(view, 2, ""));
    EXPECT_FALSE(popup()->shown().last()[0].enabled);
    EXPECT_FALSE(rightClick(view, 3, "Excel"));

    // Another year open: "Refresh" is disabled and refused.
    core::FinanceDatabaseOpen(yearFile(2025));
    view->items = {1};
    rightClick(view, 3, "Refresh");
    EXPECT_FALSE(popup()->shown().last()[4].enabled);
    EXPECT_EQ(view->rows(), 2);
    core::FinanceDatabaseOpen(yearFile(2026));
    rightClick(view, 3, "Refresh");
    EXPECT_TRUE(popup()->shown().last()[4].enabled);
    EXPECT_EQ(view->rows(), 1);
    EXPECT_TRUE(view->Sheet()->Cells(4, 1).Value().isEmpty());
}

} // namespace
