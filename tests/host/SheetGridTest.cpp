/*
 * Tests the sheet grid widget inside the fixture's window. Each test fills cells through the xl
 * object model, renders, and then checks the grid's recorded painted text and cell rectangles, or
 * pixels of the rendered image. Input tests drive the grid with simulated clicks and key presses,
 * then read selection, active cell, hidden state, events, menus, messages and the clipboard back.
 * Cell rectangles are in viewport coordinates, so pixel checks first translate them by the
 * viewport's offset in the window.
 */
#include "host/OutlineBar.h"
#include "host/WindowFixture.h"
#include "platform/KeyState.h"
#include "xl/PageSetup.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <gmock/gmock.h>

using namespace host;
using SheetGridTest = WindowFixture;

namespace {

// Pixels darker than the grid lines: text or borders.
int inkIn(const QImage& image, const QRect& rect)
{
    // Counts pixels whose gray value is below 128, with the rectangle's right and bottom edges
    // included; a 3 by 2 rectangle holding two black pixels yields 2.
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

}  // namespace

TEST_F(SheetGridTest, PaintsEachCellsTextThroughItsNumberFormat)
{
    struct Case {
        int row;
        value::Variant value;
        QString format;
        QString shown;
    };
    const Case cases[] = {
        {1, 1234.5, "#,##0.00", "1'234.50"},
        {2, value::Date::fromYmd(2024, 3, 31), "dd.mm.yyyy", "31.03.2024"},
        {3, value::Currency::fromDouble(-12.5), "0.00", "-12.50"},
        {4, "Miete", "General", "Miete"},
        {5, true, "General", "WAHR"},
        {6, 0.25, "0%", "25%"},
    };
    // Sets each cell's format before its value; the loop below expects the painted text to match
    // both the expected string and sheet->cellText.
    for (const Case& c : cases) {
        sheet->Cells(c.row, 1).setNumberFormat(c.format);
        sheet->Cells(c.row, 1).setValue(c.value);
    }
    render();
    for (const Case& c : cases) {
        EXPECT_EQ(grid().paintedText(c.row, 1), c.shown) << c.row;
        EXPECT_EQ(grid().paintedText(c.row, 1), sheet->cellText(c.row, 1)) << c.row;
    }
    // Row 7 was never filled, so nothing is painted there: the result is nullopt, not an empty
    // string.
    EXPECT_EQ(grid().paintedText(7, 1), std::nullopt);

    // A number too wide for its cell shows "#" signs; a text runs over its empty neighbour.
    sheet->Columns(2).setColumnWidth(3);
    // Twelve digits cannot fit a column of width 3, so the painted text must consist only of one
    // or more '#' signs.
    sheet->Cells(1, 2).setValue(123456789012.0);
    sheet->Cells(2, 2).setValue("Ein langer Text über mehrere Spalten");
    const QImage image = render();
    EXPECT_THAT(grid().paintedText(1, 2)->toStdString(), ::testing::MatchesRegex("#+"));
    EXPECT_EQ(grid().paintedText(2, 2), "Ein langer Text über mehrere Spalten");
    // C2 is empty, so any dark pixels inside it can only come from B2's text running over.
    const QRect neighbour = grid().cellRect(2, 3).translated(grid().viewport()->mapTo(window.get(), QPoint()));
    EXPECT_GT(inkIn(image, neighbour), 0);
}

TEST_F(SheetGridTest, PaintsFillsFontColoursBordersAndMergedAreas)
{
    sheet->Range("B2").setValue("Rot");
    // The colours are written as 0xBBGGRR, which is why 0x0000FF is red and 0x00FFFF yellow.
    sheet->Range("B2").Font().setColor(0x0000FF);  // red
    sheet->Range("B2").Font().setBold(true);
    sheet->Range("B2").Interior().setColor(0x00FFFF);  // yellow
    sheet->Range("B4").Borders(xl::xlEdgeBottom).setLineStyle(xl::xlContinuous);
    sheet->Range("B4").Borders(xl::xlEdgeBottom).setWeight(xl::xlMedium);
    xl::Range merged = sheet->Range("B6:D6");
    merged.Merge();
    merged.setValue("Mitte");
    merged.setHorizontalAlignment(xl::xlCenter);

    const QImage image = render();
    const QPoint origin = grid().viewport()->mapTo(window.get(), QPoint());
    const QRect filled = grid().cellRect(2, 2).translated(origin);
    // One pixel in from the corner avoids the grid lines on the cell's top and left edges.
    EXPECT_EQ(image.pixelColor(filled.topLeft() + QPoint(1, 1)), QColor(Qt::yellow));
    // Only the bold red text is counted: the yellow fill has high green, so it fails the green
    // below 100 test.
    int red = 0;
    for (int x = filled.left(); x <= filled.right(); ++x)
        for (int y = filled.top(); y <= filled.bottom(); ++y)
            red += image.pixelColor(x, y).red() > 150 && image.pixelColor(x, y).green() < 100;
    EXPECT_GT(red, 0);

    const QRect bordered = grid().cellRect(4, 2).translated(origin);
    // A medium continuous bottom border turns the cell's bottom pixel row black at its horizontal
    // centre.
    EXPECT_EQ(image.pixelColor(bordered.center().x(), bordered.bottom()), QColor(Qt::black));

    // The merged area shows its text once, centred, without grid lines inside.
    EXPECT_EQ(grid().paintedText(6, 2), "Mitte");
    // C6 lies inside B6:D6, so it has no text of its own; the ink checked next is the centred
    // "Mitte" drawn over the whole merge.
    EXPECT_EQ(grid().paintedText(6, 3), std::nullopt);
    const QRect middle = grid().cellRect(6, 3).translated(origin);
    EXPECT_GT(inkIn(image, middle), 0);
    const QRect first = grid().cellRect(6, 2).translated(origin);
    // The right edge of B6 stays white because no vertical grid line is drawn between merged
    // cells; top + 2 keeps clear of the horizontal grid line.
    EXPECT_EQ(image.pixelColor(first.right(), first.top() + 2), QColor(Qt::white));
}

TEST_F(SheetGridTest, HiddenRowsAndColumnsTakeNoPlace)
{
    // Each value is row * 10 + column, so row 4, column 3 holds 43.
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 3; ++column)
            sheet->Cells(row, column).setValue(row * 10 + column);
    sheet->Rows(3).setHidden(true);
    sheet->Columns(2).setHidden(true);
    render();
    EXPECT_EQ(grid().paintedText(3, 1), std::nullopt);
    EXPECT_EQ(grid().paintedText(1, 2), std::nullopt);
    EXPECT_TRUE(grid().cellRect(3, 1).isEmpty());
    // Row 3 has an empty rectangle, and row 4 begins on the pixel right after row 2 ends.
    EXPECT_EQ(grid().cellRect(4, 1).top(), grid().cellRect(2, 1).bottom() + 1);
    EXPECT_EQ(grid().cellRect(1, 3).left(), grid().cellRect(1, 1).right() + 1);
    EXPECT_EQ(grid().paintedText(4, 3), "43");
}

TEST_F(SheetGridTest, OutlineButtonsCollapseAndExpandGroups)
{
    for (int row = 1; row <= 6; ++row)
        sheet->Cells(row, 1).setValue(row);
    sheet->Rows("2:4").setOutlineLevel(2);  // row 5 sums them
    sheet->Columns("B:C").setOutlineLevel(2);
    render();
    // Where the buttons are after the last change (a bar refers to its layout).
    const auto levelButton = [&](Axis axis, int level) {
        render();
        const GridLayout layout = grid().currentLayout();
        return OutlineBar(layout, axis).levelButton(level).center();
    };
    const auto toggleButton = [&](Axis axis, int summary) {
        render();
        const GridLayout layout = grid().currentLayout();
        // The second argument is the outline level 2 given to rows 2:4 and columns B:C; the
        // summary is row 5 or column 4.
        return OutlineBar(layout, axis).toggleButton(summary, 2).center();
    };

    // Level 1 shows only rows at outline level 1, so rows 2 to 4 become hidden.
    click(levelButton(Axis::Rows, 1));
    for (int row = 2; row <= 4; ++row)
        EXPECT_TRUE(sheet->rowHidden(row)) << row;
    render();
    EXPECT_EQ(grid().paintedText(3, 1), std::nullopt);
    EXPECT_EQ(grid().paintedText(5, 1), "5");

    click(toggleButton(Axis::Rows, 5));  // "+"
    render();
    EXPECT_EQ(grid().paintedText(3, 1), "3");
    click(toggleButton(Axis::Rows, 5));  // "-"
    EXPECT_TRUE(sheet->rowHidden(2));
    // Level 2 shows every row up to outline level 2 again.
    click(levelButton(Axis::Rows, 2));
    EXPECT_FALSE(sheet->rowHidden(2));

    // Collapsing at summary column D hides B and C but keeps D visible.
    click(toggleButton(Axis::Columns, 4));
    EXPECT_TRUE(sheet->columnHidden(2));
    EXPECT_TRUE(sheet->columnHidden(3));
    EXPECT_FALSE(sheet->columnHidden(4));
}

TEST_F(SheetGridTest, PrintTitleRowsStayInViewWhileScrolling)
{
    sheet->Range("A1").setValue("Titel");
    sheet->Range("A2").setValue("Spalten");
    sheet->Range("A3").setValue("Erste Zeile");
    sheet->Range("A100").setValue("Hundert");
    sheet->PageSetup().setPrintTitleRows("$1:$2");
    render();
    // The print title rows $1:$2 become two frozen rows.
    EXPECT_EQ(grid().frozenRows(), 2);
    grid().scrollTo(100, 1);
    render();
    EXPECT_EQ(grid().paintedText(1, 1), "Titel");
    EXPECT_EQ(grid().paintedText(3, 1), std::nullopt);
    EXPECT_EQ(grid().paintedText(100, 1), "Hundert");
    // After scrolling, row 100 is drawn directly below frozen row 2, and row 3 has scrolled out of
    // view.
    EXPECT_EQ(grid().cellRect(100, 1).top(), grid().cellRect(2, 1).bottom() + 1);
}

TEST_F(SheetGridTest, ClicksMoveTheSelection)
{
    click(cellCenter(3, 3));
    EXPECT_EQ(app->Selection().Address(), "$C$3");
    // Shift extends from the active cell C3 to E5; the active cell stays C3.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCenter(5, 5));
    EXPECT_EQ(app->Selection().Address(), "$C$3:$E$5");
    EXPECT_EQ(app->ActiveCell().Address(), "$C$3");
    const QRect rowHeader = grid().currentLayout().rowHeaderRect();
    // A click in the row header at row 7's height selects the whole row.
    click(QPoint(rowHeader.center().x(), grid().cellRect(7, 1).center().y()));
    EXPECT_EQ(app->Selection().Address(), "$7:$7");
    sheet->Range("B9:C10").Merge();
    // A click on C10 inside the merge B9:C10 selects the whole merged area, with its top-left cell
    // active.
    click(cellCenter(10, 3));
    EXPECT_EQ(app->Selection().Address(), "$B$9:$C$10");
    EXPECT_EQ(app->ActiveCell().Address(), "$B$9");
}

TEST_F(SheetGridTest, DoubleClickRaisesBeforeDoubleClickOnTheCell)
{
    QStringList targets;
    bool cancel = false;
    // The handler records each target and hands the current cancel value back through the event's
    // flag.
    const auto subscription = sheet->events().BeforeDoubleClick.subscribe([&](const xl::Range& target, bool& c) {
        targets << target.Address();
        c = cancel;
    });
    sheet->Range("B2:C3").Merge();
    doubleClick(cellCenter(5, 3));
    // C3 lies inside B2:C3, so the event reports the whole merged area.
    doubleClick(cellCenter(3, 3));
    cancel = true;
    // Even when cancelled the event is recorded and the active cell moves to A7.
    doubleClick(cellCenter(7, 1));
    doubleClick(grid().currentLayout().columnHeaderRect().center());  // no cell: no event
    EXPECT_EQ(targets, QStringList({"$C$5", "$B$2:$C$3", "$A$7"}));
    EXPECT_EQ(app->ActiveCell().Address(), "$A$7");
    EXPECT_TRUE(menu->shown().isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(SheetGridTest, RightClickShowsTheOwnMenuUnlessCancelled)
{
    QStringList targets;
    bool cancel = false;
    const auto subscription = sheet->events().BeforeRightClick.subscribe([&](const xl::Range& target, bool& c) {
        targets << target.Address();
        c = cancel;
    });
    sheet->Range("A1").setValue("Eins");
    sheet->Range("B1").setValue(2);
    // Selects A1:B1 with A1 active.
    sheet->setSelection({xl::Area {1, 1, 1, 2}}, 1, 1);
    // The queued key picks the "Copy" entry when the menu is shown.
    menu->enqueueKey("Copy");
    rightClick(cellCenter(1, 2));  // in the selection: it stays
    ASSERT_EQ(menu->shown().size(), 1);
    EXPECT_EQ(menu->shown()[0][0].caption, "Kopieren");
    // Copying A1:B1 gives one tab-separated row ending in a newline.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Eins\t2\n");

    cancel = true;
    // D4 lies outside A1:B1, so it becomes the selection; with cancel set, no second menu appears.
    rightClick(cellCenter(4, 4));  // outside: the cell becomes the selection
    EXPECT_EQ(targets, QStringList({"$A$1:$B$1", "$D$4"}));
    EXPECT_EQ(menu->shown().size(), 1);
}

TEST_F(SheetGridTest, ASubscribersErrorIsShownNotThrownIntoQt)
{
    const auto subscription = sheet->events().BeforeRightClick.subscribe(
        [](const xl::Range&, bool&) { throw value::Error(value::err::ApplicationDefined, "Blatt gesperrt"); });
    rightClick(cellCenter(2, 2));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].request.text, "Blatt gesperrt");
    EXPECT_TRUE(menu->shown().isEmpty());
}

TEST_F(SheetGridTest, TheKeyboardMovesTheCellCursorAndShiftExtendsTheSelection)
{
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 3; ++column)
            sheet->Cells(row, column).setValue(row * 10 + column);
    sheet->Cells(200, 1).setValue(QStringLiteral("Ende"));
    sheet->Rows(3).setHidden(true);
    window->show();
    render();
    grid().setFocus();
    // Returns the active row, active column and first selection area after each key.
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&grid(), Qt::Key(key), modifiers);
        return std::tuple {sheet->activeRow(), sheet->activeColumn(), sheet->selection().front()};
    };
    using Cursor = std::tuple<int, int, xl::Area>;
    const auto at = [](int row, int column) { return Cursor {row, column, xl::Area::cell(row, column)}; };
    EXPECT_EQ(press(Qt::Key_Down), at(2, 1));
    // Hidden row 3 is skipped, so Down goes from row 2 to row 4.
    EXPECT_EQ(press(Qt::Key_Down), at(4, 1));  // over the hidden row
    EXPECT_EQ(press(Qt::Key_Right), at(4, 2));
    EXPECT_EQ(press(Qt::Key_Up, Qt::ControlModifier), at(1, 2));  // to the edge of the data
    EXPECT_EQ(press(Qt::Key_Right, Qt::ControlModifier), at(1, 3));
    EXPECT_EQ(press(Qt::Key_Home), at(1, 1));
    EXPECT_EQ(press(Qt::Key_Down, Qt::ControlModifier), at(5, 1));
    // Ctrl+Down from A5 jumps over the empty rows 6 to 199 to A200.
    EXPECT_EQ(press(Qt::Key_Down, Qt::ControlModifier), at(200, 1));  // the next data below the gap
    EXPECT_GE(grid().verticalScrollBar()->value(), 150);  // the view followed
    EXPECT_FALSE(grid().cellRect(200, 1).isEmpty());
    EXPECT_EQ(press(Qt::Key_Home, Qt::ControlModifier), at(1, 1));
    EXPECT_EQ(grid().verticalScrollBar()->value(), 1);
    // Ctrl+End goes to the last used row, 200, and the last used column, 3.
    EXPECT_EQ(press(Qt::Key_End, Qt::ControlModifier), at(200, 3));
    // PageUp moves up by pageStep - 1 rows; a pageStep of 20 would give row 181.
    EXPECT_EQ(press(Qt::Key_PageUp), at(200 - (grid().verticalScrollBar()->pageStep() - 1), 3));

    // Shift keeps the active cell and moves the far corner.
    press(Qt::Key_Home, Qt::ControlModifier);
    press(Qt::Key_Right);
    // Area fields run top, left, bottom, right, so this is B1:B2 with B1 still active.
    EXPECT_EQ(press(Qt::Key_Down, Qt::ShiftModifier), (Cursor {1, 2, xl::Area {1, 2, 2, 2}}));
    EXPECT_EQ(press(Qt::Key_Right, Qt::ShiftModifier), (Cursor {1, 2, xl::Area {1, 2, 2, 3}}));
    // Ctrl+Shift+Left moves the far corner from column 3 to column 1, giving A1:B2 while B1 stays
    // active.
    EXPECT_EQ(press(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier), (Cursor {1, 2, xl::Area {1, 1, 2, 2}}));
    EXPECT_EQ(press(Qt::Key_Down), at(2, 2));  // without Shift the cursor moves alone again
}

TEST_F(SheetGridTest, CtrlCCopiesTheSelectionAsTabSeparatedTextAndAsHtml)
{
    sheet->Range("A1").setValue(QStringLiteral("Konto"));
    sheet->Range("B1").setValue(QStringLiteral("Text mit\tTab & <Zeichen>"));
    sheet->Range("A2").setValue(1020);
    sheet->Range("B2").setValue(2.5);
    sheet->Range("B2").setNumberFormat(QStringLiteral("0.00"));
    // The selection A1:C2 includes an empty column C, yet the expected text has only two fields
    // per row.
    sheet->setSelection({xl::Area {1, 1, 2, 3}}, 1, 1);
    window->show();
    render();
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The cell holding a tab is quoted in the text; the HTML escapes &, < and > but leaves the tab
    // as it is, and B2 appears through its 0.00 format.
    EXPECT_EQ(copied->text(), "Konto\t\"Text mit\tTab & <Zeichen>\"\n1020\t2.50\n");
    EXPECT_EQ(copied->html(), "<table><tr><td>Konto</td><td>Text mit\tTab &amp; &lt;Zeichen&gt;</td></tr>"
                              "<tr><td>1020</td><td>2.50</td></tr></table>");
}

TEST_F(SheetGridTest, ALongCopyShowsTheWaitCursorAndEscStopsItLeavingTheClipboard)
{
    constexpr int Rows = 3000;
    for (int row = 1; row <= Rows; ++row)
        sheet->Cells(row, 1).setValue(row);
    sheet->setSelection({xl::Area {1, 1, Rows, 1}}, 1, 1);
    // Esc is down at the copy's second look, after 2,000 rows.
    struct EscAtSecondLook : platform::KeyState {
        int looks = 0;
        int escapeAt = 3;  // the first look clears an Esc pressed before the copy
        std::optional<Qt::CursorShape> cursor;
        bool escapePressedSinceLastRead() override
        {
            if (const QCursor* shown = QGuiApplication::overrideCursor())
                cursor = shown->shape();
            return ++looks == escapeAt;
        }
        int takeKeyPress() override { return 0; }
    } keys;
    platform::setKeyState(&keys);
    window->show();
    render();
    // Seeds the clipboard so the test can see that a cancelled copy leaves it unchanged.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(keys.cursor, Qt::WaitCursor);
    // Exactly three polls means the copy stopped at the reported Esc.
    EXPECT_EQ(keys.looks, 3);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
    // The wait cursor is removed after the cancelled copy.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    keys.looks = 0;
    // Since looks is incremented before comparing, escapeAt 0 never matches and the copy runs to
    // the end.
    keys.escapeAt = 0;
    QTest::keyClick(&grid(), Qt::Key_C, Qt::ControlModifier);
    // Clears the global key state before the stack object keys goes out of scope.
    platform::setKeyState(nullptr);
    // All 3000 rows are copied, each ending in a newline.
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(u'\n'), Rows);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
