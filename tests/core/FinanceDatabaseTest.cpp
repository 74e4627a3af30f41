// Opening, closing and checking the Finance database on behalf of the handler and the launchers.

#include "core/Globals.h"
#include "core/StartUp.h"
#include "foundation/WorkbookTags.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "support/AddinFixture.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"

#include <QFile>

using namespace addintest;

namespace {

// Message texts join their lines with CR LF.
const QString CRLF = QStringLiteral("\r\n");

class FinanceDatabaseTest : public AddinFixture {
protected:
    void SetUp() override
    {
        AddinFixture::SetUp();
        // The client name is read after the base SetUp and trimmed, because statusOf builds the
        // expected status text from it.
        client = core::goFinanceEngine->Client()->Name().trimmed();
    }
    // The status is "year-client  [file]" with two spaces, for 2026 "2026-<client>  [<path of the
    // 2026 file>]".
    QString statusOf(int year) const { return QStringLiteral("%1-%2  [%3]").arg(year).arg(client, yearFile(year)); }

    QString client;
};

TEST_F(FinanceDatabaseTest, AFailedOpenReopensThePreviousYearAndTheStatusBarShowsIt)
{
    EXPECT_EQ(app->StatusBar().stringValue(), statusOf(2026));
    // Both display states are tried, to show that the failed open leaves the status bar's
    // visibility as it found it.
    for (const bool statusBarShown : {true, false}) {
        app->setDisplayStatusBar(statusBarShown);
        boxes.clear();
        // Opening this file fails; the year open before (2026) must be open again, with its
        // status, the default cursor and one message.
        core::FinanceDatabaseOpen(folder.filePath("Fehlt.tdb5f"));

        EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2026));
        EXPECT_EQ(app->StatusBar().stringValue(), statusOf(2026));
        EXPECT_EQ(app->DisplayStatusBar(), statusBarShown);
        EXPECT_EQ(app->Cursor(), xl::xlDefault);
        EXPECT_EQ(boxes.shown().size(), 1); // the interface's own report
    }
}

TEST_F(FinanceDatabaseTest, AFailedOpenWithNothingOpenBeforeReopensNothing)
{
    // With nothing open before, a failed open has nothing to reopen, and the status bar holds
    // false instead of a text.
    core::FinanceDatabaseClose();
    core::FinanceDatabaseOpen(folder.filePath("Fehlt.tdb5f"));
    EXPECT_FALSE(core::FinanceDatabaseIsOpen());
    EXPECT_EQ(app->StatusBar(), value::Variant(false));
}

TEST_F(FinanceDatabaseTest, OpeningAnotherYearShowsItsStatusAndArchivedYearsSaySo)
{
    const struct {
        int state;
        QString suffix;
    } cases[] = {{2, QString()}, {3, QStringLiteral(" (archiviert)")}, {4, QStringLiteral(" (archiviert)")}};
    for (const auto& c : cases) {
        // The 2025 file's own BusinessYears row is changed; LIKE uses * as its wildcard, so any
        // dbname ending in 2025 matches.
        executeSql(yearFile(2025),
            QStringLiteral("UPDATE BusinessYears SET State = %1 WHERE dbname LIKE '*2025'").arg(c.state));
        core::FinanceDatabaseOpen(yearFile(2025));
        // State 2 adds no suffix; states 3 and 4 add " (archiviert)".
        EXPECT_EQ(app->StatusBar().stringValue(), statusOf(2025) + c.suffix) << c.state;
    }
}

TEST_F(FinanceDatabaseTest, AnUnbalancedOpeningBalanceOffersTheSavedOne)
{
    // 12.5 is added to the opening balance of the class-1 account with the lowest ID among those
    // with IsSum = 0, so the balance is off by exactly 12.5.
    const QString unbalance = QStringLiteral("UPDATE Accounts SET OpeningBalance = OpeningBalance + 12.5 WHERE ID = "
                                             "(SELECT MIN(ID) FROM Accounts WHERE Class = 1 AND IsSum = 0)");
    // Nulls are set to 0 first because Null + 3 stays Null; after both statements the saved
    // balance is off by 3.
    const QStringList unbalanceSaved {"UPDATE Accounts SET SavedOpeningBalance = 0 WHERE SavedOpeningBalance Is Null",
        "UPDATE Accounts SET SavedOpeningBalance = SavedOpeningBalance + 3 WHERE ID = "
        "(SELECT MIN(ID) FROM Accounts WHERE Class = 1 AND IsSum = 0)"};
    const QString question = "Eine Differenz wurde in der Eröffnungsbilanz festgestellt (12.5). " + CRLF
        + "Wollen Sie die gesicherte Version der Eröffnungsbilanz zurückladen?";
    const QString savedQuestion = "Die gesicherte Eröffnungsbilanz ist ebenfalls nicht ausgeglichen (3)." + CRLF
        + "Wollen Sie sie trotzdem zurückladen?";
    const struct {
        const char* name;
        bool savedUnbalanced;
        QList<ui::Answer> answers;
        QStringList questions;
        bool restored;
    } cases[] = {
        {"declined", false, {ui::Answer::No}, {question}, false},
        {"restored", false, {ui::Answer::Yes}, {question}, true},
        {"saved unbalanced, declined", true, {ui::Answer::Yes, ui::Answer::No}, {question, savedQuestion}, false},
        {"saved unbalanced, restored", true, {ui::Answer::Yes, ui::Answer::Yes}, {question, savedQuestion}, true},
    };
    for (const auto& c : cases) {
        core::FinanceDatabaseClose();
        const QString file = folder.filePath(QStringLiteral("Probe %1.tdb5f").arg(c.name));
        // Each case opens its own copy of the second demo file, so one case's restore cannot carry
        // over into the next.
        QFile::copy(demoFiles().files.at(1), file);
        executeSql(file, unbalance);
        if (c.savedUnbalanced)
            for (const QString& sql : unbalanceSaved)
                executeSql(file, sql);
        boxes.clear();
        // The queued answers are consumed in order: the first answers the 12.5 question, the
        // second the question about the saved balance.
        for (const ui::Answer answer : c.answers)
            boxes.enqueue(answer);

        core::FinanceDatabaseOpen(file);

        QStringList asked;
        for (const auto& shown : boxes.shown())
            asked << shown.request.text;
        EXPECT_EQ(asked, c.questions) << c.name;
        EXPECT_EQ(boxes.shown().at(0).request.title, "Tarvelo Handler V5");
        // The difference becomes zero only when the balanced saved version is restored; restoring
        // an unbalanced saved one leaves 3.
        EXPECT_EQ(core::goFinanceEngine->OpeningBalanceDifference().isZero(), c.restored && !c.savedUnbalanced)
            << c.name;
        // Restoring makes the difference equal to the saved one, for example 3 and 3; declining
        // keeps 12.5 against 0 or against 3.
        EXPECT_EQ(
            core::goFinanceEngine->OpeningBalanceDifference() == core::goFinanceEngine->SavedOpeningBalanceDifference(),
            c.restored)
            << c.name;
    }
    // A balanced year asks nothing, on opening and on closing.
    core::FinanceDatabaseClose();
    boxes.clear();
    // The 2026 year is balanced; the second close, with nothing open, must also stay silent.
    core::FinanceDatabaseOpen(yearFile(2026));
    core::FinanceDatabaseClose();
    core::FinanceDatabaseClose();
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(FinanceDatabaseTest, ABookingThatDidNotOpenIsExplained)
{
    const struct {
        QString viewDatabase;
        bool open;
        QString box;
    } cases[] = {
        {yearFile(2026).toUpper(), true, "Tarvel Suite 5|Die Buchung 9 besteht nicht."},
        {yearFile(2025), true,
            app->Name() + "|Die aktuelle Datenbank heisst " + yearFile(2026) + CRLF + CRLF
                + "Die gewählte Buchung ist in " + yearFile(2025)
                + ". Diese Datenbank ist nicht offen, und die Buchung kann deswegen nicht in Buchungsdialog geöffnet "
                  "werden."},
        {yearFile(2026), false,
            app->Name() + "|Momentan ist keine Datenbank offen. Buchung kann nicht in Buchungsdialog geholt werden!"},
    };
    for (const auto& c : cases) {
        if (!c.open)
            core::FinanceDatabaseClose();
        boxes.clear();
        core::BookingDatabaseError(c.viewDatabase, QStringLiteral("Die Buchung 9 besteht nicht."));
        EXPECT_EQ(shownBoxes(), QStringList({c.box}));
    }
}

TEST_F(FinanceDatabaseTest, TheHandOverToTheSpreadsheetAddsATaggedWorkbookOnlyWhenNoneIsOpen)
{
    // While a workbook is open, MainFormHide adds none; it only raises MenuRefresh with "*" and
    // shows the spreadsheet.
    const int workbooks = app->Workbooks().Count();
    hostEvents.clear();
    core::MainFormHide();
    EXPECT_EQ(app->Workbooks().Count(), workbooks);
    EXPECT_EQ(hostEvents, QStringList({"MenuRefresh(*)"}));
    EXPECT_TRUE(app->Visible());

    const auto workbook = app->Workbooks().Item(1);
    // After the workbook at index 1 is closed, MainFormHide is expected to leave exactly one
    // workbook, and that one carries the tag.
    foundation::MarkWorkbook(workbook, false);
    workbook->Close();
    core::MainFormHide();
    EXPECT_TRUE(foundation::IsMarkedWorkbook(app->Workbooks().Item(1)));
    EXPECT_EQ(app->Workbooks().Count(), 1);
}

} // namespace
