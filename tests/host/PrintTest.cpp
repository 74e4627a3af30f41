// Printing headless: the batch statements "print and delete" leave one PDF per statement in the
// output folder, laid out by the sheet's page setup; read back with poppler's pdfinfo and pdftotext.

#include "host/HostSession.h"
#include "host/PdfPrintFolder.h"
#include "host/RunScript.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedHostServices.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "suite/demo/DemoDataGenerator.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/PdfFacts.h"
#include "support/TestFiles.h"
#include "xl/Application.h"
#include "xl/PageSetup.h"
#include "xl/PrintCanceled.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

using testsupport::PdfFacts;
using testsupport::readPdf;

// Runs the script headless on the suite folder, its output into `out`: whether it passed, and its
// progress lines.
struct Outcome {
    // Set from what ScriptRunner::run returns; the tests assert on it and print the progress when
    // it is false.
    bool ok = false;
    // Filled through the QTextStream that runScript attaches to it, so a failing assertion can
    // show what the batch reported step by step.
    QString progress;
};

// Builds a fresh services object, a session on the suite folder with its trace log there, and a
// runner that writes progress into the Outcome and its run log into `out`. It then parses the JSON
// script and runs it with `out` as the output folder. Nothing is shared between calls, so each
// test starts from a new session.
Outcome runScript(const QTemporaryDir& folder, const char* script, const QString& out)
{
    Outcome run;
    host::ScriptedHostServices services;
    host::HostSession session({folder.path(), folder.filePath(QStringLiteral("trace.log"))});
    QTextStream stream(&run.progress);
    // The run log goes into the output folder, not the suite folder; the tests below read it back
    // from there to find "Gedruckt:" lines.
    host::ScriptRunner runner(session, services, stream, QDir(out).filePath(QStringLiteral("run.log")));
    run.ok = runner.run(host::RunScript::parse(script), out);
    return run;
}

} // namespace

TEST(PrintTest, PrintAndDeleteLeavesOnePdfPerStatementOnA4WithThePrintTitlesOnEveryPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    // A fixed clock makes any date the statements print the same on every run.
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 12, 14, 9, 30, 0)};
    platform::setClock(&clock);
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    const QStringList files = testsupport::copyDemo(addintest::demoFiles(), folder.path());
    ASSERT_EQ(files.size(), 2);
    // The bank account in francs (many movements) and the one in euros are to be deleted.
    suite::SqliteDb(folder.filePath(QStringLiteral("Alpenblick 2026.tdb5f")))
        .exec(QStringLiteral("UPDATE Accounts SET DeleteOnCloture = -1 WHERE Code IN ('1020', '1021')"));

    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const Outcome run = runScript(folder, R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_CloturePrintDeleted", "answers": {"frmWriteAccounts": {"optPrint": 1}},
         "messageBoxes": ["OK"]}]})", out);
    // The clock is reset before the ASSERT: a failed ASSERT returns at once and would leave the
    // global clock pointing at this local after it is gone.
    platform::setClock(nullptr);
    ASSERT_TRUE(run.ok) << run.progress.toStdString();

    // Sorted by name so the expected list has a fixed order: one PDF per account marked for
    // deletion, named "<workbook> - <sheet>.pdf".
    const QStringList pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs, QStringList({QStringLiteral("Mappe2 - Auszug 1020.pdf"), QStringLiteral("Mappe2 - Auszug 1021.pdf")}));
    QFile log(QDir(out).filePath(QStringLiteral("run.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());

    struct Case {
        QString file;
        QString size;
    };
    // Both statements are expected in landscape: pdfinfo gives width before height, so 842 x 595
    // is A4 lying on its side.
    for (const Case& c : {Case {pdfs[0], QStringLiteral("842 x 595 pts (A4)")},
             Case {pdfs[1], QStringLiteral("842 x 595 pts (A4)")}}) {
        SCOPED_TRACE(c.file.toStdString());
        const PdfFacts pdf = readPdf(QDir(out).filePath(c.file));
        EXPECT_EQ(pdf.size, c.size);
        EXPECT_GE(pdf.pages, 1);
        EXPECT_EQ(pdf.pageTexts.size(), pdf.pages);
        // The run log names the full path and the page count, which ties what the runner reported
        // to what pdfinfo counts in the file.
        EXPECT_TRUE(logText.contains(QStringLiteral("Gedruckt: %1 (%2 Seiten)").arg(QDir(out).filePath(c.file)).arg(pdf.pages)))
            << logText.toStdString();
        // Rows 1 to 3 are the print titles: every page shows the caption row of its columns and its
        // number in the footer.
        static const QRegularExpression caption(QStringLiteral("Buchung|Text|Soll|Kurs"));
        // The first page is checked too, so the titles and the "Seite n von N" footer must appear
        // on every page, not only on the pages after the first.
        for (int page = 0; page < pdf.pages; ++page) {
            const QString& text = pdf.pageTexts[page];
            EXPECT_TRUE(text.contains(caption)) << "page " << page + 1 << ":\n" << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pdf.pages)))
                << text.toStdString();
        }
    }
    // Printed statements are deleted: no sheet of theirs is saved.
    EXPECT_FALSE(logText.contains(QStringLiteral("Blätter: Auszug")));
}

TEST(PrintTest, TheBalanceDevelopmentsDruckenPrintsItsChartAloneInsideThePrintableArea)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    ASSERT_EQ(testsupport::copyDemo(addintest::demoFiles(), folder.path()).size(), 2);
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // "Drucken" selects the chart, as the sheet's hint asks the user to: the chart prints alone.
    const Outcome run = runScript(folder, R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_ViewBalanceEvolution", "answers": {"BalanceEvolutionDialog":
            {"Account": "1020", "DateFrom": "01.01.2026", "DateTo": "31.12.2026"}}},
        {"rightClick": {"sheet": "Saldoentwicklung 1020", "cell": "A3", "choose": "Print"}}]})", out);
    ASSERT_TRUE(run.ok) << run.progress.toStdString();
    const QString file = QDir(out).filePath(QStringLiteral("Mappe1 - Saldoentwicklung 1020.pdf"));
    const PdfFacts pdf = readPdf(file);
    EXPECT_EQ(pdf.size, QStringLiteral("842 x 595 pts (A4)"));
    // A single page shows the chart was scaled to fit rather than split.
    ASSERT_EQ(pdf.pages, 1);  // not cut over pages
    EXPECT_TRUE(pdf.pageTexts[0].contains(QStringLiteral("Saldoentwicklung: 1020"))) << pdf.pageTexts[0].toStdString();
    // The hint text lives in the sheet but must not reach the printed page.
    EXPECT_FALSE(pdf.pageTexts[0].contains(QStringLiteral("Drucken: Zuerst Diagramm anklicken")));

    // The page as an image, a pixel a point: the chart's frame lies in the printable area and fills
    // it across or down; its lines are drawn.
    const auto book = xl::Application::create();
    xl::installFileSupport(*book);
    const auto saved = book->Workbooks().Add();
    xl::loadWorkbook(saved, QDir(out).filePath(QStringLiteral("Mappe1.xlsx")));
    const xl::PageSetup& setup = saved->Worksheets().Item(value::Variant(QStringLiteral("Saldoentwicklung 1020")))->PageSetup();
    // The page is A4 landscape, 842 x 595 points, so the printable area is the page less its four
    // margins; with margins of 50, for example, it spans (50,50) to (792,545).
    const QRectF printable(QPointF(setup.LeftMargin(), setup.TopMargin()),
        QPointF(842 - setup.RightMargin(), 595 - setup.BottomMargin()));
    const QString prefix = folder.filePath(QStringLiteral("page"));
    // Rendering at 72 dpi makes one pixel one point, so pixel positions compare directly with the
    // margins; -singlefile writes prefix.png with no page number added.
    testsupport::toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), file, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_EQ(page.size(), QSize(842, 595));
    // A gray value under 160 counts as ink; lighter pixels such as the chart's fill do not.
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
    // Long dark runs are the frame and the axes.
    QRect frame;
    // Scanning each row, `run` counts consecutive dark pixels and drops to 0 on a light one. Once
    // a run reaches 200, the stretch so far is united into `frame`, so frame grows to the bounding
    // box of every long line. Dark pixels from x=100 to x=399, for example, add x 100..299 at
    // x=299 and extend to 399 by the end.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0, run = 0; x < page.width(); ++x)
            if ((run = dark(x, y) ? run + 1 : 0) >= 200)
                frame |= QRect(x - run + 1, y, run, 1);
    // Columns need only 150 dark pixels in a row because the page is 595 points high, far less
    // than its 842 width.
    for (int x = 0; x < page.width(); ++x)
        for (int y = 0, run = 0; y < page.height(); ++y)
            if ((run = dark(x, y) ? run + 1 : 0) >= 150)
                frame |= QRect(x, y - run + 1, 1, run);
    ASSERT_FALSE(frame.isEmpty());
    // One point of slack on each side allows for rounding where a line falls between two pixels.
    EXPECT_TRUE(printable.adjusted(-1, -1, 1, 1).contains(QRectF(frame))) << frame.x() << "," << frame.y() << " "
                                                                           << frame.width() << "x" << frame.height();
    // Scaled to fit, the chart reaches the printable area's full width or full height within 3
    // points, depending on which side limits it.
    EXPECT_TRUE(frame.width() >= printable.width() - 3 || frame.height() >= printable.height() - 3);
    int lineDots = 0;
    // Pixels with strong blue and little red inside the frame are counted as the chart's drawn
    // lines; more than 300 rules out an empty frame.
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            lineDots += c.blue() > 120 && c.red() < 100;
        }
    EXPECT_GT(lineDots, 300);
}

TEST(PrintTest, SavedSheetsCarryTheirPaperSizeAndPrintArea)
{
    QTemporaryDir folder;
    const auto application = xl::Application::create();
    xl::installFileSupport(*application);
    const auto book = application->Workbooks().Add();
    const auto sheet = book->ActiveSheet();
    sheet->Range(QStringLiteral("A1")).setValue(QStringLiteral("Bilanz"));
    // A new sheet starts on A4, which is what the first save stores.
    EXPECT_EQ(sheet->PageSetup().PaperSize(), xl::xlPaperA4);
    // Landscape is set before the first save, so both files must carry it.
    sheet->PageSetup().setOrientation(xl::xlLandscape);
    const QString a4 = folder.filePath(QStringLiteral("a4.xlsx"));
    book->SaveAs(a4);
    // These changes follow the first save, so only letter.xlsx holds them; a4.xlsx keeps zoom 100
    // and no print area.
    sheet->PageSetup().setPaperSize(xl::xlPaperLetter);
    sheet->PageSetup().setPrintArea(QStringLiteral("$B:$H"));
    sheet->PageSetup().setZoom(false);
    sheet->PageSetup().setFitToPagesTall(false);
    const QString letter = folder.filePath(QStringLiteral("letter.xlsx"));
    book->SaveAs(letter);

    // Each file is loaded into a new workbook, so nothing is carried over from the book that wrote
    // it.
    for (const auto& [file, paper] : {std::pair {a4, xl::xlPaperA4}, std::pair {letter, xl::xlPaperLetter}}) {
        const auto loaded = application->Workbooks().Add();
        xl::loadWorkbook(loaded, file);
        const xl::PageSetup& setup = loaded->ActiveSheet()->PageSetup();
        EXPECT_EQ(setup.PaperSize(), paper) << file.toStdString();
        EXPECT_EQ(setup.Orientation(), xl::xlLandscape);
        // Turning zoom off means fit to pages: letter.xlsx reads back zoom 0 with one page wide
        // and 0 (any number) tall, while a4.xlsx keeps 100 and 1 by 1.
        EXPECT_EQ(setup.zoomPercent(), paper == xl::xlPaperA4 ? 100 : 0);
        EXPECT_EQ(setup.fitWide(), 1);
        EXPECT_EQ(setup.fitTall(), paper == xl::xlPaperA4 ? 1 : 0);
        EXPECT_EQ(setup.PrintArea(), paper == xl::xlPaperA4 ? QString() : QStringLiteral("$B:$H"));
        // Closed without saving, so the loaded copy leaves the files as they were written.
        loaded->Close(false);
    }
}

TEST(PrintTest, AWorkbookWithABalanceDevelopmentPrintsItsOtherSheets)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    ASSERT_EQ(testsupport::copyDemo(addintest::demoFiles(), folder.path()).size(), 2);
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // The statements are written and printed into the workbook that holds the balance development.
    const Outcome run = runScript(folder, R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_ViewBalanceEvolution", "answers": {"BalanceEvolutionDialog":
            {"Account": "1020", "DateFrom": "01.01.2026", "DateTo": "31.12.2026"}}},
        {"command": "F_ViewAccountsRange",
         "answers": {"AccountRangeDialog": {"CodeFrom": "1000", "CodeTo": "1010"},
                     "frmWriteAccounts": {"optPrint": "Kontoauszüge direkt ausdrucken", "chkNewWorkBook": false}}}]})",
        out);
    ASSERT_TRUE(run.ok) << run.progress.toStdString();
    const QStringList pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs, QStringList({QStringLiteral("Mappe1 - Auszug 1000.pdf"), QStringLiteral("Mappe1 - Auszug 1010.pdf")}));
    for (const QString& file : pdfs)
        EXPECT_GE(readPdf(QDir(out).filePath(file)).pages, 1) << file.toStdString();
}

namespace {

// The sheet alone in a workbook of its own, saved for the reference printer.
QString saveAlone(const std::shared_ptr<xl::Application>& application, const QString& file, const QString& sheet,
    const QString& target)
{
    // The source file is loaded into a new workbook, so `target` ends up holding only the named
    // sheet.
    const auto book = application->Workbooks().Add();
    xl::loadWorkbook(book, file);
    // Worksheets are deleted from the last index down, so each deletion shifts only items that
    // have already been visited.
    for (int i = book->Worksheets().Count(); i >= 1; --i)
        if (book->Worksheets().Item(i)->Name() != sheet)
            book->Worksheets().Item(i)->Delete();
    book->SaveAs(target);
    book->Close(false);
    return target;
}

// The pages a spreadsheet program prints of the saved sheet (LibreOffice headless); 0 without it.
int referencePages(const QString& file, const QString& folder)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return 0;
    QProcess process;
    // The profile points into the test folder, so LibreOffice runs with a profile of its own there
    // instead of the user's.
    process.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profile"),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                               QStringLiteral("--outdir"), folder, file});
    // A conversion that takes longer than 180000 ms (three minutes) counts as no reference, as
    // does a missing soffice.
    if (!process.waitForFinished(180000))
        return 0;
    // LibreOffice names its output after the input's base name in the out directory: Auszug.xlsx
    // becomes Auszug.pdf.
    return readPdf(QDir(folder).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"))).pages;
}

} // namespace

TEST(PrintTest, TheDemoStatementAndBalanceSheetPrintOnePageWideWithEveryColumnOnEveryPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 12, 14, 9, 30, 0)};
    platform::setClock(&clock);
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    // The demo's own size: the statement of the bank account runs over some hundred rows.
    ASSERT_EQ(testsupport::copyDemo(testsupport::demoFiles(suite::DemoDataGenerator::DefaultBookings), folder.path())
                  .size(),
        2);
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const Outcome run = runScript(folder, R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_ViewAccountStatement", "answers": {"AccountChooser": {"Accounts": "1020"}}},
        {"command": "F_ViewResult", "answers": {"ResultDialog": {"Accounts": "B", "WithPrevious": true}}}]})", out);
    platform::setClock(nullptr);
    ASSERT_TRUE(run.ok) << run.progress.toStdString();

    // The script saved its workbook into the output folder; it is reloaded here and printed
    // directly through PdfPrintFolder.
    const QString saved = QDir(out).filePath(QStringLiteral("Mappe1.xlsx"));
    const auto application = xl::Application::create();
    xl::installFileSupport(*application);
    const auto book = application->Workbooks().Add();
    xl::loadWorkbook(book, saved);
    host::PdfPrintFolder printing(out);
    // Matches an amount with a thousands apostrophe, such as the "2'345.60" inside "12'345.60";
    // smaller amounts without the apostrophe do not count.
    static const QRegularExpression amount(QStringLiteral("\\d'\\d{3}\\.\\d\\d"));

    // The statement: landscape, every caption on every page but those of the booking and movement
    // numbers, which stay in the sheet unprinted.
    printing.print(*book->Worksheets().Item(QStringLiteral("Auszug 1020")));
    // printed() grows with each print, so back() is the file just written.
    const PdfFacts statement = readPdf(printing.printed().back().file);
    EXPECT_EQ(statement.size, QStringLiteral("842 x 595 pts (A4)"));
    ASSERT_GT(statement.pages, 1);
    for (int page = 0; page < statement.pages; ++page) {
        const QString& text = statement.pageTexts[page];
        for (const char* caption :
            {"Alpenblick", "Datum", "Beleg", "Text", "Referenz", "Valuta", "MWST", "Gegenkonto", "Soll", "Haben", "Saldo"})
            EXPECT_TRUE(text.contains(QLatin1String(caption))) << "page " << page + 1 << ": " << caption;
        // The booking number column stays in the sheet but is left out of print, so its caption
        // must not appear.
        EXPECT_FALSE(text.contains(QLatin1String("Buchung"))) << "page " << page + 1;
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(page + 1).arg(statement.pages)));
    }
    // No more pages than a spreadsheet program prints of the same saved sheet.
    const int reference = referencePages(
        saveAlone(application, saved, QStringLiteral("Auszug 1020"), folder.filePath(QStringLiteral("Auszug.xlsx"))),
        folder.path());
    // A reference of 0 means LibreOffice was missing or failed, and the comparison is skipped.
    if (reference > 0) {
        EXPECT_LE(statement.pages, reference);
    }

    // The balance sheet with the previous year: every page holds its rows' account names beside
    // both years' amounts.
    printing.print(*book->Worksheets().Item(QStringLiteral("Bilanz")));
    const PdfFacts balance = readPdf(printing.printed().back().file);
    ASSERT_GE(balance.pages, 1);
    for (int page = 0; page < balance.pages; ++page) {
        int rows = 0;
        // A line with two or more amounts is taken as an account row holding both years. The regex
        // allows an optional leading token, such as an account number, before the first letter:
        // "1020 Bank 12'345.60 11'000.00" passes because "1020" is matched by \S* and "B" follows.
        for (const QString& line : balance.pageTexts[page].split(u'\n')) {
            if (line.count(amount) < 2)
                continue;
            ++rows;
            EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("^\\s*\\S*\\s*[A-Za-zÄÖÜäöü]"))))
                << "page " << page + 1 << ": " << line.toStdString();
        }
        // Each page must have at least one such row, so no page holds only amounts cut off from
        // their names.
        EXPECT_GT(rows, 0) << "page " << page + 1;
    }
}

// A target the PDF cannot be written to: the step fails with the cause, the read-only file stays
// byte-equal, no temporary file is left, and print and delete keeps the statement it did not print.
TEST(PrintTest, APrintThatCannotBeWrittenFailsTheStepAndKeepsFileAndSheet)
{
    if (!testsupport::havePdfTools())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    ASSERT_EQ(testsupport::copyDemo(addintest::demoFiles(), folder.path()).size(), 2);
    suite::SqliteDb(folder.filePath(QStringLiteral("Alpenblick 2026.tdb5f")))
        .exec(QStringLiteral("UPDATE Accounts SET DeleteOnCloture = -1 WHERE Code IN ('1020', '1021')"));
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    // The target is created read-only before the run, under the name the print will use for
    // account 1020.
    const QString target = QDir(out).filePath(QStringLiteral("Mappe2 - Auszug 1020.pdf"));
    const QByteArray old = "%PDF-1.4 alt";
    testsupport::writtenFile(target, old);
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    const Outcome run = runScript(folder, R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_CloturePrintDeleted", "answers": {"frmWriteAccounts": {"optPrint": 1}},
         "messageBoxes": ["OK"]}]})", out);
    // The step fails instead of skipping the statement.
    EXPECT_FALSE(run.ok);
    EXPECT_TRUE(run.progress.contains(QStringLiteral("Nicht gedruckt: %1: die Datei ist schreibgeschützt").arg(target)))
        << run.progress.toStdString();
    EXPECT_EQ(testsupport::fileBytes(target), old);
    // Listing "*.pdf*" and hidden ".*.tmp" files catches temporary files next to the target; only
    // the read-only original may remain.
    EXPECT_EQ(QDir(out).entryList({QStringLiteral("*.pdf*"), QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden),
        QStringList({QStringLiteral("Mappe2 - Auszug 1020.pdf")}));
    // The batch stopped at the statement it could not print, which stays in the workbook.
    EXPECT_TRUE(run.progress.contains(QStringLiteral("Schritt 1: F_CloturePrintDeleted: Auszug 1020, ")))
        << run.progress.toStdString();
    const QString log = QString::fromUtf8(testsupport::fileBytes(QDir(out).filePath(QStringLiteral("run.log"))));
    // Neither painter warnings nor a "Gedruckt:" line may reach the log, since nothing was
    // printed.
    EXPECT_FALSE(log.contains(QStringLiteral("QPainter"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Gedruckt:"))) << log.toStdString();
}

// The user stopped the print (cancelled the dialog, declined, pressed Esc): print and delete ends
// without an error box or summary and keeps the statement.
TEST(PrintTest, AStoppedPrintEndsPrintAndDeleteQuietlyAndKeepsTheSheet)
{
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    ASSERT_EQ(testsupport::copyDemo(addintest::demoFiles(), folder.path()).size(), 2);
    suite::SqliteDb(folder.filePath(QStringLiteral("Alpenblick 2026.tdb5f")))
        .exec(QStringLiteral("UPDATE Accounts SET DeleteOnCloture = -1 WHERE Code IN ('1020', '1021')"));
    host::ScriptedHostServices services;
    host::HostSession session({folder.path(), folder.filePath(QStringLiteral("trace.log"))});
    int prints = 0;
    // Replacing the sheet printer makes every print act as if the user had stopped it, without any
    // dialog or file.
    session.application()->setSheetPrinter([&prints](xl::Worksheet&, bool) {
        ++prints;
        throw xl::PrintCanceled();
    });
    QString progress;
    QTextStream stream(&progress);
    host::ScriptRunner runner(session, services, stream, folder.filePath(QStringLiteral("run.log")));
    // The output folder is empty here because no print reaches a file; the run still counts as
    // passed, since a stopped print is not an error.
    EXPECT_TRUE(runner.run(host::RunScript::parse(R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_CloturePrintDeleted", "answers": {"frmWriteAccounts": {"optPrint": 1}}}]})"), QString()))
        << progress.toStdString();
    // Only one print is attempted: the first cancellation ends the command before the second
    // marked statement.
    EXPECT_EQ(prints, 1);
    EXPECT_TRUE(progress.contains(QStringLiteral("Schritt 1: F_CloturePrintDeleted: Auszug 1020, ")))
        << progress.toStdString();
    const QString log = QString::fromUtf8(testsupport::fileBytes(folder.filePath(QStringLiteral("run.log"))));
    // No message box text is logged, so the stop ended quietly, without an error box or summary.
    EXPECT_FALSE(log.contains(QStringLiteral("Meldung"))) << log.toStdString();
}
