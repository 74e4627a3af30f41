/*
 * Tests of the spreadsheet model's application object, run on a fixture that supplies the
 * application, a first workbook and sheet, a cell helper and errorOf, which returns the error code
 * a call raised. The tests cover how workbooks are added, looked up, activated, closed and saved,
 * and how state changes can be delayed by a lag. Each event test subscribes a handler and keeps it
 * in a local for the whole test, so it sees every later call. Saving works only through a writer
 * the test installs, and charts take their data from the current selection.
 */
#include "XlFixture.h"

#include "xl/ChartObjects.h"
#include "xl/CustomDocumentProperties.h"
#include "xl/Sheets.h"

using namespace xl;
using namespace xltest;
using value::Variant;

using Applications = XlFixture;

TEST_F(Applications, NewWorkbooksHaveGermanNamesAndBecomeActive)
{
    // The fixture's first book and sheet carry the German default names, and a fresh book counts
    // as saved.
    EXPECT_EQ(book->Name(), QStringLiteral("Mappe1"));
    EXPECT_EQ(sheet->Name(), QStringLiteral("Tabelle1"));
    EXPECT_TRUE(book->Saved());
    EXPECT_EQ(app->ActiveCell().Address(), QStringLiteral("$A$1"));

    QStringList announced;
    // The handler records each added book's name, and Add numbers the next book "Mappe2".
    auto sub = app->events().NewWorkbook.subscribe([&](const std::shared_ptr<Workbook>& w) { announced << w->Name(); });
    const auto second = app->Workbooks().Add();
    EXPECT_EQ(announced, QStringList {QStringLiteral("Mappe2")});
    EXPECT_EQ(app->ActiveWorkbook(), second);
    // Lookup by name ignores case, so "mappe1" finds "Mappe1"; index 3 with only two books raises
    // SubscriptOutOfRange.
    EXPECT_EQ(app->Workbooks().Item(Variant("mappe1")), book);
    EXPECT_EQ(errorOf([&] { app->Workbooks().Item(Variant(3)); }), value::err::SubscriptOutOfRange);
    book->Activate();
    EXPECT_EQ(app->ActiveSheet(), sheet);
}

TEST_F(Applications, StateChangesCanArriveLate)
{
    // With a lag of 2, reads return the old interactive state twice and the new one on the third
    // read.
    app->setStateLag(2);
    app->setInteractive(false);
    EXPECT_TRUE(app->Interactive());
    EXPECT_TRUE(app->Interactive());
    EXPECT_FALSE(app->Interactive());
    // Set again while on its way: the delay runs on.
    app->setInteractive(true);
    EXPECT_FALSE(app->Interactive());
    app->setInteractive(true);
    EXPECT_FALSE(app->Interactive());
    app->setInteractive(true);
    EXPECT_TRUE(app->Interactive());
    // A negative lag never delivers the change, so Visible stays true over all five reads.
    app->setStateLag(-1);
    app->setVisible(false);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(app->Visible());
    // A lag of 0 applies each change at once.
    app->setStateLag(0);
    app->setCursor(xlWait);
    EXPECT_EQ(app->Cursor(), xlWait);
    app->setWindowState(xlMinimized);
    EXPECT_EQ(app->WindowState(), xlMinimized);
    EXPECT_EQ(errorOf([&] { app->setWindowState(7); }), value::err::ApplicationDefined);

    // The status bar reads false until text is set, and setting false brings that back.
    EXPECT_EQ(app->StatusBar(), Variant(false));
    app->setStatusBar(Variant("2025-Muster AG  [/daten/buch.tdb5f]"));
    EXPECT_EQ(app->StatusBar(), Variant("2025-Muster AG  [/daten/buch.tdb5f]"));
    app->setStatusBar(Variant(false));
    EXPECT_EQ(app->StatusBar(), Variant(false));
}

TEST_F(Applications, ClosingAskesSubscribersAndLeavesTheObjectsInert)
{
    const auto second = app->Workbooks().Add();
    bool cancel = true;
    QStringList closing;
    // The handler's flag decides the outcome: true cancels the close, so the first attempt leaves
    // both books open.
    auto sub = app->events().WorkbookBeforeClose.subscribe([&](const std::shared_ptr<Workbook>& w, bool& c) {
        closing << w->Name();
        c = cancel;
    });
    second->Close();
    EXPECT_EQ(app->Workbooks().Count(), 2);
    cancel = false;
    second->Close();
    // The handler runs on both attempts, whether the close was cancelled or not.
    EXPECT_EQ(closing, (QStringList {QStringLiteral("Mappe2"), QStringLiteral("Mappe2")}));
    EXPECT_EQ(app->Workbooks().Count(), 1);
    EXPECT_EQ(app->ActiveWorkbook(), book);

    // After the last book closes, the application, its Range and the stale sheet each raise a
    // different error.
    book->Close();
    EXPECT_EQ(app->ActiveWorkbook(), nullptr);
    EXPECT_EQ(errorOf([&] { app->ActiveCell(); }), value::err::ObjectVariableNotSet);
    EXPECT_EQ(errorOf([&] { app->Range(QStringLiteral("A1")); }), value::err::ApplicationDefined);
    EXPECT_EQ(errorOf([&] { sheet->Cells(1, 1); }), value::err::ObjectRequired);
}

TEST_F(Applications, SavingGoesThroughTheWriter)
{
    // Without a writer, SaveAs raises ApplicationDefined.
    EXPECT_EQ(errorOf([&] { book->SaveAs(QStringLiteral("/tmp/berichte/Mappe1")); }), value::err::ApplicationDefined);
    SaveRequest seen;
    // The writer sees every request; a name containing "voll" makes it throw PermissionDenied,
    // which SaveAs passes on to the caller.
    app->setWorkbookWriter([&](const Workbook&, const SaveRequest& request) {
        if (request.fileName.contains(QStringLiteral("voll")))
            throw value::Error(value::err::PermissionDenied);
        seen = request;
    });
    cell("A1").setValue(Variant(1));
    EXPECT_FALSE(book->Saved());
    // The backslash becomes a slash and ".xlsx" is added, so "/tmp/berichte\Mappe1" is saved as
    // "/tmp/berichte/Mappe1.xlsx"; Name and Path split that path.
    book->SaveAs(QStringLiteral("/tmp/berichte\\Mappe1"), Variant(xlWorkbookNormal));
    EXPECT_EQ(seen.fileName, QStringLiteral("/tmp/berichte/Mappe1.xlsx"));
    EXPECT_EQ(seen.fileFormat, Variant(xlWorkbookNormal));
    EXPECT_EQ(book->Name(), QStringLiteral("Mappe1.xlsx"));
    EXPECT_EQ(book->Path(), QStringLiteral("/tmp/berichte"));
    EXPECT_TRUE(book->Saved());
    EXPECT_EQ(errorOf([&] { book->SaveAs(QStringLiteral("/voll/x.xlsx")); }), value::err::PermissionDenied);
    // A failed save keeps the previous name.
    EXPECT_EQ(book->Name(), QStringLiteral("Mappe1.xlsx"));
    book->Close(Variant(true));
    EXPECT_EQ(app->Workbooks().Count(), 0);
}

TEST_F(Applications, CustomDocumentPropertiesAndPrinting)
{
    CustomDocumentProperties& properties = book->CustomDocumentProperties();
    // Property names match regardless of case; a missing name or a duplicate Add raises
    // InvalidProcedureCall.
    EXPECT_EQ(errorOf([&] { properties.Item(Variant("TLX5")); }), value::err::InvalidProcedureCall);
    properties.Add(QStringLiteral("TLX5"), false, 4, Variant("Active"));
    EXPECT_EQ(properties.Item(Variant("tlx5"))->Value(), Variant("Active"));
    EXPECT_EQ(errorOf([&] { properties.Add(QStringLiteral("TLX5"), false, 4, Variant("x")); }),
        value::err::InvalidProcedureCall);
    // Index 1 addresses the only property, so deleting it leaves none.
    properties.Item(Variant(1))->Delete();
    EXPECT_EQ(properties.Count(), 0);

    bool cancelPrint = true;
    // The handler's flag cancels printing, so printCount stays 0 while it is set.
    auto sub = book->events().BeforePrint.subscribe([&](bool& cancel) { cancel = cancelPrint; });
    sheet->PrintOut(Variant(true));
    EXPECT_EQ(sheet->printCount(), 0);
    cancelPrint = false;
    sheet->PrintOut(Variant(true));
    EXPECT_EQ(sheet->printCount(), 1);
    EXPECT_TRUE(sheet->lastPrintPreview());
}

TEST_F(Applications, ChartsTakeTheSelectionAsTheirData)
{
    // A leading apostrophe stores the years as text headers; column A holds a date per month and
    // column B the values.
    cell("B2").setValue(Variant("'2025"));
    cell("C2").setValue(Variant("'2024"));
    for (int r = 3; r <= 14; ++r) {
        sheet->Cells(r, 1).setValue(Variant(value::Date::fromYmd(2025, r - 2, 1)));
        sheet->Cells(r, 2).setValue(Variant(r * 100));
    }
    sheet->Range(QStringLiteral("A2:C14")).Select();
    // The chart takes A2:C14: row 2 names the series, column A supplies the categories, and
    // columns B and C form one series each.
    const auto shape = sheet->Shapes().AddChart();
    shape->Select();
    const auto active = app->ActiveChart();
    ASSERT_EQ(active, shape);
    active->setName(QStringLiteral("Saldoentwicklung"));
    active->setTop(cell("A2").Top());
    active->Chart().setChartType(xlLine);
    active->Chart().setHasTitle(true);
    active->Chart().ChartTitle().setText(QStringLiteral("Saldoentwicklung: Kasse"));
    EXPECT_EQ(sheet->ChartObjects().Item(Variant("saldoentwicklung")), shape);
    // A2's top is 15.0, which makes row 1 15 points high.
    EXPECT_DOUBLE_EQ(shape->Top(), 15.0);

    const auto series = shape->Chart().series();
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].name, Area::cell(2, 2));
    EXPECT_EQ(series[1].values, (Area {3, 3, 14, 3}));
    EXPECT_EQ(series[0].categories, (Area {3, 1, 14, 1}));
    // Selecting a cell releases the chart, so no chart is active.
    cell("A1").Select();
    EXPECT_EQ(app->ActiveChart(), nullptr);
    Chart empty(*shape);
    EXPECT_EQ(errorOf([&] { empty.ChartTitle(); }), value::err::ApplicationDefined);
}
