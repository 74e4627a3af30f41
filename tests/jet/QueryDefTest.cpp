// Saved and unsaved queries, temporary queries on read-only files, and action statements.

#include "Fixture.h"

#include "jet/Constants.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "value/Conversions.h"

#include <gtest/gtest.h>

using namespace jet;

namespace {

using test::errorNumber;

// The source may be a table, a saved query's name or SQL text. It opens as a snapshot and is read
// to its end.
QString rows(Database& db, const QString& source)
{
    auto rs = db.OpenRecordset(source, dbOpenSnapshot);
    return test::rowsText(*rs);
}

} // namespace

TEST(QueryDefs, SavedQueriesLiveInTheFileUntilDeleted)
{
    test::Fixture f;
    auto db = f.open(false);
    const int before = db->QueryDefs().Count();
    auto q = db->CreateQueryDef(QStringLiteral("qSums"),
        QStringLiteral("SELECT AccountID, Sum(Amount) AS Total FROM viewBookEntries GROUP BY AccountID"));
    EXPECT_EQ(q->Name(), QStringLiteral("qSums"));
    EXPECT_EQ(db->QueryDefs().Count(), before + 1);
    // Query names are looked up without regard to case.
    EXPECT_EQ(db->QueryDefs().Item("QSUMS")->SQL(), q->SQL());
    // A query over two saved queries, by their columns' qualified names.
    const QString overQueries = QStringLiteral(
        "SELECT qSums.Total FROM viewAccountsRecursive INNER JOIN qSums ON viewAccountsRecursive.Accounts_1.ID = "
        "qSums.AccountID WHERE Accounts_1.Code = '1020'");
    // Account 1020's movements are -100, 75.1234 and 0.1.
    EXPECT_EQ(rows(*db, overQueries), QStringLiteral("-24.7766"));
    // Accounts 11, 12, 14 and 15 have movements, which gives four rows and three separators.
    EXPECT_EQ(test::rowsText(*q->OpenRecordset(dbOpenSnapshot)).count(u'|'), 3);

    // Changing the SQL of a saved query also changes any query that builds on it: account 1020 now
    // counts its three movements.
    q->setSQL(QStringLiteral("SELECT AccountID, Count(*) AS Total FROM viewBookEntries GROUP BY AccountID"));
    EXPECT_EQ(rows(*db, overQueries), QStringLiteral("3"));
    db->Close();

    // On a new connection the changed SQL is still there, so the change was written to the file.
    auto reopened = f.open(false);
    EXPECT_EQ(reopened->QueryDefs()("qSums")->SQL(),
        QStringLiteral("SELECT AccountID, Count(*) AS Total FROM viewBookEntries GROUP BY AccountID"));
    // The clash check ignores case.
    EXPECT_EQ(errorNumber([&] { reopened->CreateQueryDef(QStringLiteral("qsums"), QStringLiteral("SELECT 1 AS X")); }),
        value::err::ObjectExists);
    // A table's name also counts as taken.
    EXPECT_EQ(
        errorNumber([&] { reopened->CreateQueryDef(QStringLiteral("Accounts"), QStringLiteral("SELECT 1 AS X")); }),
        value::err::ObjectExists);
    reopened->QueryDefs().Delete(QStringLiteral("qSums"));
    EXPECT_EQ(reopened->QueryDefs().Count(), before);
    EXPECT_EQ(errorNumber([&] { reopened->QueryDefs().Item("qSums"); }), value::err::ItemNotFound);
    EXPECT_EQ(errorNumber([&] { reopened->QueryDefs().Delete(QStringLiteral("qSums")); }), value::err::ItemNotFound);
    // Once the query is deleted, opening it by name reports a missing input table, not a missing
    // item.
    EXPECT_EQ(errorNumber([&] { reopened->OpenRecordset(QStringLiteral("qSums")); }), value::err::InputTableNotFound);
    // A query with an error is not saved.
    EXPECT_EQ(errorNumber([&] {
        // An unknown column is reported as too few parameters, and the query is not added.
        reopened->CreateQueryDef(QStringLiteral("qBad"), QStringLiteral("SELECT Nope FROM Accounts"));
    }),
        value::err::TooFewParameters);
    EXPECT_EQ(reopened->QueryDefs().Count(), before);
}

TEST(QueryDefs, ReadOnlyFilesKeepTemporaryQueriesOnTheConnection)
{
    test::Fixture f;
    auto db = f.open(true);
    EXPECT_FALSE(db->Updatable());
    // The sum report's way: a named query for the period, joined to the tree, deleted afterwards.
    db->CreateQueryDef(QStringLiteral("~TMP1"),
        QStringLiteral(
            "SELECT Movements.AccountID, Sum(Movements.Amount) AS [SumOfAmount] FROM BookEntries "
            "INNER JOIN Movements ON BookEntries.ID = Movements.EntryID WHERE (BookEntries.Date>=#03/01/2021#) "
            "GROUP BY Movements.AccountID;"));
    // A temporary query can be created on a read-only file, and it is found by name regardless of
    // case.
    EXPECT_TRUE(db->QueryDefs().Item("~tmp1"));
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT viewAccountsRecursive.*, [~TMP1].[SumOfAmount] FROM viewAccountsRecursive "
                       "LEFT JOIN [~TMP1] ON viewAccountsRecursive.Accounts_1.ID = [~TMP1].AccountID "
                       "ORDER BY Accounts_1.Position, Accounts_1.Code;"),
        dbOpenSnapshot);
    rs->FindFirst(QStringLiteral("Accounts_1.ID=12"));
    // Only entries 2, 3 and 4 fall on or after 1 March, so account 12 gets 75.1234 + 0.1 =
    // 75.2234, which is 752234 units.
    EXPECT_EQ(rs->Fields("SumOfAmount").Value(), value::Variant(value::Currency::fromUnits(752234)));
    // A second read-only connection counts one query fewer, because the temporary query lives only
    // on db's connection.
    EXPECT_EQ(f.engine.OpenDatabase(f.financePath(), value::Variant::missing(), true)->QueryDefs().Count(),
        db->QueryDefs().Count() - 1); // another connection does not see it
    db->QueryDefs().Delete(QStringLiteral("~TMP1"));
    EXPECT_EQ(errorNumber([&] { db->QueryDefs().Item("~TMP1"); }), value::err::ItemNotFound);

    // With an empty name the query is not saved, yet it still runs.
    auto unsaved = db->CreateQueryDef(QString(), QStringLiteral("SELECT Code FROM Accounts WHERE ID = 12"));
    EXPECT_EQ(test::rowsText(*unsaved->OpenRecordset(dbOpenSnapshot)), QStringLiteral("1020"));
    EXPECT_EQ(unsaved->Name(), QString());
}

TEST(QueryDefs, ExecuteRunsActionStatements)
{
    test::Fixture f;
    auto db = f.open(false);
    // Uses the engine's syntax: a #date# literal and a double-quoted string that holds single
    // quotes.
    db->Execute(QStringLiteral(
        "INSERT INTO BookEntries (ID, Date, Text, JournalID) VALUES (10, #07/01/2021#, \"Neu 'x'\", 3)"));
    EXPECT_EQ(db->RecordsAffected(), 1);
    // Only accounts 11 and 12 have ParentID 10, so two movements are inserted.
    db->Execute(QStringLiteral(
        "INSERT INTO Movements (EntryID, AccountID, Amount) SELECT 10, ID, 0.05 FROM Accounts WHERE ParentID = 10"));
    EXPECT_EQ(db->RecordsAffected(), 2);
    db->Execute(QStringLiteral("UPDATE Movements SET Amount = Amount * 2 WHERE EntryID = 10"));
    EXPECT_EQ(db->RecordsAffected(), 2);
    // An UPDATE with a join marks both accounts. Account 12 was marked already, so the count below
    // stays at 2.
    db->Execute(QStringLiteral("UPDATE Accounts INNER JOIN Movements ON Accounts.ID = Movements.AccountID SET "
                               "Accounts.DeleteOnCloture = True WHERE Movements.EntryID = 10"));
    // The two movements of 0.05 are doubled to 0.1 each, which sums to 0.2.
    EXPECT_EQ(rows(*db,
                  QStringLiteral("SELECT Date, Text, Sum(Amount) AS S FROM viewBookEntries WHERE BookEntries.ID = 10 "
                                 "GROUP BY Date, Text")),
        QStringLiteral("2021-07-01,Neu 'x',0.2"));
    EXPECT_EQ(rows(*db, QStringLiteral("SELECT Count(*) FROM Accounts WHERE DeleteOnCloture")), QStringLiteral("2"));
    // An action query written as DELETE * can be saved.
    db->CreateQueryDef(QStringLiteral("qClean"), QStringLiteral("DELETE * FROM Movements WHERE EntryID = 10"));
    // Execute also takes the name of a saved action query.
    db->Execute(QStringLiteral("qClean"));
    EXPECT_EQ(db->RecordsAffected(), 2);
    // Running it again through its QueryDef finds nothing left to delete.
    db->QueryDefs().Item("qClean")->Execute();

    EXPECT_EQ(
        errorNumber([&] { db->Execute(QStringLiteral("SELECT * FROM Accounts")); }), value::err::CannotExecuteSelect);
    // ID 12 already exists in Accounts.
    EXPECT_EQ(errorNumber([&] { db->Execute(QStringLiteral("INSERT INTO Accounts (ID) VALUES (12)")); }),
        value::err::DuplicateIndexValue);
    // An action query cannot be opened as a recordset.
    EXPECT_EQ(errorNumber([&] { db->OpenRecordset(QStringLiteral("qClean")); }), value::err::InvalidOperation);
    auto readOnly = f.open(true);
    // A read-only connection refuses writes with its own error number.
    EXPECT_EQ(
        errorNumber([&] { readOnly->Execute(QStringLiteral("DELETE FROM Movements")); }), value::err::DatabaseReadOnly);
}
