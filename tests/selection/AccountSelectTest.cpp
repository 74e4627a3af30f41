/*
 * Tests AccountSelectLogic, which turns typed text and a mode into a LIKE query over ACCOUNTS and
 * a German prompt. It lists the hits in pages and takes the chosen account into AccountID, text,
 * Description and SQL. Each logic gets DatabaseFin from a FinanceFixture. onChanged counts how
 * often a taken account changes.
 */
#include "SelectionFixture.h"
#include "selection/AccountSelectLogic.h"

#include <gtest/gtest.h>

using selection::AccountSearchPattern;
using selection::AccountSelectLogic;
using selection::test::FinanceFixture;

// Each space-separated word is joined with "*" and wrapped in "*" on both sides. A leading "^"
// drops the leading "*", so "^a b" becomes "a*b*". Empty text stays empty.
TEST(AccountSelect, SearchPatterns)
{
    const std::pair<QString, QString> cases[] = {
        {"10", "*10*"}, {"^1", "1*"}, {"u b b", "*u*b*b*"}, {"^a b", "a*b*"}, {"", ""},
    };
    for (const auto& [text, pattern] : cases)
        EXPECT_EQ(AccountSearchPattern(text), pattern) << text.toStdString();
}

// A leading "." searches the code and a leading space searches the name. "^" anchors the match at
// the start. Plain digits search the code, while "^1" and "O'Neil" search the name. The quote in
// O'Neil is doubled. Mode 1 adds NOT IsMaster AND NOT IsSum, and mode 4 adds IsMaster, each in
// extra parentheses. A marker alone runs no query but still sets the prompt.
TEST(AccountSelect, TextClassificationQueryAndPrompt)
{
    FinanceFixture f;
    struct Case {
        int mode;
        QString text;
        QString query;  // "" when no search runs
        QString prompt;
    };
    // Every query starts with this prefix and is ordered by the column it searched.
    const QString select = QStringLiteral("SELECT Accounts.ID, Accounts.Code, Accounts.Name FROM ACCOUNTS WHERE (");
    const Case cases[] = {
        {1, "10", select + "(Accounts.Code LIKE '*10*') AND ((NOT IsMaster) AND (NOT IsSum))) ORDER BY Accounts.Code;",
            "Suchen nach Konto"},
        {0, "1000", select + "Accounts.Code LIKE '*1000*') ORDER BY Accounts.Code;", "Suchen nach Konto"},
        {0, "^1", select + "Accounts.Name LIKE '1*') ORDER BY Accounts.Name;", "Suchen nach Name"},
        {0, ".^10", select + "Accounts.Code LIKE '10*') ORDER BY Accounts.Code;", "Suchen nach Konto beginnend mit..."},
        {0, " ^ba", select + "Accounts.Name LIKE 'ba*') ORDER BY Accounts.Name;", "Suchen nach Name beginnend mit..."},
        {0, ".20", select + "Accounts.Code LIKE '*20*') ORDER BY Accounts.Code;", "Suchen nach Konto"},
        {0, " kasse", select + "Accounts.Name LIKE '*kasse*') ORDER BY Accounts.Name;", "Suchen nach Name"},
        {0, "O'Neil", select + "Accounts.Name LIKE '*O''Neil*') ORDER BY Accounts.Name;", "Suchen nach Name"},
        {4, "Deb", select + "(Accounts.Name LIKE '*Deb*') AND (IsMaster)) ORDER BY Accounts.Name;", "Suchen nach Name"},
        {0, ".", "", "Suchen nach Konto"},
        {0, " ^", "", "Suchen nach Name beginnend mit..."},
        {0, "^", "", "Suchen beginnend mit..."},
    };
    for (const Case& c : cases) {
        // A fresh logic per case keeps a previous case's mode and text from carrying over.
        AccountSelectLogic a;
        a.DatabaseFin = f.database();
        a.setMode(c.mode);
        a.setText(c.text);
        EXPECT_EQ(a.SearchSQL(), c.query) << c.text.toStdString();
        EXPECT_EQ(a.SearchMode(), c.prompt) << c.text.toStdString();
    }
}

TEST(AccountSelect, PagesOfHitsAndTakingAnAccount)
{
    FinanceFixture f;
    AccountSelectLogic a;
    a.DatabaseFin = f.database();
    int changed = 0;
    a.onChanged([&] { ++changed; });
    a.setMode(3);  // clients: the 25 accounts 1101 to 1125
    a.setText(QStringLiteral("1"));
    // Of 25 hits, the page shows 20 accounts plus the "more" row: 21 rows.
    ASSERT_EQ(a.rows().size(), 21);
    EXPECT_EQ(a.rows().first(), "1101  Klient 1");
    EXPECT_EQ(a.rows().last(), "... mehr Konten >>>>>>");
    EXPECT_TRUE(a.listVisible());
    // Row 20 is the "more" row. Double-clicking it loads all 25 hits and keeps the current index
    // at 20, without a changed call.
    a.setListCurrent(20);
    a.ListDoubleClick();
    ASSERT_EQ(a.rows().size(), 25);
    EXPECT_EQ(a.listCurrent(), 20);
    EXPECT_EQ(changed, 0);

    // Selecting row 1 takes "1102  Klient 2" with AccountID 102. It fires changed once, puts the
    // row into the text and hides the list.
    a.setListCurrent(1);
    EXPECT_EQ(a.AccountID(), 102);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(a.text(), "1102  Klient 2");
    EXPECT_EQ(a.Description(), "Konto: 1102  Klient 2");
    // With a column name, SQL uses that column. Without one, it uses the placeholder
    // <AccountCode>. The code is always quoted.
    EXPECT_EQ(a.SQL(QStringLiteral("Accounts.Code")), "(Accounts.Code='1102')");
    EXPECT_EQ(a.SQL(), "(<AccountCode>='1102')");
    EXPECT_FALSE(a.listVisible());

    // A key in the text box replaces the shown account and searches again; the choice holds until taken.
    a.TextKeyDown('5', 0);
    // Typing searches again for codes containing 5, but Description keeps the account taken
    // before.
    a.setText(QStringLiteral("5"));
    EXPECT_EQ(a.text(), "5");
    EXPECT_EQ(a.Description(), "Konto: 1102  Klient 2");
    EXPECT_EQ(a.rows(), (QStringList {"1105  Klient 5", "1115  Klient 15", "1125  Klient 25"}));

    a.EscapeTyped();
    EXPECT_EQ(a.Description(), "");
    EXPECT_EQ(a.SQL(), "");
    EXPECT_EQ(changed, 1);  // clearing raises nothing

    // setAccountID looks the account up and takes it, firing changed. ID 16 in the fixture is
    // 2000.02 O'Neil Handel.
    a.setAccountID(16);
    EXPECT_EQ(a.Description(), "Konto: 2000.02  O'Neil Handel");
    EXPECT_EQ(a.SQL(QStringLiteral("AccountCode")), "(AccountCode='2000.02')");
    EXPECT_EQ(changed, 2);
}

TEST(AccountSelect, ExactlyOnePageHasNoMoreRowAndARefusedSearchShowsNoHits)
{
    FinanceFixture f;
    AccountSelectLogic a;
    a.DatabaseFin = f.database();
    // MaxAcc is the page size. "11" matches exactly the 25 clients 1101 to 1125, so no "more" row
    // is added.
    a.MaxAcc = 25;
    a.setMode(3);
    a.setText(QStringLiteral("11"));
    EXPECT_EQ(a.rows().size(), 25);

    // The database refuses the search (here: it was closed); the list shows no hits, no error.
    a.DatabaseFin->Close();
    a.setText(QStringLiteral("112"));
    EXPECT_FALSE(a.listVisible());
    EXPECT_TRUE(a.rows().isEmpty());
}

// Without a database, no list is shown. setAccountID still stores the ID and fires changed. The
// text is two spaces, because the code and name are empty.
TEST(AccountSelect, WithoutDatabaseAnIdStillEntersTakenWithEmptyTexts)
{
    AccountSelectLogic a;
    int changed = 0;
    a.onChanged([&] { ++changed; });
    a.setText(QStringLiteral("10"));
    EXPECT_FALSE(a.listVisible());
    a.setAccountID(12);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(a.text(), "  ");
    EXPECT_EQ(a.Description(), "");
    EXPECT_EQ(a.AccountID(), 12);
}
