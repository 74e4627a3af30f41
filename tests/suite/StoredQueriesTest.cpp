// The Finance year read through the database layer with the add-in's Access SQL: the stored
// queries and tables answer the statements the views send, by the names the views read.

#include "jet/Constants.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "suite/SuiteTest.h"
#include "suite/store/SqliteDb.h"
#include "value/Conversions.h"

#include <gtest/gtest.h>

namespace {

using value::Variant;

// Each test opens the second generated demo file through the jet engine. rows() counts what a
// statement in the add-in's Access SQL returns through that layer, and direct() counts the same
// data straight from the SQLite file, so each comparison checks the layer's translation against
// the raw tables.
class StoredQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { db = engine.OpenDatabase(suitetest::demoFiles().files[1], false, true); }

    // Walks a snapshot to Eof, counting one per row, and closes it; a statement that matches
    // nothing gives 0.
    int rows(const QString& sql)
    {
        auto rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        int n = 0;
        for (; !rs->Eof(); rs->MoveNext())
            ++n;
        rs->Close();
        return n;
    }

    // Opens its own read-only handle on the same file for each call, so the count never passes
    // through the jet layer; the text is read as UTF-8.
    std::int64_t direct(const char* sql)
    {
        suite::SqliteDb file(suitetest::demoFiles().files[1], suite::SqliteDb::Mode::ReadOnly);
        return file.scalarInt(QString::fromUtf8(sql));
    }

    // Declared before db, so members are destroyed in reverse order and the database is released
    // before the engine that opened it.
    jet::DBEngine engine;
    std::shared_ptr<jet::Database> db;
};

// One date filter written three ways (view.table.column, table.column, bare column) must select
// the same movements, and the view's row must answer to each of these names.
TEST_F(StoredQueriesTest, BookEntriesAnswerByAllThreeNameForms)
{
    // The raw count that every name form must reproduce; asserting it positive keeps an empty
    // result on both sides from passing.
    const int quarter = int(direct("SELECT COUNT(*) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID "
                                   "WHERE b.Date BETWEEN 46023 AND 46112"));
    ASSERT_GT(quarter, 0);
    // Each form replaces %1 in an otherwise identical statement, so only the name resolution
    // differs.
    for (const char* name : {"viewBookEntries.BookEntries.Date", "BookEntries.Date", "Date"}) {
        const QString sql = QStringLiteral("SELECT viewBookEntries.* FROM viewBookEntries WHERE (%1 Between "
                                           "#01/01/2026# AND #03/31/2026#) ORDER BY viewBookEntries.BookEntries.ID "
                                           "ASC, viewBookEntries.Movements.ID ASC;")
                                .arg(QString::fromLatin1(name));
        EXPECT_EQ(rows(sql), quarter) << name;
    }
    // Forward-only over the whole view, ordered by entry then movement, so the first row is
    // expected to be entry 1, movement 1.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT viewBookEntries.* FROM viewBookEntries ORDER BY "
                                               "viewBookEntries.BookEntries.ID ASC, viewBookEntries.Movements.ID ASC;"),
        jet::dbOpenSnapshot, jet::dbForwardOnly);
    ASSERT_FALSE(rs->Eof());
    // The bare name's value is the reference: it must come back as a Date, not as the number the
    // file stores, and the qualified forms must give an equal Variant.
    const Variant date = rs->Fields("Date").Value();
    EXPECT_EQ(date.kind(), Variant::Kind::Date);
    EXPECT_EQ(rs->Fields("BookEntries.Date").Value(), date);
    EXPECT_EQ(rs->Fields("viewBookEntries.BookEntries.Date").Value(), date);
    EXPECT_EQ(rs->Fields("BookEntries.ID").Value(), Variant(1));
    EXPECT_EQ(rs->Fields("Movements.ID").Value(), Variant(1));
    // Amount must arrive as Currency.
    EXPECT_EQ(rs->Fields("Amount").Value().kind(), Variant::Kind::Currency);
    // Each column the views read must be found by its bare name; indexOf is negative for a missing
    // one.
    for (const char* field : {"DocumentID", "Code", "BalancingCode", "Text", "BalancingAccountID", "Reference",
             "Valuta", "TaxID", "FCAmount", "JournalID", "Definitive", "DefinitiveJournal", "CreatedBy", "ChangedBy",
             "Tag", "Tags", "AccountID"})
        EXPECT_GE(rs->Fields().indexOf(QString::fromLatin1(field)), 0) << field;
    rs->Close();
}

// Each case pairs a statement a view sends with a hand-written SQLite count of the rows it should
// find.
TEST_F(StoredQueriesTest, TheViewsStatementsFindWhatTheFileHolds)
{
    struct Case {
        const char* access;
        const char* sqlite;
    } cases[] = {
        // Account statement, last movements, definitive marks.
        {"SELECT DISTINCTROW * FROM viewBookEntries WHERE (Movements.AccountID = 8) AND (BookEntries.Date <= "
         "#06/30/2026#) ORDER BY BookEntries.Date, BookEntries.DocumentID, Movements.ID ASC;",
            "SELECT COUNT(*) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE m.AccountID = 8 AND "
            "b.Date <= 46203"},
        {"SELECT DISTINCTROW * FROM viewBookEntries WHERE (Movements.AccountID = 8) AND (BookEntries.Definitive is "
         "Null);",
            "SELECT COUNT(*) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE m.AccountID = 8 AND "
            "b.Definitive IS NULL"},
        {"SELECT viewBookEntries.* FROM viewBookEntries WHERE (viewBookEntries.BookEntries.DefinitiveJournal = 1) "
         "ORDER BY viewBookEntries.BookEntries.Date ASC;",
            "SELECT COUNT(*) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE b.DefinitiveJournal = 1"},
        {"SELECT viewBookEntries.* FROM viewBookEntries WHERE (viewBookEntries.BookEntries.Definitive = 2);",
            "SELECT COUNT(*) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE b.Definitive = 2"},
        {"SELECT viewBookEntries.* FROM viewBookEntries WHERE (viewBookEntries.BookEntries.JournalID Not In (2,3));",
            "SELECT COUNT(*) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE b.JournalID NOT IN (2,3)"},
        // Tagged bookings and the personal journal (a user name with an apostrophe, quoted).
        {"SELECT viewBookEntries.* FROM viewBookEntries WHERE ((viewBookEntries.Tags) Like \"*Klient=0010*\");",
            "SELECT COUNT(*) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE b.Tags LIKE "
            "'%Klient=0010%'"},
        {"SELECT viewBookEntries.* FROM viewBookEntries WHERE (viewBookEntries.BookEntries.CreatedBy = 'Luca "
         "D''Angelo' OR viewBookEntries.BookEntries.ChangedBy='Luca D''Angelo');",
            "SELECT COUNT(*) FROM Movements m JOIN BookEntries b ON b.ID = m.EntryID WHERE b.CreatedBy = 'Luca "
            "D''Angelo' OR b.ChangedBy = 'Luca D''Angelo'"},
        // Account catalog, account search, collective accounts, journals, business years, currencies.
        {"SELECT * FROM Accounts WHERE (IsGeneralLedger=True AND IsSum=False AND Class=1 AND DeleteOnCloture=False) "
         "ORDER BY Code;",
            "SELECT COUNT(*) FROM Accounts WHERE IsGeneralLedger <> 0 AND IsSum = 0 AND Class = 1"},
        {"SELECT * FROM Accounts WHERE (MasterID=24 AND IsMaster=False) ORDER BY Name;",
            "SELECT COUNT(*) FROM Accounts WHERE MasterID = 24"},
        {"SELECT Accounts.ID, Accounts.Code, Accounts.Name FROM ACCOUNTS WHERE ((Accounts.Code LIKE '*10*') AND "
         "((NOT IsMaster) AND (NOT IsSum))) ORDER BY Accounts.Code;",
            "SELECT COUNT(*) FROM Accounts WHERE Code LIKE '%10%' AND IsMaster = 0 AND IsSum = 0"},
        {"SELECT * FROM Accounts WHERE (IsMaster = TRUE) ORDER BY Code;",
            "SELECT COUNT(*) FROM Accounts WHERE IsMaster <> 0"},
        {"SELECT * FROM Journals ORDER BY ID;", "SELECT COUNT(*) FROM Journals"},
        {"SELECT * FROM BusinessYears ORDER BY Beginn ASC;", "SELECT COUNT(*) FROM BusinessYears"},
        {"SELECT ForeinCurrencies.*, ForeinCurrencyHistories.* FROM ForeinCurrencies INNER JOIN "
         "ForeinCurrencyHistories ON ForeinCurrencies.ID = ForeinCurrencyHistories.ForeinCurrencyID ORDER BY Code, "
         "RateCode;",
            "SELECT COUNT(*) FROM ForeinCurrencyHistories"},
    };
    // The positive check on the raw count keeps a case where both sides find nothing from passing
    // as equal.
    for (const Case& c : cases) {
        EXPECT_GT(direct(c.sqlite), 0) << c.sqlite;
        EXPECT_EQ(rows(QString::fromUtf8(c.access)), direct(c.sqlite)) << c.access;
    }
    // Pins the account with Code '2030' to ID 24, which the MasterID=24 case above relies on.
    EXPECT_EQ(direct("SELECT ID FROM Accounts WHERE Code = '2030'"), 24);
}

TEST_F(StoredQueriesTest, TheAccountTreeListsEachGroupsSubAccounts)
{
    // The stored query is opened by name from QueryDefs, not from SQL text, so its own definition
    // is what gets tested.
    auto rs = db->QueryDefs().Item(QStringLiteral("viewAccountsRecursive"))->OpenRecordset(jet::dbOpenSnapshot);
    // Group 1 is searched by criteria string; its first row must be the summing sub-account with
    // Code "1".
    rs->FindFirst(QStringLiteral("Accounts.ID=1"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Accounts_1.Code").Value(), Variant("1"));
    EXPECT_EQ(rs->Fields("IsSum").Value(), Variant(true));
    // FindNext continues past the current row with the same criteria: the second row is
    // "Passiven", and a third search must fail, so group 1 has exactly two rows.
    rs->FindNext(QStringLiteral("Accounts.ID=1"));
    EXPECT_EQ(rs->Fields("Accounts_1.Name").Value(), Variant("Passiven"));
    rs->FindNext(QStringLiteral("Accounts.ID=1"));
    EXPECT_TRUE(rs->NoMatch());
    // A collective account is no group but carries its own ID in MasterID; its client accounts are
    // its rows, with the sums the reports read.
    rs->FindFirst(QStringLiteral("Accounts_1.Code='2030'"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("IsSum").Value(), Variant(false));
    // On the collective account's own row, MasterID equals its ID.
    const Variant master = rs->Fields("Accounts_1.ID").Value();
    EXPECT_EQ(rs->Fields("MasterID").Value(), master);
    // On this row Balance and ChildrensBalance must be equal.
    const Variant total = rs->Fields("Accounts_1.Balance").Value();
    EXPECT_EQ(rs->Fields("Accounts_1.ChildrensBalance").Value(), total);
    // The criteria are built from the ID just read, via CStr; the row found has 2030 as the
    // parent, its client 0010 as the sub-account, and MasterID 0.
    rs->FindFirst(QStringLiteral("Accounts.ID=") + value::CStr(master));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Fields("Accounts.Code").Value(), Variant("2030"));
    EXPECT_EQ(rs->Fields("Accounts_1.Code").Value(), Variant("0010"));
    EXPECT_EQ(rs->Fields("MasterID").Value(), Variant(0));
}

} // namespace
