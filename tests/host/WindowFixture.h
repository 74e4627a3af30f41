#pragma once
// A spreadsheet window on a fresh application with one workbook, a scripted message box and a
// scripted context menu; render() paints it as the screen would.

#include "host/SheetGrid.h"
#include "host/SpreadsheetWindow.h"
#include "support/ValueTesting.h"
#include "ui/PopupMenu.h"
#include "ui/ScriptedMessageBox.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture()
    {
        workbook = app->Workbooks().Add();
        sheet = workbook->ActiveSheet();
        window = std::make_unique<host::SpreadsheetWindow>(app);
        window->setContextMenu(menu);
        window->resize(900, 600);
    }

    host::SheetGrid& grid() { return window->grid(); }

    QImage render()
    {
        window->synchronize();
        return window->grab().toImage();
    }

    // A point of a cell in the grid's viewport, after a render.
    QPoint cellCenter(int row, int column)
    {
        render();
        return grid().cellRect(row, column).center();
    }

    void doubleClick(QPoint at) { QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, at); }
    void click(QPoint at) { QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at); }
    void rightClick(QPoint at)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid().viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid().viewport(), &event);
    }

    ui::ScopedScriptedMessageBox messages;
    std::shared_ptr<ui::ScriptedPopupMenu> menu = std::make_shared<ui::ScriptedPopupMenu>();
    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Workbook> workbook;
    std::shared_ptr<xl::Worksheet> sheet;
    std::unique_ptr<host::SpreadsheetWindow> window;
};
