/*
 * Tests ReportSheetNew, which makes the worksheet a report writes into. It cleans and cuts the
 * requested name and numbers duplicates. It either formats a blank sheet (Tahoma 8, print titles,
 * one page wide) or copies a template. It fills page texts and pictures from the print settings,
 * widens portrait templates when landscape is set, and leaves the application frozen for the
 * caller. ReportSheets adds the workbook file support and a column width reader. The later tests
 * cover the failure paths: an over-long header setting, no open workbook, an unreadable template
 * and no suite interface.
 */
#include "foundation/ReportSheet.h"

#include "core/Handler.h"
#include "foundation/SuiteFixture.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"

#include <QFile>

using namespace foundation;
using sheetstest::SuiteFixture;
using value::Variant;

namespace {

struct ReportSheets : SuiteFixture {
    // Installs the workbook file support into the fixture's application before any test body runs,
    // so the template tests can load their template files.
    ReportSheets() { xl::installFileSupport(*app); }

    double width(const std::shared_ptr<xl::Worksheet>& sheet, int column) const
    {
        // Reads the width of a 1-based column as a double.
        return value::CDbl(sheet->Columns(column).ColumnWidth());
    }
};

// 42 characters, longer than a sheet name may be, so it is always cut to its first 31.
const QString Forty = "Kontoauszug 1020 Bank Zürcher Kantonalbank";

} // namespace

TEST_F(ReportSheets, NamesAreCleanedCutAndTrimmed)
{
    // Slashes and backslashes become '-', a colon becomes a blank (hence two blanks before
    // "Kasse"), and outer blanks are trimmed. In the last case the 31-character cut ends in five
    // blanks, and trimming removes them.
    const std::pair<QString, QString> cases[] = {
        {"Konto 1000/2025: Kasse*", "Konto 1000-2025  Kasse"}, {"  [Journal]\\?  ", "Journal -"},
        {Forty, "Kontoauszug 1020 Bank Zürcher K"},
        {"Bilanz per 31.12.2025 nach     Abschluss", "Bilanz per 31.12.2025 nach"}, // blanks after the cut
    };
    for (const auto& [requested, expected] : cases)
        EXPECT_EQ(ReportSheetNew(requested, "")->Name(), expected) << requested.toStdString();
}

TEST_F(ReportSheets, ElevenEqualNamesGetNumberedThenTheDefault)
{
    // The first sheet keeps the 31-character cut. The next nine are cut to 26 characters and get "
    // (n)", which gives 30. The eleventh duplicate gets no number and falls back to the default
    // sheet name.
    QStringList names;
    for (int i = 0; i < 11; ++i)
        names << ReportSheetNew(Forty, "")->Name();
    QStringList expected {"Kontoauszug 1020 Bank Zürcher K"};
    for (int n = 1; n <= 9; ++n)
        expected << QString("Kontoauszug 1020 Bank Zürc (%1)").arg(n);
    expected << "Tabelle12";
    EXPECT_EQ(names, expected);
}

TEST_F(ReportSheets, BlankSheetIsTahomaEightAndReturnedFrozen)
{
    // A blank sheet takes the requested print title rows and no title columns. It is scaled by
    // FitToPagesWide 1 with zoom and the tall limit off. The application comes back with
    // interaction and screen updating switched off, and no message box is shown.
    auto sheet = ReportSheetNew("Liste", "", "$1:$4");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Parent(), book);
    EXPECT_EQ(app->ActiveSheet(), sheet);
    EXPECT_EQ(sheet->Range("K20").Font().Name(), Variant("Tahoma"));
    EXPECT_EQ(value::CDbl(sheet->Range("K20").Font().Size()), 8.0);
    EXPECT_EQ(sheet->PageSetup().PrintTitleRows(), "$1:$4");
    EXPECT_EQ(sheet->PageSetup().PrintTitleColumns(), "");
    // One page wide, as many tall as it needs.
    EXPECT_EQ(sheet->PageSetup().Zoom(), Variant(false));
    EXPECT_EQ(sheet->PageSetup().FitToPagesWide(), Variant(1));
    EXPECT_EQ(sheet->PageSetup().FitToPagesTall(), Variant(false));
    EXPECT_FALSE(sheet->Rows(1).Hidden().boolValue());
    EXPECT_FALSE(app->Interactive());
    EXPECT_FALSE(app->ScreenUpdating());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ReportSheets, TemplateKeepsItsPrintTitlesAndGetsThePageTexts)
{
    printSettings().set("LeftHeader", "Muster AG");
    printSettings().set("CenterFooter", "Seite &P");
    // With a template, the template's own print title rows ($1:$3) win over the requested $1:$5,
    // while the requested title columns are applied. The fifth argument is true; in the landscape
    // test, true keeps a template portrait.
    auto sheet = ReportSheetNew("Journal", "TFJournal", "$1:$5", "$A:$B", true);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Name(), "Journal");
    EXPECT_EQ(value::CStr(sheet->Range("C3").Value()), "Buchung"); // from the template
    EXPECT_EQ(sheet->PageSetup().PrintTitleRows(), "$1:$3");
    EXPECT_EQ(sheet->PageSetup().PrintTitleColumns(), "$A:$B");
    EXPECT_EQ(sheet->PageSetup().LeftHeader(), "Muster AG");
    EXPECT_EQ(sheet->PageSetup().CenterFooter(), "Seite &P");
    EXPECT_EQ(sheet->PageSetup().RightFooter(), printSettings().RightFooter());
}

// A header text in the settings file too long for a workbook is left out of every report; the trace
// and the status bar tell it once, and again when the setting holds another such text.
TEST_F(ReportSheets, AHeaderTooLongForAWorkbookIsLeftOutAndToldOnce)
{
    // The reported length counts the whole header code. 313 is 11 for "&LMuster AG", plus 2 for
    // "&C", plus the 300 characters.
    const QString told = "Die Einstellung PrintSettings\\CenterHeader ist zu lang: die Kopfzeile hätte %1 Zeichen, "
                         "eine Arbeitsmappe fasst höchstens 255. Sie wird in den Berichten weggelassen.";
    const auto toldLines = [&] {
        QStringList lines;
        for (const QStringList& line : traces())
            if (line.value(1) == "ReportSheetNew")
                lines << line.join(" | ");
        return lines;
    };
    settingsStorage->write("PrintSettings", "LeftHeader", "Muster AG");
    settingsStorage->write("PrintSettings", "CenterHeader", QString(300, u'x'));
    for (int i = 0; i < 3; ++i) {
        auto sheet = ReportSheetNew("Liste", "");
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->PageSetup().CenterHeader(), "");
        EXPECT_EQ(sheet->PageSetup().LeftHeader(), "Muster AG");
        // With no footer setting, the left footer defaults to page P of N.
        EXPECT_EQ(sheet->PageSetup().LeftFooter(), "Seite &P von &N");
    }
    // Three sheets were made, yet the trace line and the status bar text appear only once.
    EXPECT_EQ(toldLines(), QStringList {"Handler | ReportSheetNew | " + told.arg(313)});
    EXPECT_EQ(app->StatusBar(), Variant(told.arg(313)));

    // The longest text that fits ("&LMuster AG" and "&C" with it make 255 characters), then one more.
    settingsStorage->write("PrintSettings", "CenterHeader", QString(242, u'y'));
    EXPECT_EQ(ReportSheetNew("Liste", "")->PageSetup().CenterHeader(), QString(242, u'y'));
    settingsStorage->write("PrintSettings", "CenterHeader", QString(243, u'y'));
    // 243 characters give 11 + 2 + 243 = 256. This differs from the last text told, so it is told
    // again. The next call with the same text adds no line.
    EXPECT_EQ(ReportSheetNew("Liste", "")->PageSetup().CenterHeader(), "");
    ReportSheetNew("Liste", "");
    EXPECT_EQ(toldLines(),
        QStringList({"Handler | ReportSheetNew | " + told.arg(313), "Handler | ReportSheetNew | " + told.arg(256)}));
}

TEST_F(ReportSheets, LandscapeWidensPortraitSheetsOnly)
{
    // With landscape on, a portrait template turns landscape and its columns widen by 1.4: E goes
    // from 40 to 56 and column 30 from the standard width to 1.4 times it, while column 31 stays
    // standard. The font in E5 ends at size 10. A true fifth argument keeps the template as it is.
    // A template that is already landscape keeps its 8-point fonts, and with landscape off nothing
    // is widened.
    printSettings().setLandscape(true);
    auto widened = ReportSheetNew("Daten", "TRData");
    EXPECT_EQ(widened->PageSetup().Orientation(), xl::xlLandscape);
    EXPECT_NEAR(width(widened, 5), 56, 0.01); // E: 40 in the template
    EXPECT_NEAR(width(widened, 30), widened->StandardWidth() * 1.4, 0.01);
    EXPECT_NEAR(width(widened, 31), widened->StandardWidth(), 0.01);
    EXPECT_EQ(value::CDbl(widened->Range("E5").Font().Size()), 10.0);

    auto kept = ReportSheetNew("Daten", "TRData", Variant::missing(), Variant::missing(), true);
    EXPECT_EQ(kept->PageSetup().Orientation(), xl::xlPortrait);
    EXPECT_NEAR(width(kept, 5), 40, 0.01);

    auto already = ReportSheetNew("Details", "TFMasterDetail");
    ASSERT_EQ(already->PageSetup().Orientation(), xl::xlLandscape);
    EXPECT_EQ(value::CDbl(already->Range("Z5").Font().Size()), 8.0);

    printSettings().setLandscape(false);
    auto portrait = ReportSheetNew("Daten", "TRData");
    EXPECT_EQ(portrait->PageSetup().Orientation(), xl::xlPortrait);
    EXPECT_NEAR(width(portrait, 5), 40, 0.01);
}

TEST_F(ReportSheets, PicturesAreResolvedBesideTheFinanceDatabase)
{
    // A relative picture name is looked up in the finance database's folder. A picture file that
    // does not exist leaves the picture's filename empty.
    const QString database = openFinanceYear();
    QFile logo(folder.filePath("logo.png"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.close();
    printSettings().set("LeftHeaderPicture", "logo.png");
    printSettings().set("RightFooterPicture", "fehlt.png");
    auto sheet = ReportSheetNew("Liste", "");
    EXPECT_EQ(sheet->PageSetup().LeftHeaderPicture().Filename(), folder.filePath("logo.png"));
    EXPECT_EQ(sheet->PageSetup().RightFooterPicture().Filename(), "");
}

TEST_F(ReportSheets, TemplateIsInsertedIntoANewWorkbookWhenNoneIsOpen)
{
    core::Handler handler;
    core::goHandler = &handler;
    // Once the only workbook is closed, the template goes into a new workbook, which becomes the
    // active one, without any message box.
    book->Close(false);
    ASSERT_EQ(app->Workbooks().Count(), 0);
    auto sheet = ReportSheetNew("Journal", "TFJournal");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(app->Workbooks().Count(), 1);
    EXPECT_EQ(sheet->Parent(), app->ActiveWorkbook());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ReportSheets, MissingTemplateAsksWhetherToWriteIntoABlankSheet)
{
    // An empty loader makes every template unreadable. For each answer, exactly one workbook is
    // added and the same Yes/No/Cancel question is shown once. Only Yes returns a sheet: a blank
    // one named as requested, in Tahoma, with the application still frozen. No and Cancel return
    // null and switch interaction and screen updating back on.
    app->setTemplateLoader({}); // the template file cannot be read
    core::Handler handler;
    core::goHandler = &handler;
    const QString path = suite->Templates()->TemplatePath("TFJournal");
    const QString question = "Nachfolgende Excel Vorlage nicht gefunden!\n" + path
        + "\n\nMöchten sie ersatzweise die Daten ohne Vorlage\nunformatiert in ein leeres Blatt "
          "schreiben?";
    struct Case {
        ui::Answer answer;
        bool sheet;
    };
    for (const Case c :
        {Case {ui::Answer::Yes, true}, Case {ui::Answer::No, false}, Case {ui::Answer::Cancel, false}}) {
        boxes.clear();
        boxes.enqueue(c.answer);
        const int workbooks = app->Workbooks().Count();
        auto sheet = ReportSheetNew("Journal", "TFJournal", "$1:$3");
        EXPECT_EQ(app->Workbooks().Count(), workbooks + 1); // one retry in a new untagged workbook
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].request.text, question);
        EXPECT_EQ(boxes.shown()[0].request.title, "Tarvelo Handler V5");
        EXPECT_EQ(boxes.shown()[0].request.buttons(), ui::style::YesNoCancel);
        EXPECT_EQ(bool(sheet), c.sheet);
        if (sheet) {
            EXPECT_EQ(sheet->Name(), "Journal");
            EXPECT_EQ(sheet->Range("A1").Font().Name(), Variant("Tahoma"));
            EXPECT_FALSE(app->Interactive());
        } else {
            EXPECT_TRUE(app->Interactive());
            EXPECT_TRUE(app->ScreenUpdating());
        }
    }
}

TEST_F(ReportSheets, TemplateLookupNeedsTheSuite)
{
    // Without the suite interface, a template lookup raises ObjectVariableNotSet, while a blank
    // sheet is still made.
    core::goSuiteInterface.reset();
    EXPECT_EQ(value::errorOf([] { ReportSheetNew("Journal", "TFJournal"); }), value::err::ObjectVariableNotSet);
    EXPECT_TRUE(ReportSheetNew("Liste", "")); // no template: the page settings are skipped
}
