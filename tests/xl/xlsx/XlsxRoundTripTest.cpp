// Saving a workbook as .xlsx and loading it back: every feature the file keeps, a reader that none
// of us wrote (openpyxl), a large sheet, failed saves, and the streamed cells against libxlsxwriter's.

#include "xl/XlFixture.h"

#include "platform/Clock.h"
#include "value/Conversions.h"
#include "xl/Chart.h"
#include "xl/ChartObjects.h"
#include "xl/CustomDocumentProperties.h"
#include "xl/DocumentProperty.h"
#include "xl/HPageBreaks.h"
#include "xl/Hyperlinks.h"
#include "xl/Names.h"
#include "xl/Outline.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"
#include "xl/xlsx/FileSupport.h"
#include "xl/xlsx/XlsxWriter.h"

#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace xl;
using namespace xltest;
using value::Variant;

namespace {

// Each test gets its own temporary folder, removed with the fixture, and installs file support
// before it saves or loads.
struct XlsxRoundTrip : XlFixture {
    QTemporaryDir folder;

    XlsxRoundTrip() { installFileSupport(*app); }

    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Saves the workbook streamed and through libxlsxwriter; both read alike in our reader and in openpyxl.
    void expectStreamedReadsAsLibrary();

    // Runs a check script of this folder with openpyxl's Python; it passes with exit code 0.
    static void expectScriptPasses(const char* script, const QStringList& arguments)
    {
        // Python comes from TLX5_PYTHON, else /usr/bin/python3; the script is taken from this
        // folder of the source tree.
        const QString python = qEnvironmentVariable("TLX5_PYTHON", QStringLiteral("/usr/bin/python3"));
        QProcess process;
        process.start(python,
            QStringList {QStringLiteral(TLX5_SOURCE_DIR) + QStringLiteral("/tests/xl/xlsx/") + QLatin1String(script)}
                + arguments);
        // The script gets up to 300000 ms. A failed ASSERT here returns only from this helper, not
        // from the calling test.
        ASSERT_TRUE(process.waitForFinished(300000)) << process.errorString().toStdString();
        // Standard output and error are printed only when the exit code is not 0.
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString()
                                         << process.readAllStandardError().toStdString();
    }

    // The file is loaded into a new, separate workbook, so nothing is shared with `book`.
    std::shared_ptr<Workbook> reload(const QString& path)
    {
        auto loaded = app->Workbooks().Add();
        loadWorkbook(loaded, path);
        return loaded;
    }

    // Two sheets holding every feature the file keeps.
    void buildSample()
    {
        // A1:A10 hold one value of each kind: text, number, date, currency, boolean, error and
        // formulas giving a number, a text, an error and a boolean. With B1:B5, C1, G1:G2 and
        // A40:A42 these make the 21 cells the round trip counts.
        sheet->setName(QStringLiteral("Daten"));
        cell("A1").setValue(Variant("Text"));
        cell("A2").setValue(Variant(1234.5));
        cell("A3").setNumberFormat(QStringLiteral("dd.mm.yyyy"));
        cell("A3").setValue(Variant(value::Date::fromYmd(2024, 3, 31)));
        cell("A4").setValue(Variant(value::Currency::fromUnits(123456)));
        cell("A5").setValue(Variant(true));
        cell("A6").setValue(Variant::errorValue(2042));
        cell("A7").setFormula(Variant("=A2*2"));
        cell("A8").setFormula(Variant("=A1&\"x\""));
        // 1/0 evaluates to error value 2007, which the reloaded cell must keep.
        cell("A9").setFormula(Variant("=1/0"));
        cell("A10").setFormula(Variant("=A5"));

        cell("B1").setValue(Variant("Format"));
        cell("B1").Font().setName(QStringLiteral("Arial"));
        cell("B1").Font().setSize(12);
        cell("B1").Font().setBold(true);
        cell("B1").Font().setItalic(true);
        cell("B1").Font().setUnderline(Variant(xlUnderlineStyleSingle));
        cell("B1").Font().setColor(255);
        cell("B2").setValue(Variant(0.5));
        cell("B2").setNumberFormat(QStringLiteral("#,##0.00"));
        cell("B2").Interior().setColor(65535);
        cell("B3").Borders(xlEdgeLeft).setLineStyle(xlContinuous);
        cell("B3").Borders(xlEdgeBottom).setLineStyle(xlContinuous);
        cell("B3").Borders(xlEdgeBottom).setWeight(xlMedium);
        cell("B3").Borders(xlEdgeRight).setLineStyle(xlDash);
        cell("B3").Borders(xlEdgeTop).setLineStyle(xlContinuous);
        // 255 * 256 is 65280, a colour in the second byte.
        cell("B3").Borders(xlEdgeTop).setColor(255 * 256);
        cell("B4").setValue(Variant("Eingerückt"));
        cell("B4").setHorizontalAlignment(xlLeft);
        cell("B4").setIndentLevel(2);
        cell("B4").setVerticalAlignment(xlTop);
        cell("B4").setWrapText(true);
        cell("B5").setOrientation(45);
        cell("B5").setHorizontalAlignment(xlCenter);
        cell("B5").Borders(xlDiagonalDown).setLineStyle(xlContinuous);

        // A cell of a formatted column with the default format of its own.
        sheet->Columns(QStringLiteral("G")).setNumberFormat(QStringLiteral("0.000"));
        // G1 takes the column's format 0.000, while G2 sets General for itself; both must come
        // back distinct.
        cell("G1").setValue(Variant(1.5));
        cell("G2").setValue(Variant(2.5));
        cell("G2").setNumberFormat(QStringLiteral("General"));

        cell("C1").setValue(Variant("Verbunden"));
        sheet->Range(QStringLiteral("C1:D2")).Merge();
        sheet->Columns(QStringLiteral("C")).setColumnWidth(20);
        sheet->Columns(QStringLiteral("D")).setHidden(true);
        // E:F get outline level 2 while the other columns keep level 1.
        sheet->Columns(QStringLiteral("E:F")).setOutlineLevel(2);
        sheet->Rows(3).setRowHeight(30);
        sheet->Rows(20).setHidden(true);
        for (int row = 40; row <= 42; ++row)
            sheet->Cells(row, 1).setValue(Variant(row));
        sheet->Rows(QStringLiteral("40:42")).setOutlineLevel(2);
        // Showing only level 1 hides the level-2 rows 40:42 and column F, which the reload checks.
        sheet->Outline().ShowLevels(1, 1);

        PageSetup& setup = sheet->PageSetup();
        setup.setPrintTitleRows(QStringLiteral("$1:$2"));
        setup.setPrintTitleColumns(QStringLiteral("$A:$A"));
        setup.setOrientation(xlLandscape);
        // Margins are set in points; 36 is half an inch and 72 one inch.
        setup.setLeftMargin(36);
        setup.setTopMargin(72);
        setup.setHeaderMargin(18);
        // A single ampersand in header text must come back unchanged, though the file uses
        // ampersands for section codes.
        setup.setLeftHeader(QStringLiteral("Tarvel & Co"));
        setup.setCenterHeader(QStringLiteral("Journal"));
        setup.setRightFooter(QStringLiteral("Seite &P von &N"));
        // Breaks above rows 15 and 30 read back as the row list {15, 30}.
        sheet->HPageBreaks().Add(cell("A15"));
        sheet->HPageBreaks().Add(cell("A30"));

        // The second sheet holds the chart's data: years as texts in B1:C1, the labels Q1 to Q4 in
        // A2:A5 and numbers in B2:C5.
        const auto second = book->Sheets().Add({}, sheet);
        second->setName(QStringLiteral("Zweites Blatt"));
        const QString years[] = {QStringLiteral("2023"), QStringLiteral("2024")};
        second->Range(QStringLiteral("B1")).setValue(Variant(years[0]));
        second->Range(QStringLiteral("C1")).setValue(Variant(years[1]));
        for (int row = 2; row <= 5; ++row) {
            second->Cells(row, 1).setValue(Variant(QStringLiteral("Q%1").arg(row - 1)));
            second->Cells(row, 2).setValue(Variant(row * 100.0));
            second->Cells(row, 3).setValue(Variant(row * 120.0));
        }
        // The chart sits at left 0 and top 100, 360 wide and 216 high.
        const auto chart = second->ChartObjects().Add(0, 100, 360, 216);
        chart->Chart().SetSourceData(second->Range(QStringLiteral("A1:C5")));
        chart->Chart().setChartType(xlLine);
        chart->Chart().setHasTitle(true);
        chart->Chart().ChartTitle().setText(QStringLiteral("Saldoentwicklung"));

        // This link has an empty address and points to a cell of the other sheet, with a screen
        // tip.
        sheet->Hyperlinks().Add(cell("A2"), QString(), QStringLiteral("'Zweites Blatt'!A1"), QStringLiteral("Tipp"));
        book->Names().Add(QStringLiteral("Saldo12"), Variant("=Daten!$A$2"));
        book->CustomDocumentProperties().Add(QStringLiteral("TLX5"), false, 4, Variant("Active"));
        book->CustomDocumentProperties().Add(QStringLiteral("Zahl"), false, 1, Variant(42));
        // The second sheet is made active so that the reload can check which sheet is active.
        second->Activate();
    }
};

// A cell's value as it reads back: the file keeps numbers without the Currency type.
Variant asStored(const Variant& v)
{
    // A Currency value reads back as a Double of the same amount; every other kind is compared as
    // it is.
    return v.kind() == Variant::Kind::Currency ? Variant(value::CDbl(v)) : v;
}

} // namespace

TEST_F(XlsxRoundTrip, EveryFeatureSurvivesSaveAndLoad)
{
    buildSample();
    const QString path = file("Bericht.xlsx");
    book->SaveAs(path);
    const auto loaded = reload(path);

    ASSERT_EQ(loaded->Sheets().Count(), 2);
    const auto data = loaded->Sheets().Item(Variant("Daten"));
    const auto second = loaded->Sheets().Item(Variant("Zweites Blatt"));
    EXPECT_EQ(loaded->ActiveSheet(), second);

    // Every stored cell: value with its type, formula and format.
    int compared = 0;
    // forEachCell visits only stored cells, and each one is compared against the original sheet
    // still held by the fixture.
    sheet->forEachCell(Area {1, 1, MaxRows, MaxColumns}, [&](int row, const Cell& original) {
        const int column = original.column;
        const std::string where = (ColumnLetters(column) + QString::number(row)).toStdString();
        EXPECT_EQ(data->cellValue(row, column), asStored(sheet->cellValue(row, column))) << where;
        EXPECT_EQ(data->cellFormula(row, column), sheet->cellFormula(row, column)) << where;
        EXPECT_EQ(data->cellFormat(row, column), sheet->cellFormat(row, column)) << where;
        ++compared;
    });
    EXPECT_EQ(compared, 21);
    EXPECT_EQ(data->cellValue(3, 1).kind(), Variant::Kind::Date);
    EXPECT_EQ(data->cellValue(9, 1), Variant::errorValue(2007));

    // Rows and columns.
    EXPECT_EQ(data->mergedAreas(), (std::vector<Area> {Area {1, 3, 2, 4}}));
    // The width must come back within one seventh of a character of 20.
    EXPECT_NEAR(data->columnWidth(3), 20, 1.0 / 7);
    // Column B was never sized, so it must read back at the standard width.
    EXPECT_NEAR(data->columnWidth(2), sheet->StandardWidth(), 0.01);
    EXPECT_TRUE(data->columnHidden(4));
    EXPECT_DOUBLE_EQ(data->rowHeight(3), 30);
    EXPECT_TRUE(data->rowHidden(20));
    for (int row = 40; row <= 42; ++row) {
        EXPECT_EQ(data->rowOutlineLevel(row), 2) << row;
        EXPECT_TRUE(data->rowHidden(row)) << row;
    }
    EXPECT_FALSE(data->rowHidden(43));
    EXPECT_EQ(data->columnOutlineLevel(5), 2);
    EXPECT_EQ(data->columnOutlineLevel(6), 2);
    EXPECT_TRUE(data->columnHidden(6));
    // Column G is only formatted; it keeps the base outline level 1.
    EXPECT_EQ(data->columnOutlineLevel(7), 1);

    // Page setup.
    const PageSetup& setup = data->PageSetup();
    EXPECT_EQ(setup.PrintTitleRows(), QStringLiteral("$1:$2"));
    EXPECT_EQ(setup.PrintTitleColumns(), QStringLiteral("$A:$A"));
    EXPECT_EQ(setup.Orientation(), xlLandscape);
    EXPECT_NEAR(setup.LeftMargin(), 36, 1e-9);
    EXPECT_NEAR(setup.TopMargin(), 72, 1e-9);
    EXPECT_NEAR(setup.HeaderMargin(), 18, 1e-9);
    // The right margin was never set, so its default must survive the save.
    EXPECT_NEAR(setup.RightMargin(), sheet->PageSetup().RightMargin(), 1e-9);
    EXPECT_EQ(setup.LeftHeader(), QStringLiteral("Tarvel & Co"));
    EXPECT_EQ(setup.CenterHeader(), QStringLiteral("Journal"));
    EXPECT_EQ(setup.RightHeader(), QString());
    EXPECT_EQ(setup.RightFooter(), QStringLiteral("Seite &P von &N"));
    // Breaks come back as the rows they stand above, in order.
    EXPECT_EQ(data->HPageBreaks().rows(), (std::vector<int> {15, 30}));

    // Links, names, properties.
    ASSERT_EQ(data->Hyperlinks().Count(), 1);
    const Hyperlink& link = data->Hyperlinks().Item(1);
    EXPECT_EQ(std::pair(link.row, link.column), std::pair(2, 1));
    EXPECT_EQ(link.Address, QString());
    EXPECT_EQ(link.SubAddress, QStringLiteral("'Zweites Blatt'!A1"));
    EXPECT_EQ(link.ScreenTip, QStringLiteral("Tipp"));
    EXPECT_EQ(loaded->Names().Item(Variant("Saldo12"))->RefersTo(), QStringLiteral("=Daten!$A$2"));
    EXPECT_EQ(loaded->CustomDocumentProperties().Item(Variant("TLX5"))->Value(), Variant("Active"));
    EXPECT_EQ(loaded->CustomDocumentProperties().Item(Variant("Zahl"))->Value(), Variant(42));
    EXPECT_EQ(second->cellValue(5, 3), Variant(600.0));
}

TEST_F(XlsxRoundTrip, AnotherReaderSeesValuesCachedResultsOutlineAndPrintTitles)
{
    buildSample();
    const QString path = file("Fremdleser.xlsx");
    book->SaveAs(path);
    expectScriptPasses("check_xlsx.py", {path});
}

TEST_F(XlsxRoundTrip, APinnedClockPinsTheSavedFile)
{
    // The clock is global, and Restore's destructor unpins it even when an ASSERT leaves the test
    // early.
    platform::FakeClock clock(value::Date::fromYmdHms(2021, 3, 4, 5, 6, 8));
    platform::setClock(&clock);
    struct Restore {
        ~Restore() { platform::setClock(nullptr); }
    } restore;
    buildSample();
    const QString first = file("Erste.xlsx");
    const QString second = file("Zweite.xlsx");
    book->SaveAs(first);
    book->SaveAs(second);
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The two files must be byte for byte the same, so no part of a save, zip entry times
    // included, may depend on the real time.
    EXPECT_TRUE(a.readAll() == b.readAll()) << "two saves at the same clock time differ";

    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(first).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    zip_stat_t stat;
    zip_stat_init(&stat);
    ASSERT_EQ(zip_stat(archive, "docProps/core.xml", 0, &stat), 0);
    // fromSecsSinceEpoch gives local time; the entry time must match the pinned local clock time.
    QDateTime entryTime = QDateTime::fromSecsSinceEpoch(stat.mtime);
    EXPECT_EQ(entryTime.date(), QDate(2021, 3, 4));
    EXPECT_EQ(entryTime.time(), QTime(5, 6, 8));
    // The buffer is sized from the entry's stat, and the read must fill it exactly.
    QByteArray core(qsizetype(stat.size), '\0');
    zip_file_t* entry = zip_fopen(archive, "docProps/core.xml", 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(zip_fread(entry, core.data(), stat.size), zip_int64_t(stat.size));
    zip_fclose(entry);
    zip_close(archive);
    // The core properties keep the time in UTC in ISO form, so the pinned local time is converted
    // before it is searched for.
    const QString created = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)).toUTC().toString(Qt::ISODate);
    EXPECT_TRUE(core.contains(created.toUtf8())) << core.toStdString();
}

TEST_F(XlsxRoundTrip, LargeSheetIsSavedAndLoadedBack)
{
    constexpr int Rows = 300000;
    for (int row = 1; row <= Rows; ++row) {
        sheet->setCellConstant(row, 1, Variant(row));
        sheet->setCellConstant(row, 2, Variant(QStringLiteral("Buchung %1").arg(row)));
    }
    // The sum of 1 to 300000 is 300000 * 300001 / 2 = 45000150000, the value expected back from
    // C1.
    sheet->setCellFormula(1, 3, QStringLiteral("=SUM(A:A)"));
    const QString path = file("Gross.xlsx");
    book->SaveAs(path);
    const auto loaded = reload(path);
    const auto data = loaded->ActiveSheet();
    // Row count must equal 300000: the load adds no rows and drops none.
    EXPECT_EQ(data->store().rowCount(), Rows);
    EXPECT_EQ(data->cellValue(Rows, 2), Variant(QStringLiteral("Buchung %1").arg(Rows)));
    EXPECT_EQ(data->cellValue(150000, 1), Variant(150000.0));
    EXPECT_EQ(data->cellValue(1, 3), Variant(double(Rows) * (Rows + 1) / 2));
}

TEST_F(XlsxRoundTrip, FailedSaveLeavesTheExistingFileAndNoLeftovers)
{
    cell("A1").setValue(Variant("erste Fassung"));
    const QString path = file("Bestand.xlsx");
    book->SaveAs(path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();

    // The file format keeps link addresses up to 2079 characters; the save fails after it began.
    cell("A1").setValue(Variant("zweite Fassung"));
    // The address has 19 + 2100 = 2119 characters, more than the 2079 the file keeps.
    sheet->Hyperlinks().Add(cell("B1"), QStringLiteral("https://example.ch/") + QString(2100, u'x'));
    EXPECT_EQ(errorOf([&] { book->SaveAs(path); }), value::err::ApplicationDefined);
    // A password to open cannot be written: refused rather than written without one.
    sheet->Hyperlinks().Add(cell("B1"), QStringLiteral("https://example.ch/"));
    EXPECT_EQ(
        errorOf([&] { book->SaveAs(path, Variant::missing(), Variant("geheim")); }), value::err::ApplicationDefined);

    // After both failures the earlier file must be unchanged, and the folder, hidden files
    // included, must hold nothing else.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("Bestand.xlsx")});
    // A missing folder fails with the same error code as the other failures.
    EXPECT_EQ(errorOf([&] { book->SaveAs(file("fehlt/Bericht.xlsx")); }), value::err::ApplicationDefined);
}

TEST_F(XlsxRoundTrip, PropertiesUpToTheLastColumnAreSaved)
{
    // Whole rows formatted, or the last column sized, give every column its properties.
    sheet->Range(QStringLiteral("XFD1")).setColumnWidth(4);
    sheet->Range(QStringLiteral("B1")).setColumnWidth(20);
    const QString path = file("Breit.xlsx");
    book->SaveAs(path);
    const auto data = reload(path)->ActiveSheet();
    EXPECT_EQ(data->Range(QStringLiteral("XFD1")).ColumnWidth(), Variant(4.0));
    EXPECT_EQ(data->Range(QStringLiteral("B1")).ColumnWidth(), Variant(20.0));
}

namespace {

// The text of one part of a saved file.
QByteArray partOf(const QString& path, const char* part)
{
    // The result is empty when the archive or the part cannot be opened. The part is read in 64
    // KiB pieces, and zip_discard closes the archive without writing.
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return {};
    QByteArray text;
    if (zip_file_t* entry = zip_fopen(archive, part, 0)) {
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0)
            text.append(buffer, qsizetype(n));
        zip_fclose(entry);
    }
    zip_discard(archive);
    return text;
}

// The offset 16 is the length of `<dimension ref="`; the text runs to the next quote. The result
// is empty when no dimension element exists.
QString dimensionOf(const QString& path, const char* part)
{
    const QByteArray xml = partOf(path, part);
    const auto start = xml.indexOf("<dimension ref=\"");
    if (start < 0)
        return {};
    const auto from = start + 16;
    return QString::fromLatin1(xml.mid(from, xml.indexOf('"', from) - from));
}

// Every cell of every sheet as text: address, value, formula and the look of its format.
QStringList cellDump(const Workbook& workbook)
{
    // Each row gives one line of its height, hidden state and outline level, then one line per
    // cell. Error values are written as their codes, and each cell's look comes from the
    // workbook's format table by the cell's format index.
    QStringList lines;
    for (const auto& sheet : workbook.Sheets()) {
        const CellStore& store = sheet->store();
        for (int r = 1; r <= store.rowCount(); ++r) {
            const Row* row = store.row(r);
            lines << QStringLiteral("%1!row %2 height %3 hidden %4 level %5")
                         .arg(sheet->Name())
                         .arg(r)
                         .arg(row->properties.height)
                         .arg(row->properties.hidden)
                         .arg(row->properties.outlineLevel);
            for (const Cell& cell : row->cells) {
                const CellFormat& look = workbook.formats().at(int(cell.format));
                const Variant v = sheet->cellValue(r, cell.column);
                lines << QStringLiteral("%1!%2%3 %4 %5 [%6] %7 %8 %9")
                             .arg(sheet->Name(), ColumnLetters(cell.column))
                             .arg(r)
                             .arg(v.typeName(), value::CStr(v.isError() ? Variant(v.errorCode()) : v))
                             .arg(sheet->cellFormula(r, cell.column), look.numberFormat)
                             .arg(look.font.bold)
                             .arg(look.interiorColor);
            }
        }
    }
    return lines;
}

} // namespace

// The same workbook is saved through both cell paths; our reader must dump both files alike, and
// then the script compares them with the library's file first.
void XlsxRoundTrip::expectStreamedReadsAsLibrary()
{
    const QString streamed = file("Neu.xlsx");
    const QString library = file("Alt.xlsx");
    XlsxWriter::save(*book, streamed);
    XlsxWriter::save(*book, library, XlsxWriter::Cells::ThroughLibrary);

    EXPECT_EQ(cellDump(*reload(streamed)), cellDump(*reload(library)));
    expectScriptPasses("compare_xlsx.py", {library, streamed});
}

// The cells streamed by our own packaging against libxlsxwriter writing them: both files read alike,
// in our reader and in openpyxl.
TEST_F(XlsxRoundTrip, StreamedCellsReadAsLibxlsxwriterWritesThem)
{
    buildSample();
    // A link whose address holds an ampersand, a formatted whole row, text with a leading space, a
    // formula comparing with text and a row set to the standard height each test how cells are
    // written.
    cell("D10").setValue(Variant(77.0));
    sheet->Hyperlinks().Add(cell("D10"), QStringLiteral("https://example.org/a?b=1&c=2"));
    sheet->Rows(50).Interior().setColor(65535);
    cell("E50").setValue(Variant(" Leerzeichen vorne"));
    cell("F50").setFormula(Variant("=E50=\"x\""));
    cell("E51").Interior().setColor(255);
    sheet->Rows(60).setRowHeight(15); // the standard height, set on its own
    cell("A60").setValue(Variant(60.0));
    expectStreamedReadsAsLibrary();
}

// Enough rows for the sheet part (about 900 KB) to be deflated in several chunks.
TEST_F(XlsxRoundTrip, AStreamedSheetOfManyChunksReadsAsLibxlsxwritersDoes)
{
    // Each row has a number, a text needing escapes for <, & and >, and a formula.
    for (int row = 1; row <= 6000; ++row) {
        sheet->setCellConstant(row, 1, Variant(row * 1.25));
        sheet->setCellConstant(row, 2, Variant(QStringLiteral("Zeile %1 <&>").arg(row)));
        sheet->setCellFormula(row, 3, QStringLiteral("=A%1*2").arg(row));
    }
    expectStreamedReadsAsLibrary();
}

// A sheet declares the range its cells take, not the columns its format reaches.
TEST_F(XlsxRoundTrip, DimensionIsTheUsedRange)
{
    // Every column gets a font, yet the dimension covers only the cells; row 9's height alone does
    // not widen it either.
    sheet->Columns(QStringLiteral("A:XFD")).Font().setName(QStringLiteral("Arial"));
    cell("C3").setValue(Variant("oben links"));
    cell("E7").setValue(Variant(5.0));
    sheet->Rows(9).setRowHeight(30);
    const auto empty = book->Sheets().Add({}, sheet);
    const QString path = file("Bereich.xlsx");
    book->SaveAs(path);
    EXPECT_EQ(dimensionOf(path, "xl/worksheets/sheet1.xml"), QStringLiteral("C3:E7"));
    // A sheet without cells declares A1.
    EXPECT_EQ(dimensionOf(path, "xl/worksheets/sheet2.xml"), QStringLiteral("A1"));
    EXPECT_EQ(sheet->UsedRange().Address(false, false), QStringLiteral("C3:E7"));
}

// Texts come back as they were, whatever characters they hold, in our reader and, where it can hold
// them, in openpyxl. Each text is kept once in the shared-string table, however many cells and
// sheets use it.
TEST_F(XlsxRoundTrip, EveryCharacterOfATextIsKept)
{
    struct Text {
        QString text;
        bool otherReader; // openpyxl keeps no control characters and no lone surrogates
    };
    const Text texts[] = {
        {QStringLiteral("vor") + QChar(0) + QStringLiteral("nach NUL"), false},
        {QStringLiteral("Steuer") + QChar(1) + QChar(0x1F) + QStringLiteral("zeichen"), false},
        {QStringLiteral("_x0041_ bleibt so"), true},
        {QStringLiteral("Zeile\r\nZeile\tTab"), false},
        {QStringLiteral("  Rand  "), true},
        {QStringLiteral(" vorne"), true},
        {QStringLiteral("hinten\n"), true},
        {QStringLiteral("a & b < c > d \"e\" 'f' ]]>"), true},
        {QStringLiteral("Ümlaut € ") + QString::fromUcs4(U"\U0001F600") + QString::fromUcs4(U"\U00020BB7"), true},
        {QString(QChar(0xD800)) + QStringLiteral("einzeln"), false},
        {QString(), true},
        {QStringLiteral("1020"), true},
    };
    const auto second = book->Sheets().Add({}, sheet);
    sheet->setName(QStringLiteral("Eins"));
    second->setName(QStringLiteral("Zwei"));
    QJsonObject expected;
    int row = 1;
    for (const Text& text : texts) {
        // The empty text as an apostrophe alone enters it, which is not kept: it comes back empty.
        const bool prefix = text.text.isEmpty();
        // The last argument marks the text as entered with an apostrophe prefix, which is only
        // true for the empty text.
        sheet->setCellConstant(row, 1, Variant(text.text), prefix);
        sheet->setCellConstant(row + 1, 3, Variant(text.text), prefix);
        second->setCellConstant(row, 2, Variant(text.text), prefix);
        if (text.otherReader) {
            expected.insert(QStringLiteral("Eins!A%1").arg(row), text.text);
            expected.insert(QStringLiteral("Eins!C%1").arg(row + 1), text.text);
            expected.insert(QStringLiteral("Zwei!B%1").arg(row), text.text);
        }
        ++row;
    }
    const QString path = file("Zeichen.xlsx");
    book->SaveAs(path);

    const auto loaded = reload(path);
    row = 1;
    for (const Text& text : texts) {
        const Variant expected = text.text.isEmpty() ? Variant() : Variant(text.text);
        EXPECT_EQ(loaded->Sheets().Item(Variant("Eins"))->cellValue(row, 1), expected);
        EXPECT_EQ(loaded->Sheets().Item(Variant("Eins"))->cellValue(row + 1, 3), expected);
        EXPECT_EQ(loaded->Sheets().Item(Variant("Zwei"))->cellValue(row, 2), expected);
        ++row;
    }
    const QByteArray table = partOf(path, "xl/sharedStrings.xml");
    // Each of the 12 texts is written to 3 cells, giving count 36, but is kept once, giving
    // uniqueCount 12.
    EXPECT_TRUE(table.contains(QStringLiteral("count=\"%1\" uniqueCount=\"%2\"")
                                   .arg(3 * std::size(texts))
                                   .arg(std::size(texts))
                                   .toLatin1()))
        << table.left(200).toStdString();

    // Only the cells openpyxl can hold go into the JSON that the script checks.
    QFile cells(file("Zeichen.json"));
    ASSERT_TRUE(cells.open(QIODevice::WriteOnly));
    cells.write(QJsonDocument(expected).toJson());
    cells.close();
    expectScriptPasses("check_texts.py", {path, cells.fileName()});
}
