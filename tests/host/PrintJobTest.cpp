// The print job: page ranges and copies, PDFs that land whole or not at all, the window's print
// dialog, the question before a long print, Esc, and the page setup dialog saved with the workbook.

#include "host/PageSetupDialog.h"
#include "host/PdfPrintFolder.h"
#include "host/PrintPreviewDialog.h"
#include "host/SheetPages.h"
#include "host/SheetPrintDialog.h"
#include "platform/EventPump.h"
#include "platform/KeyState.h"
#include "support/Leftovers.h"
#include "support/PdfFacts.h"
#include "support/TestFiles.h"
#include "support/ValueTesting.h"
#include "ui/ScriptedMessageBox.h"
#include "xl/Application.h"
#include "xl/PageSetup.h"
#include "xl/PrintCanceled.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {

// `pages` pages, one row of the highest row height each; page n shows "Zeile n".
class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        book = app->Workbooks().Add();
        sheet = book->ActiveSheet();
        fill(6);
    }

    void fill(int pages)
    {
        for (int row = 1; row <= pages; ++row)
            sheet->Cells(row, 1).setValue(QStringLiteral("Zeile %1").arg(row));
        sheet->setRowHeight(1, pages, 409);
    }

    QStringList filesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The "Zeile n" of each page of a PDF.
    static QStringList rowsOf(const QString& file)
    {
        QStringList rows;
        for (const QString& text : testsupport::readPdf(file).pageTexts)
            rows << text.trimmed();
        return rows;
    }

    std::shared_ptr<xl::Application> app = xl::Application::create();
    std::shared_ptr<xl::Workbook> book;
    std::shared_ptr<xl::Worksheet> sheet;
    QTemporaryDir folder;
};

} // namespace

TEST_F(PrintJobTest, PageRangesAndCopiesCollatedOrNot)
{
    if (!testsupport::havePdfTools())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    struct Case {
        const char* ranges;
        int copies;
        bool collate;
        QStringList rows;
    };
    const Case cases[] = {
        {"", 1, true, {"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5", "Zeile 6"}},
        {"2-3,6", 1, true, {"Zeile 2", "Zeile 3", "Zeile 6"}},
        {"2-3", 2, true, {"Zeile 2", "Zeile 3", "Zeile 2", "Zeile 3"}},
        {"2-3", 2, false, {"Zeile 2", "Zeile 2", "Zeile 3", "Zeile 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranges);
        host::PrintRequest request;
        request.pages = QPageRanges::fromString(QLatin1String(c.ranges));
        request.copies = c.copies;
        request.collate = c.collate;
        const QString file = folder.filePath(QStringLiteral("druck.pdf"));
        EXPECT_EQ(host::PdfPrintFolder::writePdf(*sheet, file, host::SheetPages::layoutOf(*sheet), request),
            c.rows.size());
        EXPECT_EQ(rowsOf(file), c.rows);
    }
    // A range beyond the last page prints nothing and says so.
    host::PrintRequest beyond;
    beyond.pages = QPageRanges::fromString(QStringLiteral("7-9"));
    try {
        host::PdfPrintFolder::writePdf(*sheet, folder.filePath(QStringLiteral("leer.pdf")),
            host::SheetPages::layoutOf(*sheet), beyond);
        ADD_FAILURE() << "an empty range must not print";
    } catch (const value::Error& e) {
        EXPECT_TRUE(e.description().endsWith("der gewählte Seitenbereich enthält keine Seite"));
    }
    EXPECT_EQ(filesIn(folder.path()), QStringList({"druck.pdf"}));
}

// A read-only file, a full disk and a stopped print: "Nicht gedruckt: <Datei>: <Grund>" (or the
// stop), nothing left behind, an older file of that name byte-equal.
TEST_F(PrintJobTest, APdfLandsWholeOrLeavesEverythingAsItWas)
{
    const QByteArray old = "%PDF-1.4 vom letzten Mal";
    const auto print = [&](const QString& file, const host::SheetPrintRenderer::Progress& progress = {}) {
        try {
            host::PdfPrintFolder::writePdf(*sheet, file, host::SheetPages::layoutOf(*sheet), {}, progress);
        } catch (const xl::PrintCanceled&) {
            return QStringLiteral("abgebrochen");
        } catch (const value::Error& e) {
            return e.description();
        }
        return QString();
    };

    const QString readOnly = testsupport::writtenFile(folder.filePath(QStringLiteral("alt.pdf")), old);
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(print(readOnly), QStringLiteral("Nicht gedruckt: %1: die Datei ist schreibgeschützt").arg(readOnly));
    EXPECT_EQ(testsupport::fileBytes(readOnly), old);

    // Esc after the first page: the file written so far goes.
    const QString stopped = folder.filePath(QStringLiteral("gestoppt.pdf"));
    EXPECT_EQ(print(stopped, [](int done, int) { return done < 1; }), "abgebrochen");
    EXPECT_EQ(filesIn(folder.path()), QStringList({"alt.pdf"}));

    // A full disk: a small file system of its own (mounting needs the super-user).
    QTemporaryDir small;
    if (::mount("tmpfs", QFile::encodeName(small.path()).constData(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs for the full disk (not the super-user)";
    const QString full = testsupport::writtenFile(QDir(small.path()).filePath(QStringLiteral("voll.pdf")), old);
    fill(60);
    const QString message = print(full);
    const QStringList left = filesIn(small.path());
    const QByteArray kept = testsupport::fileBytes(full);
    ::umount(QFile::encodeName(small.path()).constData());
    EXPECT_TRUE(message.startsWith(QStringLiteral("Nicht gedruckt: %1: der Datenträger ist voll").arg(full)))
        << message.toStdString();
    EXPECT_EQ(left, QStringList({"voll.pdf"}));
    EXPECT_EQ(kept, old);
}

// A PDF printed again keeps the mode of the file it replaces, and the print removes what a killed
// print left in that folder (nothing else).
TEST_F(PrintJobTest, APrintKeepsTheFilesModeAndRemovesLeftoversOfKilledPrints)
{
    const QString file = testsupport::writtenFile(folder.filePath(QStringLiteral("Auszug.pdf")), "%PDF-1.4 alt");
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    const QString left = testsupport::leftoverOfEndedProcess(folder.path(), QStringLiteral("Auszug.pdf"));
    ASSERT_FALSE(left.isEmpty());
    const QString mine = testsupport::writtenFile(folder.filePath(QStringLiteral(".Auszug.pdf.1a2b3c4d.tmp")), "x");
    host::PdfPrintFolder::writePdf(*sheet, file, host::SheetPages::layoutOf(*sheet));
    EXPECT_EQ(QFile::permissions(file), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(filesIn(folder.path()), QStringList({".Auszug.pdf.1a2b3c4d.tmp", "Auszug.pdf"}));
    EXPECT_TRUE(testsupport::fileBytes(file).startsWith("%PDF-"));
    EXPECT_NE(testsupport::fileBytes(file), "%PDF-1.4 alt");
    Q_UNUSED(mine);
}

namespace {

// Accepts (or cancels) the next modal dialog once it shows; `inside` runs on it first.
void answerDialog(bool accept, std::function<void(QDialog&)> inside = {})
{
    QTimer::singleShot(50, [accept, inside] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (inside)
                inside(*dialog);
            accept ? dialog->accept() : dialog->reject();
        }
    });
}

} // namespace

// The dialog opens with the sheet's paper, orientation and margins; the orientation chosen there
// prints, also for the command's next print.
TEST_F(PrintJobTest, ThePrintDialogShowsTheSheetsLayoutAndWhatItChoosesPrints)
{
    if (!testsupport::havePdfTools())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    sheet->PageSetup().setLeftMargin(72);
    host::WindowPrinting printing(nullptr);
    printing.device().setOutputFormat(QPrinter::PdfFormat);
    printing.device().setOutputFileName(folder.filePath(QStringLiteral("x.pdf")));
    QMarginsF shown;
    answerDialog(true, [&](QDialog&) {
        shown = printing.device().pageLayout().margins(QPageLayout::Point);
        printing.device().setPageOrientation(QPageLayout::Landscape);
    });
    printing.print(*sheet, false);
    EXPECT_NEAR(shown.left(), 72, 0.01);
    EXPECT_NEAR(shown.top(), sheet->PageSetup().TopMargin(), 0.01);
    const auto second = book->Sheets().Add();
    second->Range(QStringLiteral("A1")).setValue(QStringLiteral("Zweites"));
    printing.print(*second, false);
    for (const QString& name : {sheet->Name(), second->Name()})
        EXPECT_EQ(testsupport::readPdf(folder.filePath(QStringLiteral("Mappe1 - %1.pdf").arg(name))).size,
            "842 x 595 pts (A4)")
            << name.toStdString();
    // A workbook that is a file: the dialog proposes its folder and name, as "Speichern unter" does.
    QTemporaryDir books;
    xl::installFileSupport(*app);
    book->SaveAs(QDir(books.path()).filePath(QStringLiteral("Abschluss.xlsx")));
    QString proposed;
    answerDialog(false, [&](QDialog&) { proposed = printing.device().outputFileName(); });
    printing.commandStarted();
    EXPECT_THROW(printing.print(*sheet, false), xl::PrintCanceled);
    EXPECT_EQ(proposed, QDir(books.path()).filePath(QStringLiteral("Abschluss - %1.pdf").arg(sheet->Name())));
}

// More than AskAbovePages pages ask first (No by default); No, and Esc while printing, stop the print
// with "Druck abgebrochen" in the status bar and no file.
TEST_F(PrintJobTest, ALongPrintAsksAndEscStopsIt)
{
    ui::ScopedScriptedMessageBox messages;
    platform::LatchedKeyState keys;
    platform::setKeyState(&keys);
    platform::QueuedEventPump pump;
    platform::setEventPump(&pump);
    host::WindowPrinting printing(nullptr);
    QStringList status;
    printing.setStatusShown([&](const QString& text, int) { status << text; });
    printing.device().setOutputFormat(QPrinter::PdfFormat);
    printing.device().setOutputFileName(folder.filePath(QStringLiteral("x.pdf")));
    const auto stops = [&] {
        try {
            printing.print(*sheet, false);
        } catch (const xl::PrintCanceled&) {
            return true;
        }
        return false;
    };

    fill(host::WindowPrinting::AskAbovePages + 100);
    messages.enqueue(ui::Answer::No);
    answerDialog(true);
    EXPECT_TRUE(stops());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].request.text, "Tabelle1 ergibt 600 Seiten. Drucken?");
    EXPECT_EQ(messages.shown()[0].request.style & ui::style::DefaultButton2, ui::style::DefaultButton2);
    EXPECT_EQ(status.last(), "Druck abgebrochen");

    // Esc pressed while the first page prints (the job lets events through between pages).
    sheet->Rows(QStringLiteral("7:600")).Delete();
    status.clear();
    pump.post([&keys] { keys.pressEscape(); });
    EXPECT_TRUE(stops());
    EXPECT_TRUE(status.contains(QStringLiteral("Drucken: Seite 1 von 6 ... (Esc bricht ab)"))) << status.join('|').toStdString();
    EXPECT_EQ(status.last(), "Druck abgebrochen");
    EXPECT_TRUE(filesIn(folder.path()).isEmpty());
    // The window takes input again.
    EXPECT_TRUE(app->Interactive());
    platform::setEventPump(nullptr);
    platform::setKeyState(nullptr);
}

// "Seite einrichten": what the dialog sets is the sheet's page setup, saved with the workbook and
// read back; print titles that do not read are refused and change nothing.
TEST_F(PrintJobTest, ThePageSetupDialogSetsWhatTheWorkbookSaves)
{
    ui::ScopedScriptedMessageBox messages;
    xl::installFileSupport(*app);
    book->setSaved(true);
    {
        host::PageSetupDialog dialog(*sheet);
        dialog.findChild<QRadioButton*>(QStringLiteral("landscape"))->setChecked(true);
        dialog.findChild<QRadioButton*>(QStringLiteral("fit"))->setChecked(true);
        dialog.findChild<QSpinBox*>(QStringLiteral("wide"))->setValue(1);
        dialog.findChild<QSpinBox*>(QStringLiteral("tall"))->setValue(0);
        dialog.findChild<QDoubleSpinBox*>(QStringLiteral("left"))->setValue(1.5);
        dialog.findChild<QLineEdit*>(QStringLiteral("rightFooter"))->setText(QStringLiteral("Seite &P von &N"));
        dialog.findChild<QLineEdit*>(QStringLiteral("titleRows"))->setText(QStringLiteral("Zeilen 1 bis 3"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(sheet->PageSetup().Orientation(), xl::xlPortrait);
        EXPECT_TRUE(book->Saved());
        dialog.findChild<QLineEdit*>(QStringLiteral("titleRows"))->setText(QStringLiteral("$1:$3"));
        // A header longer than a saved workbook holds is refused where it is typed.
        auto* header = dialog.findChild<QLineEdit*>(QStringLiteral("centerHeader"));
        header->setText(QString(300, u'x'));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown()[1].request.text,
            "Die Kopfzeile ist mit 302 Zeichen zu lang: eine Arbeitsmappe fasst höchstens 255. Kürzen Sie ihre Texte.");
        EXPECT_TRUE(book->Saved());
        header->setText(QString(253, u'x'));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(book->Saved());
    const QString file = folder.filePath(QStringLiteral("eingerichtet.xlsx"));
    book->SaveAs(file);
    const auto loaded = app->Workbooks().Add();
    xl::loadWorkbook(loaded, file);
    const xl::PageSetup& setup = loaded->ActiveSheet()->PageSetup();
    EXPECT_EQ(setup.Orientation(), xl::xlLandscape);
    EXPECT_EQ(setup.zoomPercent(), 0);
    EXPECT_EQ(setup.fitWide(), 1);
    EXPECT_EQ(setup.fitTall(), 0);
    EXPECT_NEAR(setup.LeftMargin(), 1.5 * 72 / 2.54, 0.01);
    EXPECT_EQ(setup.RightFooter(), "Seite &P von &N");
    EXPECT_EQ(setup.CenterHeader(), QString(253, u'x'));
    EXPECT_EQ(setup.PrintTitleRows(), "$1:$3");
}

// "Seitenansicht" paints the page it shows, one at a time.
TEST_F(PrintJobTest, ThePreviewShowsOnePageAtATime)
{
    host::PrintPreviewDialog preview(*sheet);
    EXPECT_EQ(preview.pageCount(), 6);
    preview.showPage(9);
    EXPECT_EQ(preview.page(), 5);
    EXPECT_NEAR(preview.pageImage().width(), 794, 1);  // A4 at 96 dpi
    EXPECT_NEAR(preview.pageImage().height(), 1123, 1);
    bool inked = false;
    for (int y = 0; y < preview.pageImage().height() && !inked; y += 2)
        for (int x = 0; x < 300 && !inked; ++x)
            inked = preview.pageImage().pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
}

// The preview opens over the screen's free area with the whole page in view, portrait or landscape;
// the zoom list fits the page width or scales, Ctrl+Plus/Minus step it.
TEST_F(PrintJobTest, ThePreviewFitsThePageToTheScreenAndZooms)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto orientation : {xl::xlPortrait, xl::xlLandscape}) {
        sheet->PageSetup().setOrientation(orientation);
        host::PrintPreviewDialog preview(*sheet);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        EXPECT_TRUE(screen.contains(preview.geometry())) << preview.geometry().width() << " " << screen.width();
        EXPECT_GE(preview.width(), screen.width() * 9 / 10);
        EXPECT_GE(preview.height(), screen.height() * 8 / 10);
        const QSize room = preview.viewSize();
        const QSize page = preview.shownPageSize();
        EXPECT_LE(page.width(), room.width());
        EXPECT_LE(page.height(), room.height());
        // Whole: one of its sides fills the room but for the border.
        EXPECT_TRUE(page.width() >= room.width() - 20 || page.height() >= room.height() - 20)
            << page.width() << "x" << page.height() << " in " << room.width() << "x" << room.height();
        EXPECT_EQ(page.width() > page.height(), orientation == xl::xlLandscape);
    }

    sheet->PageSetup().setOrientation(xl::xlPortrait);
    host::PrintPreviewDialog preview(*sheet);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    auto* zoom = preview.findChild<QComboBox*>();
    ASSERT_TRUE(zoom);
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("Seitenbreite")));
    EXPECT_NEAR(preview.shownPageSize().width(), preview.viewSize().width(), 40);
    EXPECT_GT(preview.shownPageSize().height(), preview.viewSize().height());
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200 %")));
    EXPECT_DOUBLE_EQ(preview.zoom(), 2.0);
    EXPECT_NEAR(preview.shownPageSize().width(), 2 * 794, 2);
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("150 %"));
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.5);
    QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(preview.zoom(), 2.0);
}

// PgDn/PgUp, End/Home and a page number typed into its box move between pages.
TEST_F(PrintJobTest, ThePreviewGoesToPagesByKeysAndByNumber)
{
    host::PrintPreviewDialog preview(*sheet);
    preview.show();
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_FALSE(qobject_cast<QSpinBox*>(QApplication::focusWidget()));
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        return preview.page();
    };
    EXPECT_EQ(press(Qt::Key_PageDown), 1);
    EXPECT_EQ(press(Qt::Key_PageDown), 2);
    EXPECT_EQ(press(Qt::Key_PageUp), 1);
    EXPECT_EQ(press(Qt::Key_End), 5);
    EXPECT_EQ(press(Qt::Key_PageDown), 5);
    EXPECT_EQ(press(Qt::Key_Home), 0);
    EXPECT_EQ(press(Qt::Key_PageUp), 0);

    auto* number = preview.findChild<QSpinBox*>();
    ASSERT_TRUE(number);
    QTest::keyClick(&preview, Qt::Key_E, Qt::AltModifier);  // "S&eite"
    ASSERT_TRUE(number->hasFocus());
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("5"));
    EXPECT_EQ(preview.page(), 0);  // not before Enter
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(preview.page(), 4);
    EXPECT_TRUE(preview.isVisible());  // Enter chose the page and pressed no button
    EXPECT_EQ(number->value(), 5);
    QTest::keyClick(number, Qt::Key_PageDown);
    EXPECT_EQ(preview.page(), 5);
    EXPECT_EQ(number->value(), 6);
}
