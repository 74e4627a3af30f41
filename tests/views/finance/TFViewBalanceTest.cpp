// The balance development and the client-account list on the demo years: the months' balances
// against SQL of the test's own, one chart that a refresh replaces, the same account and periods
// after a refresh; the accounts-analysis list with its numbering and unknown keys.

#include "views/finance/TFViewBalance.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/dialogs/BalanceEvolutionDialog.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "views/finance/StatementLaunchers.h"
#include "views/finance/TFViewAccountAnalyze.h"
#include "xl/Application.h"
#include "xl/ChartObjects.h"
#include "xl/Range.h"
#include "xl/Workbook.h"
#include "xl/Worksheet.h"

using namespace addintest;
using value::Currency;

namespace {

// Fixture for the balance-development and accounts-analysis tests; its helpers read the expected
// values straight from the year files and fetch the newest registered report view.
class TFViewBalanceTest : public AddinFixture {
protected:
    // Computes an account's balance at the end of a day as its opening balance plus every movement
    // whose booking is dated on or before that day; IFNULL turns "no such movements" into 0, so an
    // account without movements yields just its opening balance.
    Currency balanceAt(int year, const QString& code, const value::Date& day) const
    {
        suite::SqliteDb db(yearFile(year), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral(
            "SELECT a.OpeningBalance + IFNULL((SELECT SUM(m.Amount) FROM Movements m JOIN BookEntries b ON b.ID = "
            "m.EntryID WHERE m.AccountID = a.ID AND b.Date <= ?), 0) FROM Accounts a WHERE a.Code = ?"));
        // The date is bound first and the code second because the first placeholder sits in the
        // inner subquery and the second in the outer WHERE.
        query.bind(1, suite::stored::fromDate(day)).bind(2, code);
        // The query yields one row for an existing code; the result of step is not checked.
        query.step();
        return suite::stored::currencyAt(query, 0);
    }
    // The newest registered report sheet cast to View; the cast gives null when that sheet is a
    // view of another type, which the callers' ASSERT_TRUE then catches.
    template <typename View> std::shared_ptr<View> last() const
    {
        return std::dynamic_pointer_cast<View>(
            core::goReports->ReportSheets().value(core::goReports->ReportSheetsCount() - 1));
    }
    // Checks the twelve month rows: column 1 the month's last day, column 2 the 2026 balance of
    // account 1020 on that day, column 3 the 2025 balance on the same day a year earlier.
    void expectMonths(const std::shared_ptr<xl::Worksheet>& sheet)
    {
        for (int month = 1; month <= 12; ++month) {
            // January lands on row 3 and December on row 14, under the year captions of row 2 (B2,
            // C2).
            const int row = month + 2;
            // The month's last day comes from daysInMonth; for February 2026 that is 28, giving
            // 2026-02-28.
            const QDate end(2026, month, QDate(2026, month, 1).daysInMonth());
            EXPECT_EQ(value::CDate(sheet->Cells(row, 1).Value()), value::Date::fromQDate(end)) << row;
            EXPECT_EQ(value::CCur(sheet->Cells(row, 2).Value()),
                balanceAt(2026, QStringLiteral("1020"), value::Date::fromQDate(end)))
                << row;
            // addYears(-1) moves the month end back one year, for example 2026-03-31 to
            // 2025-03-31, so column 3 compares like days.
            EXPECT_EQ(value::CCur(sheet->Cells(row, 3).Value()),
                balanceAt(2025, QStringLiteral("1020"), value::Date::fromQDate(end.addYears(-1))))
                << row;
        }
    }
};

// Cancelling the dialog writes nothing; a run with account 1020 and the previous year writes the
// sheet and one chart; a second dialog run for 1000 and a new booking followed by a refresh keep
// account 1020 and one chart.
TEST_F(TFViewBalanceTest, BalanceDevelopmentShowsTheMonthsAndARefreshKeepsItsAccountAndOneChart)
{
    // With the dialog cancelled the command registers no sheet and leaves no handler trace
    // containing "Sheet=".
    suiteUi.cancel(QStringLiteral("BalanceEvolutionDialog"));
    command(QStringLiteral("F_ViewBalanceEvolution"));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);
    EXPECT_TRUE(handlerTraces().filter(QStringLiteral("Sheet=")).isEmpty());

    // WithPrevious is what brings the 2025 column C checked below.
    suiteUi.answer(QStringLiteral("BalanceEvolutionDialog"),
        {{QStringLiteral("Account"), QStringLiteral("1020")}, {QStringLiteral("WithPrevious"), true}});
    command(QStringLiteral("F_ViewBalanceEvolution"));
    const auto view = last<views::TFViewBalance>();
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), QStringLiteral("Saldoentwicklung 1020"));
    EXPECT_EQ(value::CStr(sheet->Range(QStringLiteral("B2")).Value()), QStringLiteral("2026"));
    EXPECT_EQ(value::CStr(sheet->Range(QStringLiteral("C2")).Value()), QStringLiteral("2025"));
    // Rows() is 14, the row of December (12 + 2).
    EXPECT_EQ(view->Rows(), 14);
    expectMonths(sheet);
    // ASSERT rather than EXPECT, because Item(1) below must exist; chart items are counted from 1.
    ASSERT_EQ(sheet->ChartObjects().Count(), 1);
    const auto chart = sheet->ChartObjects().Item(1);
    EXPECT_EQ(chart->Name(), QStringLiteral("Saldoentwicklung"));
    EXPECT_EQ(chart->Chart().chartTitle().Text(), QStringLiteral("Saldoentwicklung: 1020 Bank UBS"));
    // Printing the workbook selects the chart first and goes on.
    ASSERT_TRUE(view->Book);
    EXPECT_FALSE(view->Book->raiseBeforePrint());
    EXPECT_EQ(app->ActiveChart(), chart);

    // Another run of the dialog for another account changes nothing on this sheet; a booking made
    // since shows; one chart stays.
    suiteUi.answer(QStringLiteral("BalanceEvolutionDialog"), {{QStringLiteral("Account"), QStringLiteral("1000")}});
    // The dialog is shown directly with account 1000, not through the command, so the sheet of
    // 1020 must stay as it was.
    core::goSuiteInterface->BalanceEvolutionDialog()->Show();
    // Booking 90001 on 2026-03-10 with one movement of 1000 on account 1020; balanceAt reads the
    // file again, so after the refresh the balances from March to December 2026 must each be 1000
    // higher.
    executeSql(yearFile(2026),
        QStringLiteral("INSERT INTO BookEntries (ID, Date, JournalID, Kind) VALUES (90001, #03/10/2026#, 1, 0)"));
    executeSql(yearFile(2026),
        QStringLiteral("INSERT INTO Movements (EntryID, AccountID, Amount, FCAmount) SELECT 90001, ID, 1000, 0 "
                       "FROM Accounts WHERE Code = '1020'"));
    sheet->Activate();
    command(QStringLiteral("F_ViewRefresh"));
    // Still one chart: the refresh replaces the chart instead of adding a second one.
    EXPECT_EQ(sheet->ChartObjects().Count(), 1);
    EXPECT_EQ(view->Rows(), 14);
    expectMonths(sheet);
    // The title still names 1020, so the dialog run for 1000 did not move this view to the other
    // account.
    EXPECT_EQ(
        sheet->ChartObjects().Item(1)->Chart().chartTitle().Text(), QStringLiteral("Saldoentwicklung: 1020 Bank UBS"));
}

// A list written from a key string numbers its entries by position and marks an unknown key; the
// dialog's list resolves every key and takes the dialog's sheet name.
TEST_F(TFViewBalanceTest, ClientAccountListNumbersItsEntriesAndNamesUnknownKeys)
{
    // Three keys: a quoted "0010", an empty one and the unknown X99; the empty entry still takes
    // number 2, so X99 is numbered 3 and written on row 8 right after row 7.
    views::WriteAccountsAnalyze(QStringLiteral("\"0010\";;X99"), QStringLiteral("Test"), QString());
    const auto view = last<views::TFViewAccountAnalyze>();
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), QStringLiteral("Inaktive Klienten"));
    EXPECT_EQ(
        value::CStr(sheet->Range(QStringLiteral("A2")).Value()), QStringLiteral("Klientenkonten: Inaktive Klienten"));
    EXPECT_EQ(value::CLng(sheet->Range(QStringLiteral("A7")).Value()), 1);
    EXPECT_EQ(value::CStr(sheet->Range(QStringLiteral("B7")).Value()), QStringLiteral("0010 Nachlass Huber"));
    EXPECT_EQ(value::CLng(sheet->Range(QStringLiteral("A8")).Value()), 3);
    EXPECT_TRUE(value::CStr(sheet->Range(QStringLiteral("B8")).Value()).startsWith(QStringLiteral("X99 Err: ")));
    // The end marker sits in B10, two rows below the last entry.
    EXPECT_EQ(value::CStr(sheet->Range(QStringLiteral("B10")).Value()), QStringLiteral("*** Ende der Liste ***"));
    // A list written from a given key string offers no refresh.
    EXPECT_FALSE(view->CanRefresh());

    // From the command: the dialog's inactive clients, each found by its key.
    suiteUi.answer(QStringLiteral("AccountsAnalyzeDialog"),
        {{QStringLiteral("InactiveSince"), QStringLiteral("01.12.2026")},
            {QStringLiteral("SheetName"), QStringLiteral("Ruhend")}});
    command(QStringLiteral("F_AccountsAnalyze"));
    const auto listed = last<views::TFViewAccountAnalyze>();
    // The command registers a new view instead of reusing the one written above.
    ASSERT_NE(listed, view);
    // Each key of AccountsList has its row from row 7 on, and none of them may read " Err: ", so
    // every key the dialog listed was found.
    const auto keys = listed->AccountsList.split(QLatin1Char(';'));
    ASSERT_FALSE(keys.isEmpty());
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_FALSE(value::CStr(listed->Sheet()->Cells(7 + i, 2).Value()).contains(QStringLiteral(" Err: "))) << i;
    EXPECT_EQ(listed->Sheet()->Name(), QStringLiteral("Ruhend"));
}

// With only the follow-up step wanted, no report sheet is registered, yet accounts of the 2026
// file get marked.
TEST_F(TFViewBalanceTest, TheAnalysisWithOnlyItsSecondStepWritesNoSheetAndMarksTheAccounts)
{
    suiteUi.answer(QStringLiteral("AccountsAnalyzeDialog"),
        {{QStringLiteral("InactiveSince"), QStringLiteral("01.12.2026")}, {QStringLiteral("ListWanted"), false},
            {QStringLiteral("FollowUpWanted"), true}});
    command(QStringLiteral("F_AccountsAnalyze"));
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);
    suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
    // Counts accounts with a MasterID that carry a nonzero DeleteOnCloture; the follow-up step
    // must leave at least one.
    auto marked
        = db.prepare(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE MasterID > 0 AND DeleteOnCloture <> 0"));
    marked.step();
    EXPECT_GT(suite::stored::longAt(marked, 0), 0);
}

} // namespace
