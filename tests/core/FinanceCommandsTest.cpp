// The Finance commands for business years, editors and journals.

#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/editors/BookingEditor.h"
#include "suite/editors/EditorWindow.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteInterface.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "views/finance/TFViewJournal.h"
#include "xl/Application.h"
#include "xl/Worksheet.h"

using namespace addintest;
using views::TFViewJournal;

namespace {

class FinanceCommandsTest : public AddinFixture {
protected:
    // value() gives a null pointer for an index out of range (no report sheets and fromEnd 0 asks
    // for index -1), and the cast gives null for a sheet that is not a journal, so callers can
    // assert against nullptr; fromEnd 0 is the last sheet in the list, 1 the one before it.
    std::shared_ptr<TFViewJournal> lastJournal(int fromEnd = 0) const
    {
        const auto& views = core::goReports->ReportSheets();
        return std::dynamic_pointer_cast<TFViewJournal>(views.value(views.size() - 1 - fromEnd));
    }
    // Journal views carry their title in cell E2; it is read as text so that whole titles can be
    // compared.
    QString titleOf(const std::shared_ptr<TFViewJournal>& view) const
    {
        return view->Sheet()->Range("E2").Value().stringValue();
    }
};

// The bookings carry 91 in Definitive but 92 in DefinitiveJournal, so the journals' contents show
// which of the two columns selects a journal's bookings.
TEST_F(FinanceCommandsTest, ChosenDefinitiveJournalsAreWrittenLastFirstAndSelectedByTheirJournalNumber)
{
    // Journal 92 posted three bookings that carry another posting number (91); journal 91 posted none.
    executeSql(yearFile(2026),
        "INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created) VALUES "
        "(91, NULL, NULL, #06/01/2026#)");
    // Journal 92 has a date range; journal 91 has NULL dates, so its expected title below leaves
    // out Von and Bis and keeps only Erstellt.
    executeSql(yearFile(2026),
        "INSERT INTO DefinitiveJournals (ID, DateFrom, DateTo, Created) VALUES "
        "(92, #01/01/2026#, #01/31/2026#, #02/03/2026#)");
    // TOP 3 with ORDER BY ID marks the three lowest booking IDs, so exactly three distinct
    // bookings belong to journal 92.
    executeSql(yearFile(2026),
        "UPDATE BookEntries SET Definitive = 91, DefinitiveJournal = 92 "
        "WHERE ID IN (SELECT TOP 3 ID FROM BookEntries ORDER BY ID)");
    suiteUi.answer("DefinitiveJournalChooser", {{"Numbers", "91,92"}});

    command("F_ViewChooseDefinitive");

    // The answer "91,92" yields one sheet per number, and no other report sheets exist before the
    // command.
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 2);
    // Journal 92 is the earlier of the two sheets, although it comes second in the answer, so the
    // chosen numbers are written from last to first.
    const auto second = lastJournal(1);
    const auto first = lastJournal(0);
    EXPECT_EQ(second->Sheet()->Name(), "Journal 92");
    EXPECT_EQ(titleOf(second), "Verbuchungsjournal 92 / Von: 01.01.2026 / Bis: 31.01.2026 / Erstellt: 03.02.2026");
    EXPECT_EQ(first->Sheet()->Name(), "Journal 91");
    EXPECT_EQ(titleOf(first), "Verbuchungsjournal 91 / Erstellt: 01.06.2026");
    // The filter names DefinitiveJournal, not Definitive, which is why journal 91 below stays
    // empty.
    EXPECT_TRUE(second->sql().contains("(viewBookEntries.BookEntries.DefinitiveJournal = 92)"));
    // Journal 92 lists the movements of its three bookings, journal 91 nothing.
    QSet<int> bookings;
    // Rows from 4 down to the first empty cell in column 3 are read; a booking can have several
    // movements, so the set counts distinct bookings rather than rows.
    for (int row = 4; !second->Sheet()->Cells(row, 3).Value().isEmpty(); ++row)
        bookings.insert(value::CLng(second->Sheet()->Cells(row, 3).Value()));
    EXPECT_EQ(bookings.size(), 3);
    EXPECT_TRUE(first->Sheet()->Cells(4, 3).Value().isEmpty());
}

// Each case maps a search order to a sort mode: 1 to 3, 2 to 1, 3 to 4 and 4 to 2; each answered
// search adds a journal whose SortMode is checked.
TEST_F(FinanceCommandsTest, TheEntrySearchOrderBecomesTheJournalsSortMode)
{
    const struct {
        int searchOrder;
        int sortMode;
    } cases[] = {{1, 3}, {2, 1}, {3, 4}, {4, 2}};
    for (const auto& c : cases) {
        suiteUi.answer("EntrySearchDialog", {{"SortOrder", c.searchOrder}});
        command("F_ViewEntrySearch");
        ASSERT_NE(lastJournal(), nullptr);
        EXPECT_EQ(lastJournal()->SortMode, c.sortMode) << c.searchOrder;
    }
    suiteUi.cancel("EntrySearchDialog");
    // After the dialog is cancelled, the count of report sheets must stay as it was before the
    // command.
    const long count = core::goReports->ReportSheetsCount();
    command("F_ViewEntrySearch");
    EXPECT_EQ(core::goReports->ReportSheetsCount(), count);
}

TEST_F(FinanceCommandsTest, TheJournalChooserHandsItsAnswersToTheJournal)
{
    // The expected SQL shows where each answer goes: "3, 1" becomes Not In (3,1), the dates become
    // #02/01/2026# and #03/31/2026#, OwnersEntriesOnly adds the CreatedBy/ChangedBy test with the
    // apostrophe doubled, SortMode 4 orders by DocumentID, Date and movement ID, and BookMode 1
    // keeps only bookings whose Definitive is Null.
    suiteUi.answer("JournalChooser",
        {{"JournalsToExclude", "3, 1"}, {"DateFrom", "01.02.2026"}, {"DateTo", "31.03.2026"}, {"SortMode", 4},
            {"BookMode", 1}, {"OwnersEntriesOnly", true}});
    command("F_ViewChooseJournal");
    const auto journal = lastJournal();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->Sheet()->Name(), "Journal persönlich");
    EXPECT_EQ(titleOf(journal), "Journal von 01.02.2026 bis 31.03.2026");
    EXPECT_EQ(journal->sql(),
        "SELECT viewBookEntries.BookEntries.ID, viewBookEntries.Movements.ID, viewBookEntries.BookEntries.Date, "
        "viewBookEntries.BookEntries.DocumentID, viewBookEntries.Code, viewBookEntries.BalancingCode, "
        "viewBookEntries.Movements.Text, viewBookEntries.Movements.BalancingAccountID, "
        "viewBookEntries.Movements.Amount FROM viewBookEntries WHERE (viewBookEntries.BookEntries.Definitive is Null)"
        " AND (viewBookEntries.BookEntries.CreatedBy = 'Luca D''Angelo' OR "
        "viewBookEntries.BookEntries.ChangedBy='Luca D''Angelo')  AND "
        "(viewBookEntries.BookEntries.JournalID Not In (3,1)) AND (viewBookEntries.BookEntries.Date Between "
        "#02/01/2026# AND #03/31/2026#) ORDER BY viewBookEntries.BookEntries.DocumentID ASC, "
        "viewBookEntries.BookEntries.Date ASC, viewBookEntries.Movements.ID ASC;");

    // Cancelled: nothing; cancelled towards the multi-criteria search: that search.
    suiteUi.cancel("JournalChooser");
    // A plain cancel shows no message.
    command("F_ViewChooseJournal");
    EXPECT_TRUE(boxes.shown().isEmpty());
    // MultiSelect in the answer turns to the multi-criteria search: frmMultiSelect is called once
    // and no message is shown.
    suiteUi.answer("JournalChooser", {{"MultiSelect", true}});
    command("F_ViewChooseJournal");
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(suiteUi.callsOf(QStringLiteral("frmMultiSelect")).size(), 1);
}

TEST_F(FinanceCommandsTest, TheClipboardShowsTheBookingsJustBookedOnRequest)
{
    suiteUi.answer("EntryClipboard", {{"Tag", "ZS-Test"}});
    // The Yes answers the question whether to show the journal; without it the check on the
    // journal sheet below would have nothing to look at.
    boxes.enqueue(ui::Answer::Yes);
    command("F_EditEntryClipboard");

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(shownBoxes().at(0), "Zwischenspeicher|Buchungsjournal zeigen?");
    const auto journal = lastJournal();
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->Sheet()->Name(), "Zwischenspeicher");
    // The tag given in the clipboard dialog reappears in brackets in the journal's title.
    EXPECT_EQ(titleOf(journal), "Zwischenspeicher gebucht (ZS-Test)");
    // A value in row 4, column 3 means at least one booked movement is listed.
    EXPECT_FALSE(journal->Sheet()->Cells(4, 3).Value().isEmpty());
}

TEST_F(FinanceCommandsTest, NeighbourYearsOpenThroughTheLauncherAndRestoreTheScreen)
{
    // The launcher reports 2025 as the previous year; the app is hidden so that the check on
    // Visible shows the screen being restored.
    launcher->previous = yearFile(2025);
    app->setVisible(false);
    command("F_DatabaseOpenPrevious");
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2025));
    EXPECT_TRUE(launcher->calls().contains("DataBaseOpen(" + yearFile(2025) + ")"));
    EXPECT_TRUE(app->Visible());

    // Without a neighbour nothing opens.
    command("F_DatabaseOpenNext");
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2025));
}

TEST_F(FinanceCommandsTest, TheBusinessYearChooserOfTheOlderLauncherShowsItsWindow)
{
    // With the new main form the year chooser goes to the launcher, and the spreadsheet stays
    // visible.
    app->setVisible(true);
    command("F_DatabaseOpenYear");
    EXPECT_EQ(launcher->calls().last(), "DatabaseOpenYear");
    EXPECT_TRUE(app->Visible());

    // std::exchange moves the current main form into gfrmMainOld and leaves gfrmMain null, so with
    // gbUseNew false the older launcher path runs; it also calls Show and hides the spreadsheet.
    core::gbUseNew = false;
    core::gfrmMainOld = std::exchange(core::gfrmMain, nullptr);
    command("F_DatabaseOpenYear");
    EXPECT_EQ(launcher->calls().mid(launcher->calls().size() - 2), QStringList({"DatabaseOpenYear", "Show"}));
    EXPECT_FALSE(app->Visible());
}

TEST_F(FinanceCommandsTest, TheBookingEditorIsPlacedBesideTheSpreadsheet)
{
    command("F_EditEntryEdit");
    const auto window = core::goSuiteInterface->BookingEditor()->Form();
    // placedPixels holds a value only after the window has been placed, so an editor that opened
    // but was not placed fails here.
    EXPECT_TRUE(window->placedPixels().has_value());
}

TEST_F(FinanceCommandsTest, RefreshWithoutAnActiveViewDoesNothing)
{
    // With no active view and the app hidden, the refresh must neither show the spreadsheet nor
    // raise a message.
    core::goActiveView.reset();
    app->setVisible(false);
    command("F_ViewRefresh");
    EXPECT_FALSE(app->Visible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

} // namespace
