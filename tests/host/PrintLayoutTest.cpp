// How a sheet falls into printed pages, and the window's print dialogs.

#include "host/HeaderFooterText.h"
#include "host/PrintPagination.h"
#include "host/SheetPrintDialog.h"
#include "support/ValueTesting.h"
#include "value/Error.h"
#include "xl/Application.h"
#include "xl/HPageBreaks.h"
#include "xl/PageSetup.h"
#include "xl/PrintCanceled.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// 100 rows of 20 pixels and 10 columns of 75 pixels (96 dpi, 7 pixel digits: 10 characters).
class PrintLayoutTest : public ::testing::Test {
protected:
    PrintLayoutTest()
    {
        book = app->Workbooks().Add();
        sheet = book->ActiveSheet();
        for (int row = 1; row <= 100; ++row)
            for (int column = 1; column <= 10; ++column)
                sheet->Cells(row, column).setValue(row * 100 + column);
        sheet->setRowHeight(1, 100, 15);
        sheet->setColumnWidth(1, 10, 10);
    }

    // Row bands and column bands of the pages, as "first-last" with "+" for repeated titles.
    std::pair<QStringList, QStringList> bands(QSize room)
    {
        const host::GridAxis rows(*sheet, host::Axis::Rows, metrics);
        const host::GridAxis columns(*sheet, host::Axis::Columns, metrics);
        const host::PrintPagination pages(*sheet, rows, columns, room, metrics.dpi / 72.0);
        zoom = pages.zoom();
        QStringList rowBands;
        QStringList columnBands;
        for (const host::PrintPage& page : pages.pages()) {
            const QString r = QStringLiteral("%1%2-%3").arg(page.rows.titles ? "+" : "").arg(page.rows.first).arg(page.rows.last);
            const QString c
                = QStringLiteral("%1%2-%3").arg(page.columns.titles ? "+" : "").arg(page.columns.first).arg(page.columns.last);
            if (!rowBands.contains(r))
                rowBands << r;
            if (!columnBands.contains(c))
                columnBands << c;
        }
        return {rowBands, columnBands};
    }

    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Workbook> book;
    std::shared_ptr<xl::Worksheet> sheet;
    host::GridMetrics metrics;
    int zoom = 0;
};

} // namespace

TEST_F(PrintLayoutTest, PagesFollowThePageSetup)
{
    ASSERT_EQ(metrics.rowPixels(15), 20);
    ASSERT_EQ(metrics.columnPixels(10), 75);
    const QSize room(400, 600);  // 5 columns, 30 rows

    EXPECT_EQ(bands(room), (std::pair {QStringList {"1-30", "31-60", "61-90", "91-100"}, QStringList {"1-5", "6-10"}}));
    EXPECT_EQ(zoom, 100);

    // Print titles take their room on every page after the first; a manual break starts a page.
    sheet->PageSetup().setPrintTitleRows(QStringLiteral("$1:$3"));
    sheet->PageSetup().setPrintTitleColumns(QStringLiteral("$A:$A"));
    sheet->HPageBreaks().Add(sheet->Range(QStringLiteral("A20")));
    EXPECT_EQ(bands(room),
        (std::pair {QStringList {"1-19", "+20-46", "+47-73", "+74-100"}, QStringList {"1-5", "+6-9", "+10-10"}}));

    // Zoom 50 %: twice the room.
    sheet->PageSetup().setZoom(50);
    EXPECT_EQ(bands(room), (std::pair {QStringList {"1-19", "+20-76", "+77-100"}, QStringList {"1-10"}}));

    // Fit to one page wide, any number tall: the largest zoom that fits, manual breaks ignored.
    sheet->PageSetup().setZoom(false);
    sheet->PageSetup().setFitToPagesWide(1);
    sheet->PageSetup().setFitToPagesTall(false);
    const auto fitted = bands(room);
    EXPECT_EQ(fitted.second, QStringList {"1-10"});
    EXPECT_EQ(zoom, 53);
    EXPECT_EQ(fitted.first.front(), "1-56");

    // One page in all.
    sheet->PageSetup().setFitToPagesTall(1);
    EXPECT_EQ(bands(room), (std::pair {QStringList {"1-100"}, QStringList {"1-10"}}));
    EXPECT_EQ(zoom, 30);

    // Title columns wider than half the page are repeated too; the pages shrink until a column of
    // their own fits beside them.
    sheet->PageSetup().setZoom(100);
    sheet->PageSetup().setPrintTitleColumns(QStringLiteral("$A:$E"));
    EXPECT_EQ(bands(room).second, (QStringList {"1-6", "+7-7", "+8-8", "+9-9", "+10-10"}));
    EXPECT_EQ(zoom, 88);

    // A print area prints its part of the sheet; whole columns as far down as the sheet is used.
    sheet->PageSetup().setPrintTitleColumns(QString());
    sheet->PageSetup().setPrintTitleRows(QString());
    sheet->PageSetup().setPrintArea(QStringLiteral("$B$5:$D$40"));
    EXPECT_EQ(bands(room), (std::pair {QStringList {"5-19", "20-40"}, QStringList {"2-4"}}));
    EXPECT_EQ(zoom, 100);
    sheet->PageSetup().setPrintArea(QStringLiteral("$B:$G"));
    EXPECT_EQ(bands(room), (std::pair {QStringList {"1-19", "20-49", "50-79", "80-100"}, QStringList {"2-6", "7-7"}}));
}

TEST(HeaderFooterText, CodesAreWorkedOut)
{
    host::PageFields fields;
    fields.page = 2;
    fields.pages = 7;
    fields.sheet = QStringLiteral("Auszug 1020");
    fields.workbook = QStringLiteral("Mappe1");
    fields.date = QStringLiteral("14.12.2026");
    const QFont base(QStringLiteral("Tahoma"), 10);
    const auto text = host::HeaderFooterText::of(QStringLiteral("&\"Arial,Fett\"&08Seite &P von &N - &A && &D"), fields, base);
    EXPECT_EQ(text.text, "Seite 2 von 7 - Auszug 1020 & 14.12.2026");
    EXPECT_EQ(text.font.family(), "Arial");
    EXPECT_TRUE(text.font.bold());
    EXPECT_EQ(text.font.pointSize(), 8);
    EXPECT_FALSE(text.picture);
    EXPECT_TRUE(host::HeaderFooterText::of(QStringLiteral("&G"), fields, base).picture);
}

TEST_F(PrintLayoutTest, TheWindowAsksOncePerCommandAndACancelledDialogStopsThePrint)
{
    QTemporaryDir folder;
    const auto second = book->Sheets().Add();
    second->Range(QStringLiteral("A1")).setValue(QStringLiteral("Zweites Blatt"));
    host::WindowPrinting printing(nullptr);
    printing.device().setOutputFormat(QPrinter::PdfFormat);
    printing.device().setOutputFileName(folder.filePath(QStringLiteral("erstes.pdf")));
    int dialogs = 0;
    const auto answerDialog = [&](bool accept) {
        QTimer::singleShot(50, [&dialogs, accept] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                accept ? dialog->accept() : dialog->reject();
            }
        });
    };

    // The first print of a command asks; the next goes where the first went, named after its sheet.
    answerDialog(true);
    printing.print(*sheet, false);
    printing.print(*second, false);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Mappe1 - Tabelle1.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Mappe1 - %1.pdf").arg(second->Name()))));

    // The next command asks again; cancelled, the print stops.
    printing.commandStarted();
    answerDialog(false);
    EXPECT_THROW(printing.print(*sheet, false), xl::PrintCanceled);
    EXPECT_EQ(dialogs, 2);
    // A preview closed without printing is no error.
    answerDialog(false);
    EXPECT_NO_THROW(printing.print(*sheet, true));
    EXPECT_EQ(dialogs, 3);
}

TEST_F(PrintLayoutTest, TheFirstPrintToAFileSuggestsTheBooksFolder)
{
    QTemporaryDir books;
    host::WindowPrinting printing(nullptr);
    printing.setFirstFolder(books.path());
    printing.device().setOutputFormat(QPrinter::PdfFormat);
    QString suggested;
    QTimer::singleShot(50, [&printing, &suggested] {
        suggested = printing.device().outputFileName();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    printing.print(*sheet, false);
    EXPECT_EQ(suggested, books.filePath(QStringLiteral("Mappe1 - Tabelle1.pdf")));
    EXPECT_TRUE(QFileInfo::exists(books.filePath(QStringLiteral("Mappe1 - Tabelle1.pdf"))));
}
