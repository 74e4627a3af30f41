// The statement over all business years on the two demo years: a client's movements of both files,
// matched by code, against SQL of the test's own, in both orders; a client present in one year only;
// the opening balance when a start date is given; the double-click's message.

#include "views/finance/TFViewDetailAccountStatement.h"
#include "core/Globals.h"
#include "core/Reports.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "views/finance/StatementLaunchers.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

using namespace addintest;
using value::Currency;
using views::TFViewDetailAccountStatement;

namespace {

// One movement of a year file as the statement must list it: its ID, the booking's date and its
// signed amount.
struct YearMovement {
    long movement;
    value::Date date;
    Currency amount;
};

// Fixture for the multi-year statement tests; the expected rows and balances are read straight
// from each year file.
class TFViewDetailAccountStatementTest : public AddinFixture {
protected:
    // The account's movements in one year file, in the order the statement is expected to use: by
    // booking date, then document, then movement ID.
    QList<YearMovement> movementsOf(int year, const QString& code) const
    {
        suite::SqliteDb db(yearFile(year), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral(
            "SELECT m.ID, b.Date, m.Amount FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID JOIN Accounts a "
            "ON a.ID = m.AccountID WHERE a.Code = ? ORDER BY b.Date, b.DocumentID, m.ID"));
        query.bind(1, code);
        QList<YearMovement> list;
        while (query.step())
            list.append({suite::stored::longAt(query, 0), suite::stored::dateAt(query, 1),
                suite::stored::currencyAt(query, 2)});
        return list;
    }
    // The opening balance of the account in that year file, or a default Currency when the file
    // has no account with that code, as for a client opened only in 2026.
    Currency openingOf(int year, const QString& code) const
    {
        suite::SqliteDb db(yearFile(year), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral("SELECT OpeningBalance FROM Accounts WHERE Code = ?"));
        query.bind(1, code);
        return query.step() ? suite::stored::currencyAt(query, 0) : Currency();
    }
    std::shared_ptr<TFViewDetailAccountStatement> lastDetail() const
    {
        return std::dynamic_pointer_cast<TFViewDetailAccountStatement>(
            core::goReports->ReportSheets().value(core::goReports->ReportSheetsCount() - 1));
    }
    // An empty cell counts as a zero amount instead of being converted as a value.
    static Currency amountAt(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
    {
        const value::Variant v = sheet->Cells(row, column).Value();
        return v.isEmpty() ? Currency() : value::CCur(v);
    }
};

TEST_F(TFViewDetailAccountStatementTest, AClientOverBothYearsRunsOnOneBalanceInBothOrders)
{
    const QString code = QStringLiteral("11002");
    // Each year's list is already sorted by date, so 2025 followed by 2026 is the whole account's
    // order over both files.
    QList<YearMovement> all = movementsOf(2025, code) + movementsOf(2026, code);
    const int n = int(all.size());
    ASSERT_GT(movementsOf(2025, code).size(), 0);
    ASSERT_GT(movementsOf(2026, code).size(), 0);
    // Only the 2025 opening is used: the statement starts from the older year and carries one
    // running balance through both, without adding the 2026 opening.
    const Currency opening = openingOf(2025, code);

    suiteUi.answer(QStringLiteral("AccountChooser"),
        {{QStringLiteral("Accounts"), code}, {QStringLiteral("DetailStatement"), true},
            {QStringLiteral("DateFrom"), QString()}, {QStringLiteral("DateTo"), QString()}});
    command(QStringLiteral("F_ViewAccountDetail"));
    auto view = lastDetail();
    ASSERT_TRUE(view);
    auto sheet = view->Sheet();
    EXPECT_EQ(sheet->Name(), QStringLiteral("Konto 11002"));
    // Count includes the opening row, hence n movements plus 1.
    EXPECT_EQ(view->Count, n + 1);
    // Row 4 is the opening row: its text in column 7 and its balance in column 14.
    EXPECT_EQ(sheet->Cells(4, 7).Value().stringValue(), QStringLiteral("Eingangssaldo"));
    EXPECT_EQ(amountAt(sheet, 4, 14), opening);
    Currency balance = opening;
    for (int i = 0; i < n; ++i) {
        balance += all[i].amount;
        // Movement rows start at row 5: the movement ID in column 4 and the running balance in
        // column 14.
        EXPECT_EQ(value::CLng(sheet->Cells(5 + i, 4).Value()), all[i].movement) << i;
        EXPECT_EQ(amountAt(sheet, 5 + i, 14), balance) << i;
        // Column 1 holds the year's position: 1 for the movements of the 2025 file, 2 for those of
        // 2026.
        EXPECT_EQ(value::CLng(sheet->Cells(5 + i, 1).Value()), i < movementsOf(2025, code).size() ? 1 : 2) << i;
    }
    // The Total row follows the last movement on row n + 5 and repeats the closing balance.
    EXPECT_EQ(sheet->Cells(n + 5, 7).Value().stringValue(), QStringLiteral("Total"));
    EXPECT_EQ(amountAt(sheet, n + 5, 14), balance);

    // Newest first: the opening row under the movements, the same closing balance on top.
    suiteUi.answer(QStringLiteral("AccountChooser"),
        {{QStringLiteral("Accounts"), code}, {QStringLiteral("DetailStatement"), true},
            {QStringLiteral("Reverse"), true}, {QStringLiteral("DateFrom"), QString()},
            {QStringLiteral("DateTo"), QString()}});
    command(QStringLiteral("F_ViewAccountDetail"));
    view = lastDetail();
    sheet = view->Sheet();
    // In reverse order Count is n, without the opening row.
    EXPECT_EQ(view->Count, n);
    // Newest movement on row 4 with the closing balance; the opening balance moves to row n + 4,
    // just above Total on n + 5.
    EXPECT_EQ(value::CLng(sheet->Cells(4, 4).Value()), all.last().movement);
    EXPECT_EQ(amountAt(sheet, 4, 14), balance);
    EXPECT_EQ(amountAt(sheet, n + 4, 14), opening);
    EXPECT_EQ(sheet->Cells(n + 5, 7).Value().stringValue(), QStringLiteral("Total"));

    // A double-click on a movement row is handled (true) and shows exactly one message box, whose
    // text names the multi-year statement.
    EXPECT_TRUE(sheet->raiseBeforeDoubleClick(sheet->Cells(5, 5)));
    ASSERT_EQ(shownBoxes().size(), 1);
    EXPECT_TRUE(shownBoxes()[0].startsWith(QStringLiteral("Tarvel Suite 5|Im 'Kontoauszug über mehrere Jahre'")));
}

TEST_F(TFViewDetailAccountStatementTest, OneYearOnlyAndAStartDateTakeTheBalanceOfTheDayBefore)
{
    const auto accounts = core::goFinanceEngine->Accounts();
    // Opened in 2026: the older file has no such account and contributes nothing.
    const QList<YearMovement> newClient = movementsOf(2026, QStringLiteral("0015"));
    ASSERT_GT(newClient.size(), 0);
    // WriteDetailAccount returns the rows it wrote: for 0015 its 2026 movements plus the opening
    // row, since the 2025 file adds nothing.
    EXPECT_EQ(views::WriteDetailAccount(accounts->Item(QStringLiteral("0015")), 0), newClient.size() + 1);
    EXPECT_EQ(amountAt(lastDetail()->Sheet(), 4, 14), openingOf(2026, QStringLiteral("0015")));

    // From the middle of 2026: the opening row holds the balance of the day before.
    const QString code = QStringLiteral("1021");
    // The statement starts on 2026-07-01.
    const value::Date start = value::Date::fromYmd(2026, 7, 1);
    Currency before = openingOf(2026, code);
    QList<YearMovement> shown;
    for (const YearMovement& m : movementsOf(2026, code))
        (m.date < start ? before += m.amount, void() : shown.append(m));
    EXPECT_EQ(
        views::WriteDetailAccount(accounts->Item(code), 0, start, value::Variant::missing(), true), long(shown.size()));
    const auto sheet = lastDetail()->Sheet();
    const int n = int(shown.size());
    EXPECT_EQ(sheet->Cells(n + 4, 7).Value().stringValue(), QStringLiteral("Eingangssaldo"));
    EXPECT_EQ(amountAt(sheet, n + 4, 14), before);
    Currency balance = before;
    for (const YearMovement& m : shown)
        balance += m.amount;
    EXPECT_EQ(amountAt(sheet, 4, 14), balance);
    // The start date appears as a caption in row 2, column 18.
    EXPECT_EQ(sheet->Cells(2, 18).Value().stringValue(), QStringLiteral("Ab 01.07.2026"));

    // Nothing to show: no sheet and the warning with ShowMode 0.
    boxes.clear();
    // Account 1300 has no movements: nothing is written, 0 is returned, and with ShowMode 0 the
    // one warning box is shown.
    EXPECT_EQ(views::WriteDetailAccount(accounts->Item(QStringLiteral("1300")), 0), 0);
    EXPECT_EQ(shownBoxes(), QStringList {QStringLiteral("Kontoauszug|Keine Buchungen gefunden!")});
}

} // namespace
