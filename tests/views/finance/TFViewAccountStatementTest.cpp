// The account statement on the demo year 2026: its rows against the movements read with SQL of the
// test's own (forward and reverse, Swiss francs and euros, the last 50 movements), the launcher's
// rules for empty statements, the account chooser's several accounts, double-click, popup and
// refresh after a booking made in the editor.

#include "views/finance/TFViewAccountStatement.h"
#include "core/Globals.h"
#include "core/ReportRows.h"
#include "core/Reports.h"
#include "platform/KeyState.h"
#include "suite/engine/EngineAccount.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/AddinFixture.h"
#include "value/Conversions.h"
#include "value/Error.h"
#include "views/finance/StatementLaunchers.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Worksheet.h"

using namespace addintest;
using value::Currency;
using views::TFViewAccountStatement;

namespace {

// One expected movement: its booking ID, movement ID, signed franc amount (positive for debit) and
// foreign-currency amount.
struct Movement {
    long booking;
    long movement;
    Currency amount;
    Currency fcAmount;
};

class TFViewAccountStatementTest : public AddinFixture {
protected:
    // The account's movements of the open year, oldest first (date, document, movement), by SQL of
    // the test's own.
    QList<Movement> movementsOf(const QString& code) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral(
            "SELECT b.ID, m.ID, m.Amount, m.FCAmount FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
            "JOIN Accounts a ON a.ID = m.AccountID WHERE a.Code = ? ORDER BY b.Date, b.DocumentID, m.ID"));
        query.bind(1, code);
        QList<Movement> list;
        while (query.step())
            list.append({suite::stored::longAt(query, 0), suite::stored::longAt(query, 1),
                suite::stored::currencyAt(query, 2), suite::stored::currencyAt(query, 3)});
        return list;
    }
    std::pair<Currency, Currency> openingOf(const QString& code) const
    {
        suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
        auto query = db.prepare(QStringLiteral("SELECT OpeningBalance, FCOpeningBalance FROM Accounts WHERE Code = ?"));
        query.bind(1, code);
        query.step();
        // Returns the opening balance in francs and in the foreign currency.
        return {suite::stored::currencyAt(query, 0), suite::stored::currencyAt(query, 1)};
    }
    std::shared_ptr<TFViewAccountStatement> lastStatement() const
    {
        // The newest registered report sheet. The result is null when none is registered or the
        // last one is another view type.
        return std::dynamic_pointer_cast<TFViewAccountStatement>(
            core::goReports->ReportSheets().value(core::goReports->ReportSheetsCount() - 1));
    }
    // The chooser's answer for the statement command.
    void choose(const QString& accounts, QVariantMap more = {})
    {
        // insert replaces any "Accounts" entry already in more, so the code list always wins.
        more.insert(QStringLiteral("Accounts"), accounts);
        suiteUi.answer(QStringLiteral("AccountChooser"), more);
    }
    static Currency amountAt(const std::shared_ptr<xl::Worksheet>& sheet, int row, int column)
    {
        const value::Variant v = sheet->Cells(row, column).Value();
        // An empty cell counts as zero, so a blank debit or credit column subtracts cleanly.
        return v.isEmpty() ? Currency() : value::CCur(v);
    }
    // Rows first.. in order: booking, movement, debit/credit and the running balance from the opening.
    void expectMovementRows(const std::shared_ptr<xl::Worksheet>& sheet, int firstRow, int step,
        const QList<Movement>& movements, Currency opening, bool foreign, Currency openingFC)
    {
        // Each row shows the balance after its movement. Example: opening 100, then +50 and -30,
        // gives rows of 150 and 120.
        Currency balance = opening;
        Currency balanceFC = openingFC;
        for (int i = 0; i < movements.size(); ++i) {
            const Movement& m = movements[i];
            // A negative step walks the sheet upward. With firstRow n + 3 and step -1, the oldest
            // movement sits at row n + 3 and the newest at row 4.
            const int row = firstRow + step * i;
            SCOPED_TRACE(row);
            balance += m.amount;
            balanceFC += m.fcAmount;
            EXPECT_EQ(value::CLng(sheet->Cells(row, 3).Value()), m.booking);
            EXPECT_EQ(value::CLng(sheet->Cells(row, 4).Value()), m.movement);
            // Debit is column 12 and credit column 13, so their difference must give back the
            // signed amount.
            EXPECT_EQ(amountAt(sheet, row, 12) - amountAt(sheet, row, 13), m.amount);
            EXPECT_EQ(amountAt(sheet, row, 14), balance);
            if (foreign) {
                // Foreign debit and credit take the foreign magnitude but the sign of the franc
                // amount.
                EXPECT_EQ(amountAt(sheet, row, 15) - amountAt(sheet, row, 16),
                    m.amount > Currency() ? m.fcAmount.abs() : -m.fcAmount.abs());
                EXPECT_EQ(amountAt(sheet, row, 17), balanceFC);
                if (!m.fcAmount.isZero()) {
                    // The rate is |amount| / |fcAmount|, e.g. 108 francs for 100 euros gives 1.08.
                    // It is not checked where the foreign amount is zero, which would divide by
                    // zero.
                    EXPECT_EQ(amountAt(sheet, row, 18),
                        Currency::fromDouble(m.amount.abs().toDouble() / m.fcAmount.abs().toDouble()));
                }
            }
        }
    }
};

TEST_F(TFViewAccountStatementTest, ForwardStatementOfASwissFrancAccountRunsFromTheOpeningBalance)
{
    choose(QStringLiteral("1020"));
    command(QStringLiteral("F_ViewAccountStatement"));
    const auto view = lastStatement();
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    const QList<Movement> movements = movementsOf(QStringLiteral("1020"));
    const int n = int(movements.size());
    ASSERT_GT(n, 3);
    const Currency opening = openingOf(QStringLiteral("1020")).first;

    EXPECT_EQ(sheet->Name(), QStringLiteral("Auszug 1020"));
    EXPECT_EQ(view->Count, n);
    // The period for a franc account is shown in row 2, column 14.
    EXPECT_EQ(sheet->Cells(2, 14).Value().stringValue(), QStringLiteral("von 01.01.2026 bis 31.12.2026"));
    // Row 4 is the opening row: the opening balance appears as debit and as balance.
    EXPECT_EQ(amountAt(sheet, 4, 12), opening);
    EXPECT_EQ(amountAt(sheet, 4, 14), opening);
    expectMovementRows(sheet, 5, 1, movements, opening, false, Currency());
    // The total line sums the opening row and the movements.
    Currency debit = opening;
    Currency credit;
    for (const Movement& m : movements)
        (m.amount > Currency() ? debit : credit) += m.amount.abs();
    EXPECT_EQ(sheet->Cells(n + 5, 7).Value().stringValue(), QStringLiteral("Total"));
    EXPECT_EQ(amountAt(sheet, n + 5, 12), debit);
    EXPECT_EQ(amountAt(sheet, n + 5, 13), credit);
    EXPECT_EQ(amountAt(sheet, n + 5, 14), debit - credit);
    // Column O starts the foreign-currency columns, hidden for a franc account.
    EXPECT_TRUE(sheet->Columns(QStringLiteral("O")).Hidden().boolValue());
    EXPECT_EQ(view->EntryRowFirst(), 5);
    // Movements fill rows 5 to n + 4, and the total sits at n + 5.
    EXPECT_EQ(view->EntryRowLast(), n + 4);
    EXPECT_EQ(handlerTraces().filter(QStringLiteral("WriteDetailAccount")).size(), 1);
    EXPECT_TRUE(handlerTraces().filter(QStringLiteral("Account = 1020 Bank UBS")).size() == 1);
}

TEST_F(TFViewAccountStatementTest, ReverseForeignCurrencyStatementKeepsTheNewestMovementAsAnEntryRow)
{
    choose(QStringLiteral("1021"), {{QStringLiteral("Reverse"), true}});
    command(QStringLiteral("F_ViewAccountStatement"));
    const auto view = lastStatement();
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    QList<Movement> movements = movementsOf(QStringLiteral("1021"));
    const int n = int(movements.size());
    ASSERT_GT(n, 0);
    const auto [opening, openingFC] = openingOf(QStringLiteral("1021"));

    // Newest first from row 4; the opening row below them; balances computed upwards.
    std::reverse(movements.begin(), movements.end());
    // In reverse order, the opening row sits below the n movements at row n + 4.
    EXPECT_EQ(amountAt(sheet, n + 4, 14), opening);
    EXPECT_EQ(amountAt(sheet, n + 4, 17), openingFC);
    Currency closing = opening;
    Currency closingFC = openingFC;
    for (const Movement& m : movements) {
        closing += m.amount;
        closingFC += m.fcAmount;
    }
    // Row 4 holds the newest movement and shows the closing balance, the opening plus every
    // movement.
    EXPECT_EQ(amountAt(sheet, 4, 14), closing);
    EXPECT_EQ(amountAt(sheet, 4, 17), closingFC);
    QList<Movement> oldestFirst(movements.rbegin(), movements.rend());
    // Reversed back to oldest first so the running balance grows from the opening, checked from
    // row n + 3 upward.
    expectMovementRows(sheet, n + 3, -1, oldestFirst, opening, true, openingFC);
    EXPECT_EQ(sheet->Cells(n + 5, 7).Value().stringValue(), QStringLiteral("Total"));
    EXPECT_EQ(sheet->Cells(3, 15).Value().stringValue(), QStringLiteral("Soll EUR"));
    EXPECT_EQ(sheet->Cells(3, 18).Value().stringValue(), QStringLiteral("Kurs EUR"));
    EXPECT_FALSE(sheet->Columns(QStringLiteral("O")).Hidden().boolValue());
    // With the foreign columns shown, the period moves to column 18.
    EXPECT_EQ(sheet->Cells(2, 18).Value().stringValue(), QStringLiteral("von 01.01.2026 bis 31.12.2026"));

    // The real rows: the newest movement is an entry row, the opening row is not.
    EXPECT_EQ(view->EntryRowFirst(), 4);
    EXPECT_EQ(view->EntryRowLast(), n + 3);
    EXPECT_EQ(view->OpeningRow(), n + 4);
    // Row 4 is the newest movement, so the editor opens on movements.first().booking from the
    // reversed list.
    EXPECT_TRUE(doubleClick(sheet, 4));
    ASSERT_EQ(suiteUi.callsOf(QStringLiteral("BookingEditor")).size(), 1);
    EXPECT_EQ(suiteUi.callsOf(QStringLiteral("BookingEditor")).last().caption,
        QStringLiteral("Buchung %1").arg(movements.first().booking));
    // The opening row is no entry row and gets the refusal box titled with the sheet name.
    EXPECT_TRUE(doubleClick(sheet, n + 4));
    EXPECT_EQ(
        shownBoxes(), QStringList {sheet->Name() + QStringLiteral("|Doppelklicken Sie eine Zeile mit einer Buchung!")});
}

TEST_F(TFViewAccountStatementTest, LastMovementsShowAtMostFiftyNewestFirst)
{
    for (const char* code : {"1000", "1021"}) {
        SCOPED_TRACE(code);
        // Statement type 2 lists the last movements, run once for each of the two accounts.
        choose(QString::fromLatin1(code), {{QStringLiteral("StatementType"), 2}});
        command(QStringLiteral("F_ViewAccountStatement"));
        const auto view = lastStatement();
        ASSERT_TRUE(view);
        const auto sheet = view->Sheet();
        QList<Movement> movements = movementsOf(QString::fromLatin1(code));
        std::reverse(movements.begin(), movements.end());
        const int n = int(movements.size());
        // Example: 120 movements show 50; 12 movements show all 12.
        const int shown = std::min(50, n);
        EXPECT_EQ(view->Count, shown);
        // ":" is no character of a sheet name: the factory makes it a blank.
        EXPECT_EQ(sheet->Name(), QStringLiteral("Auszug  %1").arg(QString::fromLatin1(code)));
        EXPECT_EQ(sheet->Cells(4, 7).Value().stringValue(), QStringLiteral("Aktueller Saldo"));
        // Row 4 shows the engine's current balance; each older row below is that balance minus the
        // newer amounts.
        Currency balance = core::goFinanceEngine->Accounts()->Item(QString::fromLatin1(code))->Balance();
        EXPECT_EQ(amountAt(sheet, 4, 14), balance);
        for (int p = 1; p <= shown; ++p) {
            EXPECT_EQ(value::CLng(sheet->Cells(4 + p, 4).Value()), movements[p - 1].movement) << p;
            EXPECT_EQ(amountAt(sheet, 4 + p, 14), balance) << p;
            // Going back one movement removes its amount, giving the balance shown on the next,
            // older row.
            balance -= movements[p - 1].amount;
        }
        // With more than 50 movements, row 55 (4 + 50 + 1) marks the cut with "...". Otherwise the
        // opening balance follows at row n + 5.
        if (n > 50) {
            EXPECT_EQ(sheet->Cells(55, 7).Value().stringValue(), QStringLiteral("..."));
        } else {
            EXPECT_EQ(sheet->Cells(n + 5, 7).Value().stringValue(), QStringLiteral("Anfangssaldo"));
            EXPECT_EQ(amountAt(sheet, n + 5, 14), openingOf(QString::fromLatin1(code)).first);
        }
    }
}

// An account with most of the year's movements has its last ones found by walking the bookings newest
// first; bookings with two movements on it and days and document numbers shared by several bookings
// put ties on every key but the movement's.
TEST_F(TFViewAccountStatementTest, TheLastMovementsOfAnAccountWithManyAreTheSameFoundByDate)
{
    {
        // The file is opened writable in an inner scope, so it is closed again before the command
        // reads it.
        suite::SqliteDb db(yearFile(2026));
        // Adds 300 bookings to account 1020. i % 9 spreads them over nine dates and i % 4 over
        // four document numbers. Every third booking gets a second movement of -3, so two
        // movements share one booking.
        db.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO BookEntries (ID, Date, DocumentID, JournalID) "
            "SELECT 900000 + i, julianday('2026-12-31') - 2415018.5 - i % 9, 9000 + i % 4, 0 FROM n;"
            "INSERT INTO Movements (EntryID, AccountID, Amount, Text) SELECT ID, "
            "(SELECT ID FROM Accounts WHERE Code = '1020'), 10 + ID % 50, 'Test' FROM BookEntries WHERE ID > 900000;"
            "INSERT INTO Movements (EntryID, AccountID, Amount, Text) SELECT ID, "
            "(SELECT ID FROM Accounts WHERE Code = '1020'), -3, 'Test' FROM BookEntries WHERE ID > 900000 AND ID % 3 = 0;"));
    }
    choose(QStringLiteral("1020"), {{QStringLiteral("StatementType"), 2}});
    command(QStringLiteral("F_ViewAccountStatement"));
    const auto view = lastStatement();
    ASSERT_TRUE(view);
    // Checks the form of the view's query as well as its result.
    EXPECT_TRUE(view->sql().contains(QStringLiteral("(Movements.AccountID + 0 = "))) << view->sql().toStdString();
    const auto sheet = view->Sheet();
    suite::SqliteDb db(yearFile(2026), suite::SqliteDb::Mode::ReadOnly);
    // Reference order: newest date, then highest document, then lowest movement ID, limited to 50
    // rows.
    auto query = db.prepare(QStringLiteral(
        "SELECT m.ID, m.Amount FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID JOIN Accounts a ON a.ID = "
        "m.AccountID WHERE a.Code = '1020' ORDER BY b.Date DESC, b.DocumentID DESC, m.ID LIMIT 50"));
    Currency balance = core::goFinanceEngine->Accounts()->Item(QStringLiteral("1020"))->Balance();
    int row = 5;
    for (; query.step(); ++row) {
        EXPECT_EQ(value::CLng(sheet->Cells(row, 4).Value()), suite::stored::longAt(query, 0)) << row;
        EXPECT_EQ(amountAt(sheet, row, 14), balance) << row;
        balance -= suite::stored::currencyAt(query, 1);
    }
    // 50 rows from 5 leave the loop at row 55, where the "..." line sits.
    EXPECT_EQ(row, 55);
    EXPECT_EQ(view->Count, 50);
    EXPECT_EQ(sheet->Cells(55, 7).Value().stringValue(), QStringLiteral("..."));
}

TEST_F(TFViewAccountStatementTest, LauncherRulesForEmptyStatementsAndCollectiveAccounts)
{
    const auto accounts = core::goFinanceEngine->Accounts();
    core::StatementRequest request;
    request.Account = accounts->Item(QStringLiteral("1300"));
    request.ShowMode = 0;
    // Account 1300 has no movements. With ShowMode 0, the launcher shows a box and writes no
    // sheet.
    EXPECT_EQ(views::WriteAccountStatement(request), 0);
    EXPECT_EQ(shownBoxes(), QStringList {QStringLiteral("Kontoauszug|Keine Buchungen gefunden!")});
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 0);

    boxes.clear();
    request.ShowMode = 2;
    // ShowMode 2 writes the empty statement without a box: only a total line at row 5, holding the
    // opening balance.
    EXPECT_EQ(views::WriteAccountStatement(request), 0);
    EXPECT_TRUE(shownBoxes().isEmpty());
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 1);
    const auto sheet = lastStatement()->Sheet();
    EXPECT_EQ(sheet->Cells(5, 7).Value().stringValue(), QStringLiteral("Total"));
    EXPECT_EQ(amountAt(sheet, 5, 12), openingOf(QStringLiteral("1300")).first);

    // Account 1100 is refused with the collective-account box, and no sheet is added.
    request.Account = accounts->Item(QStringLiteral("1100"));
    EXPECT_EQ(views::WriteAccountStatement(request), 0);
    EXPECT_EQ(shownBoxes(),
        QStringList {QStringLiteral("Tarvel Suite 5|Sammelkonten können nur unter dem Menubefehl 'Notariatsbilanz "
                                    "und Deckungsnachweis' ausgedruckt werden.")});
    EXPECT_EQ(core::goReports->ReportSheetsCount(), 1);
}

TEST_F(TFViewAccountStatementTest, SeveralChosenAccountsSkipGroupsAndCollectivesLastChosenFirst)
{
    // The group 100 and the collective 1100 are skipped without a box. The two real accounts come
    // out in reverse of the chosen order.
    choose(QStringLiteral("1021; 1100; 100; 1020"));
    command(QStringLiteral("F_ViewAccountStatement"));
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 2);
    EXPECT_EQ(core::goReports->ReportSheet(1)->Name(), QStringLiteral("Auszug 1020"));
    EXPECT_EQ(core::goReports->ReportSheet(2)->Name(), QStringLiteral("Auszug 1021"));
    EXPECT_TRUE(shownBoxes().isEmpty());
}

TEST_F(TFViewAccountStatementTest, RefreshAfterABookingMadeFromThePopupShowsIt)
{
    choose(QStringLiteral("1010"));
    command(QStringLiteral("F_ViewAccountStatement"));
    const auto view = lastStatement();
    const auto sheet = view->Sheet();
    const int before = int(movementsOf(QStringLiteral("1010")).size());

    // "Neu" opens the editor on the account's code; the booking made there appears on Refresh.
    suiteUi.answer(QStringLiteral("BookingEditor"),
        {{QStringLiteral("Date"), QStringLiteral("2026-12-20")},
            {QStringLiteral("Lines"),
                QVariantList {QVariantMap {{QStringLiteral("Debit"), QStringLiteral("1010")},
                    {QStringLiteral("Credit"), QStringLiteral("1000")},
                    {QStringLiteral("Amount"), QStringLiteral("77.70")},
                    {QStringLiteral("Text"), QStringLiteral("Einlage")}}}}});
    // Right-click on row 3 and "New" open the editor answered above. The booking debits 1010 by
    // 77.70 against 1000.
    EXPECT_TRUE(rightClick(sheet, 3, QStringLiteral("New")));
    const QList<Movement> movements = movementsOf(QStringLiteral("1010"));
    ASSERT_EQ(movements.size(), before + 1);

    // The refresh rewrites the same view: one more movement in rows 5 to before + 5, the total at
    // before + 6, and nothing below it.
    command(QStringLiteral("F_ViewRefresh"));
    EXPECT_EQ(lastStatement(), view);
    EXPECT_EQ(view->Count, before + 1);
    EXPECT_EQ(view->EntryRowLast(), before + 5);
    expectMovementRows(sheet, 5, 1, movements, openingOf(QStringLiteral("1010")).first, false, Currency());
    EXPECT_EQ(sheet->Cells(before + 6, 7).Value().stringValue(), QStringLiteral("Total"));
    EXPECT_TRUE(sheet->Cells(before + 7, 7).Value().isEmpty());
}

} // namespace

namespace {

TEST_F(TFViewAccountStatementTest, AZeroOpeningRowOfAnIncomeAccountIsHiddenWhereverItStands)
{
    // Account 6500 is checked in both orders: the opening row is row 4 forward and row n + 4 in
    // reverse.
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        choose(QStringLiteral("6500"), {{QStringLiteral("Reverse"), reverse}});
        command(QStringLiteral("F_ViewAccountStatement"));
        const auto view = lastStatement();
        const auto sheet = view->Sheet();
        const int n = int(movementsOf(QStringLiteral("6500")).size());
        ASSERT_GT(n, 0);
        const int opening = reverse ? n + 4 : 4;
        EXPECT_EQ(view->OpeningRow(), opening);
        EXPECT_TRUE(sheet->Rows(opening).Hidden().boolValue());
        // The neighbouring movement row, 5 forward and 4 in reverse, stays visible.
        EXPECT_FALSE(sheet->Rows(reverse ? 4 : 5).Hidden().boolValue());
    }
}

TEST_F(TFViewAccountStatementTest, AWriterStoppedByAFailureCountsTheRowsItWroteSoARefreshRemovesThem)
{
    // A sheet of 10 rows: the movements stop at row 10.
    core::ReportRows::SetSheetRowLimit(10);
    choose(QStringLiteral("1020"));
    command(QStringLiteral("F_ViewAccountStatement"));
    core::ReportRows::SetSheetRowLimit(0);
    const auto view = lastStatement();
    ASSERT_TRUE(view);
    const auto sheet = view->Sheet();
    // The failure is reported once, in a box titled with the sheet name.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.title, sheet->Name());
    // Rows 5 to 10 were written before the stop, and the view's row count reflects them.
    EXPECT_EQ(view->EntryRowLast(), 10);

    const QList<Movement> movements = movementsOf(QStringLiteral("1020"));
    sheet->Activate();
    command(QStringLiteral("F_ViewRefresh"));
    const int n = int(movements.size());
    expectMovementRows(sheet, 5, 1, movements, openingOf(QStringLiteral("1020")).first, false, Currency());
    EXPECT_EQ(sheet->Cells(n + 5, 7).Value().stringValue(), QStringLiteral("Total"));
    // The refreshed sheet has nothing below the total, so the rows of the cut-short run were
    // removed.
    EXPECT_TRUE(sheet->Cells(n + 6, 3).Value().isEmpty());
    EXPECT_EQ(view->Count, n);
}

} // namespace

namespace {

TEST_F(TFViewAccountStatementTest, TheQueryFollowsTypeJournalsAndDates)
{
    const auto account = core::goFinanceEngine->Accounts()->Item(QStringLiteral("1020"));
    const QString columns = QStringLiteral(
        " BookEntries.ID, Movements.ID, BookEntries.Date, BookEntries.DocumentID, Movements.Text, "
        "Movements.BalancingAccountID, BalancingCode, BookEntries.Reference, BookEntries.Valuta, Movements.TaxID, "
        "Movements.Amount, Movements.FCAmount");
    const QString head = QStringLiteral("SELECT DISTINCTROW") + columns
        + QStringLiteral(" FROM viewBookEntries WHERE (Movements.AccountID = %1)").arg(account->ID());
    const QString ascending = QStringLiteral(" ORDER BY BookEntries.Date, BookEntries.DocumentID, Movements.ID ASC;");
    const QString descending
        = QStringLiteral(" ORDER BY BookEntries.Date DESC, BookEntries.DocumentID DESC, Movements.ID ASC;");
    const value::Variant none;
    const value::Variant march(value::Date::fromYmd(2026, 3, 1));
    const struct {
        int type;
        value::Variant journals;
        value::Variant from;
        value::Variant to;
        QString expected;
    } cases[] = {
        {1, QString(), none, none, head + ascending},
        {3, QStringLiteral(" 3, 7"), none, none,
            head + QStringLiteral(" AND (BookEntries.Definitive is Null) AND (BookEntries.JournalID Not In (3,7))")
                + ascending},
        {4, none, march, none,
            head + QStringLiteral(" AND (NOT (BookEntries.Definitive is Null)) AND (BookEntries.Date >= #03/01/2026#)")
                + ascending},
        {0, none, QStringLiteral("kein Datum"), march,
            head + QStringLiteral(" AND (BookEntries.Date <= #03/01/2026#)") + ascending},
        {2, none, none, none,
            QString(head).replace(QStringLiteral("DISTINCTROW "), QStringLiteral("DISTINCTROW TOP 55 "))
                + descending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        auto view = std::make_shared<TFViewAccountStatement>();
        view->Account = account;
        view->StatementType = c.type;
        view->JournalsToExclude = c.journals;
        view->DateBeg = c.from;
        view->DateEnd = c.to;
        view->Populate(2);
        EXPECT_EQ(view->sql(), c.expected);
    }
    // A journal list that is no list of numbers never reaches the query.
    auto view = std::make_shared<TFViewAccountStatement>();
    view->Account = account;
    view->JournalsToExclude = QStringLiteral("3) OR (1=1");
    EXPECT_THROW(view->Populate(2), value::Error);
}

TEST_F(TFViewAccountStatementTest, PopupItemsFollowTheRowAndEntryIdsAreReadFromTheEntryRowsOnly)
{
    choose(QStringLiteral("1020"));
    command(QStringLiteral("F_ViewAccountStatement"));
    const auto view = lastStatement();
    const auto sheet = view->Sheet();
    // Row 2 is a heading row: the items that need a booking are disabled, while New, Sort and
    // Refresh stay enabled.
    EXPECT_TRUE(rightClick(sheet, 2));
    const QList<ui::PopupItem> items = popup()->shown().last();
    ASSERT_GE(items.size(), 8);
    const auto enabled = [&](const char* caption) {
        for (const ui::PopupItem& item : items)
            if (item.caption == QString::fromUtf8(caption))
                return item.enabled;
        ADD_FAILURE() << caption;
        return false;
    };
    EXPECT_FALSE(enabled("Bearbeiten"));
    EXPECT_TRUE(enabled("Neu"));
    EXPECT_FALSE(enabled("Löschen..."));
    EXPECT_FALSE(enabled("Zeigen..."));
    EXPECT_FALSE(enabled("Gegenkonto..."));
    EXPECT_TRUE(enabled("Sortieren..."));
    EXPECT_TRUE(enabled("Refresh"));

    // Row 4 is the opening row, outside the entry rows, so GetEntryID throws error 1000.
    sheet->Cells(4, 5).Select();
    try {
        view->GetEntryID();
        ADD_FAILURE() << "no error on the opening row";
    } catch (const value::Error& e) {
        EXPECT_EQ(e.number(), 1000);
        EXPECT_EQ(e.description(), QStringLiteral("Aktive Zelle ausserhalb Bewegungsbereich!"));
    }
    sheet->Cells(5, 5).Select();
    // On an entry row, the ID is read from the row's column 3, the booking ID.
    EXPECT_EQ(view->GetEntryID(), value::CLng(sheet->Cells(5, 3).Value()));
}

} // namespace

namespace {

TEST_F(TFViewAccountStatementTest, EscAnsweredWithYesEndsTheWalkOverSeveralAccountsAfterTheStatementInProgress)
{
    // Key state the test can press, installed for the command and removed afterwards.
    platform::LatchedKeyState keys;
    platform::setKeyState(&keys);
    // Pressed while the command runs: the command pumps events once before it starts (an Esc from
    // before the command does not count), the press comes with the next pump.
    pump.post([&] { pump.post([&] { keys.pressEscape(); }); });
    // The Esc box is answered with Yes.
    boxes.enqueue(ui::Answer::Yes);
    choose(QStringLiteral("1021; 1020"));
    command(QStringLiteral("F_ViewAccountStatement"));
    platform::setKeyState(nullptr);
    // The last chosen account, 1020, is written first. The Esc arrives while it is written, so
    // account 1021 is never written.
    ASSERT_EQ(core::goReports->ReportSheetsCount(), 1);
    EXPECT_EQ(core::goReports->ReportSheet(1)->Name(), QStringLiteral("Auszug 1020"));
    EXPECT_EQ(shownBoxes(), QStringList {QStringLiteral("ESC gedrückt|Abbrechen?")});
}

} // namespace
