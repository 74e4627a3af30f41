// Printing headless: the batch statements "print and delete" leave one PDF per statement in the
// output folder, laid out by the sheet's page setup; read back with poppler's pdfinfo and pdftotext.

#include "host/HostSession.h"
#include "host/RunScript.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedHostServices.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/PdfFacts.h"
#include "support/TestFiles.h"
#include "xl/PrintCanceled.h"
#include "xl/Application.h"
#include "xl/PageSetup.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QDir>
#include <QFile>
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
    bool ok = false;
    QString progress;
};

Outcome runScript(const QTemporaryDir& folder, const char* script, const QString& out)
{
    Outcome run;
    host::ScriptedHostServices services;
    host::HostSession session({folder.path(), folder.filePath(QStringLiteral("trace.log"))});
    QTextStream stream(&run.progress);
    host::ScriptRunner runner(session, services, stream, QDir(out).filePath(QStringLiteral("run.log")));
    run.ok = runner.run(host::RunScript::parse(script), out);
    return run;
}

} // namespace

TEST(PrintTest, PrintAndDeleteLeavesOnePdfPerStatementOnA4WithThePrintTitlesOnEveryPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 12, 14, 9, 30, 0)};
    platform::setClock(&clock);
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    const QStringList files = testsupport::copyDemo(addintest::demoFiles(), folder.path());
    ASSERT_EQ(files.size(), 2);
    // The bank account in francs (many movements) and the one in euros (landscape) are to be deleted.
    suite::SqliteDb(folder.filePath(QStringLiteral("Alpenblick 2026.tdb5f")))
        .exec(QStringLiteral("UPDATE Accounts SET DeleteOnCloture = -1 WHERE Code IN ('1020', '1021')"));

    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const Outcome run = runScript(folder, R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_CloturePrintDeleted", "answers": {"frmWriteAccounts": {"optPrint": 1}},
         "messageBoxes": ["OK"]}]})", out);
    platform::setClock(nullptr);
    ASSERT_TRUE(run.ok) << run.progress.toStdString();

    const QStringList pdfs = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pdfs, QStringList({QStringLiteral("Mappe2 - Auszug 1020.pdf"), QStringLiteral("Mappe2 - Auszug 1021.pdf")}));
    QFile log(QDir(out).filePath(QStringLiteral("run.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());

    struct Case {
        QString file;
        QString size;
    };
    for (const Case& c : {Case {pdfs[0], QStringLiteral("595 x 842 pts (A4)")},
             Case {pdfs[1], QStringLiteral("842 x 595 pts (A4)")}}) {
        SCOPED_TRACE(c.file.toStdString());
        const PdfFacts pdf = readPdf(QDir(out).filePath(c.file));
        EXPECT_EQ(pdf.size, c.size);
        EXPECT_GT(pdf.pages, 1);
        EXPECT_EQ(pdf.pageTexts.size(), pdf.pages);
        EXPECT_TRUE(logText.contains(QStringLiteral("Gedruckt: %1 (%2 Seiten)").arg(QDir(out).filePath(c.file)).arg(pdf.pages)))
            << logText.toStdString();
        // Rows 1 to 3 are the print titles: every page shows the caption row of its columns and its
        // number in the footer.
        static const QRegularExpression caption(QStringLiteral("Buchung|Text|Soll|Kurs"));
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

TEST(PrintTest, TheBalanceDevelopmentsDruckenPrintsItsRowsAndItsChart)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    platform::ScopedMemorySettings settings;
    QTemporaryDir folder;
    ASSERT_EQ(testsupport::copyDemo(addintest::demoFiles(), folder.path()).size(), 2);
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const Outcome run = runScript(folder, R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_ViewBalanceEvolution", "answers": {"BalanceEvolutionDialog":
            {"Account": "1020", "DateFrom": "01.01.2026", "DateTo": "31.12.2026"}}},
        {"rightClick": {"sheet": "Saldoentwicklung 1020", "cell": "A3", "choose": "Print"}}]})", out);
    ASSERT_TRUE(run.ok) << run.progress.toStdString();
    const PdfFacts pdf = readPdf(QDir(out).filePath(QStringLiteral("Mappe1 - Saldoentwicklung 1020.pdf")));
    EXPECT_EQ(pdf.size, QStringLiteral("842 x 595 pts (A4)"));
    ASSERT_GE(pdf.pages, 1);
    EXPECT_TRUE(pdf.pageTexts[0].contains(QStringLiteral("Drucken: Zuerst Diagramm anklicken"))) << pdf.pageTexts[0].toStdString();
    EXPECT_TRUE(pdf.pageTexts.join(u'\f').contains(QStringLiteral("Saldoentwicklung: 1020")))
        << pdf.pageTexts.join(u'\f').toStdString();
}

TEST(PrintTest, SavedSheetsCarryTheirPaperSize)
{
    QTemporaryDir folder;
    const auto application = xl::Application::create();
    xl::installFileSupport(*application);
    const auto book = application->Workbooks().Add();
    const auto sheet = book->ActiveSheet();
    sheet->Range(QStringLiteral("A1")).setValue(QStringLiteral("Bilanz"));
    EXPECT_EQ(sheet->PageSetup().PaperSize(), xl::xlPaperA4);
    sheet->PageSetup().setOrientation(xl::xlLandscape);
    const QString a4 = folder.filePath(QStringLiteral("a4.xlsx"));
    book->SaveAs(a4);
    sheet->PageSetup().setPaperSize(xl::xlPaperLetter);
    sheet->PageSetup().setZoom(false);
    sheet->PageSetup().setFitToPagesTall(false);
    const QString letter = folder.filePath(QStringLiteral("letter.xlsx"));
    book->SaveAs(letter);

    for (const auto& [file, paper] : {std::pair {a4, xl::xlPaperA4}, std::pair {letter, xl::xlPaperLetter}}) {
        const auto loaded = application->Workbooks().Add();
        xl::loadWorkbook(loaded, file);
        const xl::PageSetup& setup = loaded->ActiveSheet()->PageSetup();
        EXPECT_EQ(setup.PaperSize(), paper) << file.toStdString();
        EXPECT_EQ(setup.Orientation(), xl::xlLandscape);
        EXPECT_EQ(setup.zoomPercent(), paper == xl::xlPaperA4 ? 100 : 0);
        EXPECT_EQ(setup.fitWide(), 1);
        EXPECT_EQ(setup.fitTall(), paper == xl::xlPaperA4 ? 1 : 0);
        loaded->Close(false);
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
    const QString target = QDir(out).filePath(QStringLiteral("Mappe2 - Auszug 1020.pdf"));
    const QByteArray old = "%PDF-1.4 alt";
    testsupport::writtenFile(target, old);
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    const Outcome run = runScript(folder, R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_CloturePrintDeleted", "answers": {"frmWriteAccounts": {"optPrint": 1}},
         "messageBoxes": ["OK"]}]})", out);
    EXPECT_FALSE(run.ok);
    EXPECT_TRUE(run.progress.contains(QStringLiteral("Nicht gedruckt: %1: die Datei ist schreibgeschützt").arg(target)))
        << run.progress.toStdString();
    EXPECT_EQ(testsupport::fileBytes(target), old);
    EXPECT_EQ(QDir(out).entryList({QStringLiteral("*.pdf*"), QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden),
        QStringList({QStringLiteral("Mappe2 - Auszug 1020.pdf")}));
    // The batch stopped at the statement it could not print, which stays in the workbook.
    EXPECT_TRUE(run.progress.contains(QStringLiteral("Schritt 1: F_CloturePrintDeleted: Auszug 1020, ")))
        << run.progress.toStdString();
    const QString log = QString::fromUtf8(testsupport::fileBytes(QDir(out).filePath(QStringLiteral("run.log"))));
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
    session.application()->setSheetPrinter([&prints](xl::Worksheet&, bool) {
        ++prints;
        throw xl::PrintCanceled();
    });
    QString progress;
    QTextStream stream(&progress);
    host::ScriptRunner runner(session, services, stream, folder.filePath(QStringLiteral("run.log")));
    EXPECT_TRUE(runner.run(host::RunScript::parse(R"({"database": "Alpenblick 2026.tdb5f", "steps": [
        {"command": "F_CloturePrintDeleted", "answers": {"frmWriteAccounts": {"optPrint": 1}}}]})"), QString()))
        << progress.toStdString();
    EXPECT_EQ(prints, 1);
    EXPECT_TRUE(progress.contains(QStringLiteral("Schritt 1: F_CloturePrintDeleted: Auszug 1020, ")))
        << progress.toStdString();
    const QString log = QString::fromUtf8(testsupport::fileBytes(folder.filePath(QStringLiteral("run.log"))));
    EXPECT_FALSE(log.contains(QStringLiteral("Meldung"))) << log.toStdString();
}
