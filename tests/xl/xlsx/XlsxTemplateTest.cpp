// The generated template files inserted as Sheets.Add with a template path inserts them, and the
// refusal of files that are missing or no spreadsheet files.

#include "xl/XlFixture.h"

#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/xlsx/FileSupport.h"
#include "xl/xlsx/XlsxPackage.h"

#include <QFile>
#include <QTemporaryDir>
#include <zip.h>

using namespace xl;
using namespace xltest;
using value::Variant;

namespace {

struct XlsxTemplates : XlFixture {
    XlsxTemplates() { installFileSupport(*app); }

    // The path goes in as the type argument of Sheets.Add, with no sheet to place it before or
    // after and a count of one.
    std::shared_ptr<Worksheet> insert(const QString& path) { return book->Sheets().Add({}, {}, 1, Variant(path)); }
    // Builds the template's file path from its key, e.g. "TFJournal" gives the template folder
    // followed by "/TFJournal.xltx".
    static QString templatePath(const QString& key) { return templateFolder() + u'/' + key + QStringLiteral(".xltx"); }
};

// Reads one named part out of an archive, so a test can look at the raw XML the template ships
// with.
QByteArray part(const QString& archivePath, const QString& name)
{
    const XlsxPackage package(archivePath);
    const auto device = package.open(name);
    // A part that cannot be opened gives an empty array, so a later contains() check fails instead
    // of dereferencing null.
    return device ? device->readAll() : QByteArray();
}

} // namespace

TEST_F(XlsxTemplates, EveryKeyGivesASheetWithTheReportsPrintTitles)
{
    struct Case {
        const char* key;
        const char* rows;
        const char* columns;
    };
    // Each row holds a template key with the title rows and title columns its print setup must
    // carry; an empty string means no repeated columns.
    const Case cases[] = {
        {"TFSumView", "$1:$4", "$C:$C"},
        {"TFMasterDetail", "$1:$5", "$A:$C"},
        {"TFMasterDetailZB", "$1:$4", "$A:$C"},
        {"TFForeignCurrencies", "$1:$3", ""},
        {"TFJournal", "$1:$3", ""},
        {"TFAccountStatement", "$1:$3", ""},
        {"TFAccountPlan", "$1:$4", ""},
        {"TFAccountCatalog", "$1:$3", ""},
        {"TFTaxes", "$1:$3", ""},
        {"TRData", "$1:$4", ""},
        {"TRCharged", "$1:$4", ""},
        {"TRWorked", "$1:$4", ""},
        {"TRProject", "$1:$4", ""},
        {"TRClients", "$1:$4", ""},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        // Tags any failure with the key, because all fourteen templates run in one test body.
        SCOPED_TRACE(c.key);
        const auto inserted = insert(templatePath(key));
        ASSERT_TRUE(inserted);
        EXPECT_EQ(inserted->PageSetup().PrintTitleRows(), QString::fromLatin1(c.rows));
        EXPECT_EQ(inserted->PageSetup().PrintTitleColumns(), QString::fromLatin1(c.columns));
        // Printed one page wide, as many pages tall as the rows need.
        EXPECT_EQ(inserted->PageSetup().zoomPercent(), 0);
        EXPECT_EQ(inserted->PageSetup().fitWide(), 1);
        EXPECT_EQ(inserted->PageSetup().fitTall(), 0);
        // Row 100 lies far below any report rows, so this checks that the template's font reaches
        // cells that hold no data.
        EXPECT_EQ(inserted->cellFormat(100, 3).font.name, QStringLiteral("Tahoma"));
        // A real template: a spreadsheet program opens it as one.
        EXPECT_TRUE(
            part(templatePath(key), QStringLiteral("[Content_Types].xml")).contains("spreadsheetml.template.main+xml"));
    }
    // The fixture's book holds one sheet to begin with, so fourteen inserts must leave fifteen.
    EXPECT_EQ(book->Sheets().Count(), 1 + int(std::size(cases)));
}

TEST_F(XlsxTemplates, JournalCarriesCaptionsWidthsAndFormats)
{
    const auto journal = insert(templatePath(QStringLiteral("TFJournal")));
    const char* const captions[]
        = {"Buchung", "Bewegung", "Datum", "Beleg", "Konto", "Gegenkonto", "Text", "Soll", "Haben"};
    // The nine captions sit in row 3 from column 3 onward, so column 3 is "Buchung" and column 11
    // is "Haben".
    for (int i = 0; i < int(std::size(captions)); ++i) {
        const int column = 3 + i;
        EXPECT_EQ(journal->cellValue(3, column), Variant(captions[i])) << column;
        EXPECT_TRUE(journal->cellFormat(3, column).font.bold) << column;
        EXPECT_GT(journal->columnWidth(column), 5) << column;
    }
    // Column 12 follows the ninth caption, so nothing may spill past the last caption.
    EXPECT_TRUE(journal->cellValue(3, 12).isEmpty());
    // Column 5 carries the "Datum" caption, and columns 10 and 11 carry "Soll" and "Haben", which
    // hold amounts.
    EXPECT_EQ(journal->cellFormat(10, 5).numberFormat, QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(journal->cellFormat(10, 10).numberFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(journal->cellFormat(10, 11).numberFormat, QStringLiteral("#,##0.00"));
    // Column 9 is the "Text" column and must stay wide enough for booking texts.
    EXPECT_GE(journal->columnWidth(9), 30);
    EXPECT_EQ(journal->PageSetup().Orientation(), xlLandscape);
    EXPECT_EQ(journal->PageSetup().PrintArea(), QString());
    // The statement prints without the booking and movement numbers.
    EXPECT_EQ(insert(templatePath(QStringLiteral("TFAccountStatement")))->PageSetup().PrintArea(), QStringLiteral("$E:$R"));
    // &P and &N are the footer codes for the page number and the page count.
    EXPECT_EQ(journal->PageSetup().CenterFooter(), QStringLiteral("Seite &P von &N"));
    // Inserted twice: the second sheet gets a name of its own.
    const auto again = insert(templatePath(QStringLiteral("TFJournal")));
    EXPECT_EQ(again->Name(), journal->Name() + QStringLiteral(" (2)"));
}

TEST_F(XlsxTemplates, AMissingOrBrokenFileIsRefusedWith1004)
{
    QTemporaryDir folder;
    const QString notZip = folder.filePath(QStringLiteral("Text.xltx"));
    QFile text(notZip);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("keine Tabelle");
    text.close();
    // A zip archive without a workbook part.
    const QString emptyZip = folder.filePath(QStringLiteral("Leer.xltx"));
    int code = 0;
    // ZIP_CREATE makes a new archive at this path, which is written out only at zip_close.
    zip_t* archive = zip_open(QFile::encodeName(emptyZip).constData(), ZIP_CREATE, &code);
    ASSERT_TRUE(archive);
    // Static, because the buffer source reads it only when zip_close writes the archive; the
    // length leaves out the terminating null.
    static const char readme[] = "leer";
    zip_file_add(archive, "readme.txt", zip_source_buffer(archive, readme, sizeof readme - 1, 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
    // A template cut short.
    const QString truncated = folder.filePath(QStringLiteral("Halb.xltx"));
    QFile whole(templatePath(QStringLiteral("TFJournal")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile half(truncated);
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    // Keeps only the first half of the bytes, so the end of the zip archive is lost.
    half.write(whole.readAll().left(whole.size() / 2));
    half.close();

    // Checks four cases: a file that does not exist, plain text, a zip without a workbook, and a
    // cut-short template.
    for (const QString& path : {folder.filePath(QStringLiteral("Fehlt.xltx")), notZip, emptyZip, truncated}) {
        EXPECT_EQ(errorOf([&] { insert(path); }), value::err::ApplicationDefined) << path.toStdString();
        // The count stays at the fixture's one sheet, so a failed insert leaves no partial sheet
        // behind.
        EXPECT_EQ(book->Sheets().Count(), 1) << path.toStdString();
    }
}

TEST_F(XlsxTemplates, AFileInsertedAgainGivesSheetsOfItsOwnAndIsReadAnewWhenItChanged)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Vorlage.xltx"));
    ASSERT_TRUE(QFile::copy(templatePath(QStringLiteral("TFJournal")), path));
    const auto first = insert(path);
    // Changes the first copy so that the second insert shows whether it shares anything with the
    // first sheet.
    first->setCellConstant(3, 3, Variant(QStringLiteral("geändert")));
    first->setColumnWidth(9, 9, 3);
    const auto second = insert(path);
    // The second sheet still has the caption and width from the file, not the edits made to the
    // first sheet.
    EXPECT_EQ(second->cellValue(3, 3), Variant("Buchung"));
    EXPECT_GE(second->columnWidth(9), 30);
    EXPECT_EQ(second->PageSetup().PrintArea(), QString());

    // Another template in its place (of another size): its sheet, not the one read before.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(templatePath(QStringLiteral("TFAccountStatement")), path));
    EXPECT_EQ(insert(path)->PageSetup().PrintArea(), QStringLiteral("$E:$R"));
    // Gone: refused as any missing file.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(errorOf([&] { insert(path); }), value::err::ApplicationDefined);
    // The starting sheet plus the two journal sheets and the statement sheet makes four, and the
    // refused insert adds none.
    EXPECT_EQ(book->Sheets().Count(), 4);
}
