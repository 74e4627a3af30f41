// The window by keys alone, offscreen: Ctrl+PgDn and Ctrl+PgUp step through the sheets, Ctrl+Home
// goes to the top of the body below frozen title rows, and a field of "Seite einrichten" reached with
// Alt and its letter takes the value typed in place of the old one.

#include "host/PageSetupDialog.h"
#include "host/SheetTabBar.h"
#include "host/WindowFixture.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QScrollBar>
#include <QTabWidget>

using namespace host;
using KeyboardTest = WindowFixture;

TEST_F(KeyboardTest, CtrlPageDownAndUpChangeTheSheetAndStopAtTheEnds)
{
    const std::shared_ptr<xl::Worksheet> second = workbook->Sheets().Add({}, sheet);
    const std::shared_ptr<xl::Worksheet> third = workbook->Sheets().Add({}, second);
    sheet->Activate();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    render();
    grid().setFocus();
    const std::pair<Qt::Key, std::shared_ptr<xl::Worksheet>> steps[]
        = {{Qt::Key_PageDown, second}, {Qt::Key_PageDown, third}, {Qt::Key_PageDown, third}, {Qt::Key_PageUp, second},
            {Qt::Key_PageUp, sheet}, {Qt::Key_PageUp, sheet}};
    const int row = sheet->activeRow();
    for (const auto& [key, expected] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        EXPECT_EQ(app->ActiveSheet(), expected) << expected->Name().toStdString();
        EXPECT_EQ(grid().sheet(), expected);
        EXPECT_EQ(window->tabs().tabText(window->tabs().currentIndex()), expected->Name());
    }
    // The cursor stays where it was: the keys changed the sheet, not the row.
    EXPECT_EQ(sheet->activeRow(), row);
}

// A report's title rows stay in view as frozen panes; Ctrl+Home from far down and right goes to the
// first cell below them, and the body scrolls back to its top and its first column.
TEST_F(KeyboardTest, CtrlHomeGoesToTheFirstCellBelowTheFrozenTitleRows)
{
    for (int row = 1; row <= 300; ++row)
        sheet->Cells(row, 1).setValue(row);
    sheet->Cells(300, 40).setValue(QStringLiteral("Ende"));
    sheet->PageSetup().setPrintTitleRows(QStringLiteral("$1:$3"));
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    render();
    ASSERT_EQ(grid().frozenRows(), 3);
    grid().setFocus();
    QTest::keyClick(&grid(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(sheet->activeRow(), 300);
    ASSERT_GT(grid().verticalScrollBar()->value(), 200);
    ASSERT_GT(grid().horizontalScrollBar()->value(), 20);

    QTest::keyClick(&grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(app->ActiveCell().Address(), "$A$4");
    EXPECT_EQ(app->Selection().Address(), "$A$4");
    EXPECT_EQ(grid().verticalScrollBar()->value(), 4);
    EXPECT_EQ(grid().horizontalScrollBar()->value(), 1);
    render();
    EXPECT_EQ(grid().paintedText(4, 1), "4");
    EXPECT_EQ(grid().cellRect(4, 1).top(), grid().cellRect(3, 1).bottom() + 1);
}

TEST(PageSetupKeys, AMarginReachedWithAltAndItsLetterTakesTheTypedValueInPlaceOfTheOld)
{
    const std::shared_ptr<xl::Application> app = xl::Application::create();
    const std::shared_ptr<xl::Worksheet> sheet = app->Workbooks().Add()->ActiveSheet();
    PageSetupDialog dialog(*sheet);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* tabs = dialog.findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    tabs->setCurrentIndex(1);
    const struct {
        Qt::Key letter;
        const char* margin;
        const char* typed;
        double cm;
    } cases[] = {{Qt::Key_L, "left", "2.5", 2.5}, {Qt::Key_R, "right", "3", 3.0}, {Qt::Key_O, "top", "1.2", 1.2},
        {Qt::Key_K, "header", "0.8", 0.8}};
    for (const auto& c : cases) {
        auto* box = dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(c.margin));
        ASSERT_TRUE(box);
        QTest::keyClick(QApplication::focusWidget(), c.letter, Qt::AltModifier);
        ASSERT_TRUE(box->hasFocus()) << c.margin;
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(box->value(), c.cm) << c.margin;
    }
    dialog.accept();
    EXPECT_NEAR(sheet->PageSetup().LeftMargin(), 2.5 * 72 / 2.54, 0.01);
    EXPECT_NEAR(sheet->PageSetup().RightMargin(), 3.0 * 72 / 2.54, 0.01);
}
