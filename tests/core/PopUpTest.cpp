/*
 * Tests the popup menu's right-click protocol against a scripted menu: the standard items and
 * their order, the commands they run, the page-orientation toggle and the deletion of report
 * sheets. The fixture installs a factory that hands PopUpCreate the scripted menu, so each Show
 * answers with the item of the key queued beforehand. Each test also starts with a fresh report
 * registry. Views join it through report(), which adds a named sheet to a workbook. choose()
 * rebuilds the standard items, queues a key and feeds Show's answer into PopUpStandardCommand,
 * whose true keeps the spreadsheet's own menu shut.
 */
#include "core/PopUp.h"

#include "core/Globals.h"
#include "core/ReportView.h"
#include "core/Reports.h"
#include "foundation/SheetsFixture.h"
#include "ui/PopupMenu.h"
#include "xl/PageSetup.h"
#include "xl/Sheets.h"

using namespace core;
using sheetstest::SheetsFixture;
using value::Variant;

namespace {

// A view that only counts its refreshes, so a test can tell whether a command reached Refresh.
class TestView : public core::ReportView {
public:
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
    void Populate() override { }
    void Sheet_BeforeRightClick(const xl::Range&, bool&) override { }
};

struct PopUps : SheetsFixture {
    std::shared_ptr<ui::ScriptedPopupMenu> scripted = std::make_shared<ui::ScriptedPopupMenu>();

    PopUps()
    {
        // Installed before PopUpCreate so that the global menu it creates is the scripted one
        // whose keys the tests queue.
        ui::setPopupMenuFactory([this] { return scripted; });
        PopUpCreate();
        core::goReports = std::make_shared<core::Reports>();
    }
    // The factory captures this fixture, so it is reset to keep later code from reaching a
    // destroyed menu.
    ~PopUps() override { ui::setPopupMenuFactory({}); }

    // A registered view whose sheet of that name is added to the workbook.
    std::shared_ptr<TestView> report(const std::shared_ptr<xl::Workbook>& workbook, const QString& name)
    {
        auto view = std::make_shared<TestView>();
        auto sheet = workbook->Sheets().Add();
        sheet->setName(name);
        view->setSheet(sheet);
        core::goReports->Add(view);
        return view;
    }

    // The chosen key run through the right-click protocol: the standard items, Show, the command.
    bool choose(TestView& view, const QString& key)
    {
        PopUpClear();
        PopUpAddStandardItems(true, false);
        scripted->enqueueKey(key);
        // Show's answer goes to the command unchanged, as a right-click handler would pass it.
        return PopUpStandardCommand(view, core::goPopupMenu->Show(-1, -1));
    }

    // Sheet names in workbook order, for comparing what a deletion left behind.
    static QStringList names(const xl::Workbook& workbook)
    {
        QStringList out;
        for (const auto& sheet : workbook.Sheets())
            out << sheet->Name();
        return out;
    }
};

} // namespace

TEST_F(PopUps, StandardItemsInTheirOrder)
{
    EXPECT_EQ(core::goPopupMenu->FontName(), "Tahoma");
    EXPECT_EQ(core::goPopupMenu->Style(), 6);
    // With false first, Refresh and the orientation item come disabled, as the table below
    // expects.
    PopUpAddStandardItems(false, true);
    struct Item {
        QString caption, key;
        int icon;
        bool enabled;
    };
    const Item expected[] = {
        {"Refresh", "Refresh", 6421, false},
        {"-", "", 0, true},
        {"Blatt schliessen...", "DelPage", 6404, true},
        {"Alle Blätter schliessen...", "DelPages", 6403, true},
        {"Seitenausrichtung ändern", "PageOrientation", 6905, false},
        {"-", "", 0, true},
        {"Excel...", "Excel", 6802, true},
    };
    const QList<ui::PopupItem>& items = core::goPopupMenu->items();
    ASSERT_EQ(items.size(), std::size(expected));
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].caption, expected[i].caption) << i;
        EXPECT_EQ(items[i].key, expected[i].key) << i;
        EXPECT_EQ(items[i].icon, expected[i].icon) << i;
        EXPECT_EQ(items[i].enabled, expected[i].enabled) << i;
        EXPECT_TRUE(items[i].parentKey.isEmpty()) << i;
        EXPECT_FALSE(items[i].checked) << i;
    }

    // After a view's own items a separator comes first.
    PopUpClear();
    core::goPopupMenu->AddItem("Buchung bearbeiten...", "Edit", {}, 6608, true, false);
    PopUpAddStandardItems(true, false);
    // Nine items: the view's own item, the separator and the seven standard ones, with Refresh at
    // index 2 and the orientation item at index 6.
    ASSERT_EQ(core::goPopupMenu->Count(), 9);
    EXPECT_EQ(core::goPopupMenu->items()[1].caption, "-");
    EXPECT_TRUE(core::goPopupMenu->items()[2].enabled);
    EXPECT_TRUE(core::goPopupMenu->items()[6].enabled);

    PopUpRelease();
    // Once released, the global menu is gone and even clearing it raises ObjectVariableNotSet.
    EXPECT_EQ(value::errorOf([] { PopUpClear(); }), value::err::ObjectVariableNotSet);
}

TEST_F(PopUps, StandardCommandsAndTheirCancel)
{
    auto view = report(book, "Journal");
    // An empty key chooses nothing; true still keeps the spreadsheet's menu shut.
    EXPECT_TRUE(choose(*view, "")); // nothing chosen
    EXPECT_TRUE(choose(*view, "Refresh"));
    EXPECT_EQ(view->refreshes, 1);
    // Only Excel returns false, letting the spreadsheet's own menu open.
    EXPECT_FALSE(choose(*view, "Excel"));
    // An index of -1, no item chosen, is taken as a cancel.
    EXPECT_TRUE(PopUpStandardCommand(*view, -1));
    core::goPopupMenu->AddItem("Eigener", "Own");
    EXPECT_TRUE(PopUpStandardCommand(*view, core::goPopupMenu->Count())); // a key it does not know
    EXPECT_EQ(view->refreshes, 1);
    // Neither the cancel nor the unknown key showed a box.
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The orientation command switches the view's sheet and tells the new orientation in a box.
    EXPECT_TRUE(choose(*view, "PageOrientation"));
    EXPECT_EQ(view->Sheet()->PageSetup().Orientation(), xl::xlLandscape);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text, "Querformat");
    EXPECT_EQ(boxes.shown()[0].request.title, "Seitenausrichtung");

    // Closing the page deletes the view's sheet and drops the view from the registry.
    EXPECT_TRUE(choose(*view, "DelPage"));
    EXPECT_EQ(names(*book), QStringList({"Tabelle1"}));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);
}

TEST_F(PopUps, OrientationToggleTwiceRestoresWidthsAndFonts)
{
    auto sheet = this->sheet();
    sheet->Cells().Font().setSize(8);
    sheet->Columns(3).setColumnWidth(20);
    PageOrientationToggle(sheet);
    EXPECT_EQ(sheet->PageSetup().Orientation(), xl::xlLandscape);
    // The width of 20 is widened by the factor 1.4 to 28.
    EXPECT_NEAR(value::CDbl(sheet->Columns(3).ColumnWidth()), 28, 0.01);
    // Fonts below 10 points are raised to 10. H40 is a cell no test wrote to.
    EXPECT_EQ(value::CDbl(sheet->Range("H40").Font().Size()), 10);
    PageOrientationToggle(sheet);
    EXPECT_EQ(sheet->PageSetup().Orientation(), xl::xlPortrait);
    EXPECT_NEAR(value::CDbl(sheet->Columns(3).ColumnWidth()), 20, 0.01);
    EXPECT_NEAR(value::CDbl(sheet->Columns(31).ColumnWidth()), sheet->StandardWidth(), 0.01); // beyond 30
    EXPECT_EQ(value::CDbl(sheet->Range("H40").Font().Size()), 8);
    EXPECT_EQ(boxes.shown()[1].request.text, "Hochformat");
    // Screen updating is on again after the toggles.
    EXPECT_TRUE(app->ScreenUpdating());

    // A1 at 10 points already: the columns widen, the fonts stay.
    sheet->Cells().Font().setSize(12);
    PageOrientationToggle(sheet);
    EXPECT_NEAR(value::CDbl(sheet->Columns(3).ColumnWidth()), 28, 0.01);
    EXPECT_EQ(value::CDbl(sheet->Range("H40").Font().Size()), 12);
}

TEST_F(PopUps, DeletingAllReportSheetsKeepsThoseOfOtherWorkbooks)
{
    auto other = app->Workbooks().Add();
    auto elsewhere = report(other, "Bilanz");
    // Activating book makes it the workbook whose report sheets the deletion removes.
    book->Activate();
    auto journal = report(book, "Journal");
    auto statement = report(book, "Konto 1000");
    // The active view points at a sheet about to be deleted, so the deletion must clear it.
    core::goActiveView = statement;

    // An empty name asks for every report sheet of the active workbook.
    ReportSheetsDelete(QString());
    EXPECT_EQ(names(*book), QStringList({"Tabelle1"}));
    EXPECT_EQ(names(*other), QStringList({"Bilanz", "Tabelle1"}));
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 1);
    EXPECT_EQ(core::goReports->ReportSheets()[0], elsewhere);
    EXPECT_EQ(core::goActiveView, nullptr);
    EXPECT_TRUE(app->DisplayAlerts());
}

TEST_F(PopUps, ClosingTheLastSheetLeavesABlankTabelle1)
{
    auto alone = app->Workbooks().Add();
    auto view = report(alone, "Journal");
    // Journal becomes the only sheet, so closing it needs a new sheet, since a workbook keeps at
    // least one.
    alone->Sheets().Item(Variant("Tabelle1"))->Delete();
    ASSERT_EQ(names(*alone), QStringList({"Journal"}));

    ReportSheetsDelete("Journal");
    EXPECT_EQ(names(*alone), QStringList({"Tabelle1"}));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);
}

TEST_F(PopUps, ViewWhoseSheetIsGoneStaysRegistered)
{
    auto gone = report(book, "Journal");
    auto kept = report(book, "Konto");
    // The sheet is deleted outside the registry, and the later deletion leaves this view
    // registered.
    gone->Sheet()->Delete();
    ReportSheetsDelete(QString());
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 1);
    EXPECT_EQ(core::goReports->ReportSheets()[0], gone);
    EXPECT_EQ(names(*book), QStringList({"Tabelle1"}));
}
