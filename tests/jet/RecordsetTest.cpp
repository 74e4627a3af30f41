// Moving, searching and marking rows; what a recordset does once it or its database is closed.

#include "Fixture.h"

#include "jet/Constants.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "value/Conversions.h"

#include <gtest/gtest.h>

using namespace jet;

namespace {

using test::errorNumber;

// Reads a column of the current row and turns it into text with value::CStr, so every position
// check compares strings. It raises whatever Fields or Value raise, such as NoCurrentRecord at
// Bof. Callers on the joined query pass a qualified name such as Accounts_1.ID.
QString id(Recordset& rs, const char* field = "ID")
{
    return value::CStr(rs.Fields(field).Value());
}

} // namespace

// The query yields the IDs 1, 3 and 7 in that order. RecordCount reports the rows reached so far,
// not the rows the query holds: it is 1 right after opening and 3 only once MoveLast has reached
// the end.
TEST(Recordset, MovesWithBofEofAndCountsRowsReached)
{
    test::Fixture f;
    auto db = f.open();
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ID FROM Journals ORDER BY ID"), dbOpenSnapshot);
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 1); // rows reached so far
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(id(*rs), QStringLiteral("7"));
    rs->MovePrevious();
    EXPECT_EQ(id(*rs), QStringLiteral("3"));
    rs->MoveFirst();
    // MoveFirst followed by MovePrevious leaves the first row, so Bof turns true while Eof stays
    // false, and there is no current row to read.
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(errorNumber([&] { rs->Fields("ID").Value(); }), value::err::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs->MovePrevious(); }), value::err::NoCurrentRecord);
    // From Bof a single MoveNext comes back onto the first row. The mirror case at Eof refuses any
    // further MoveNext.
    rs->MoveNext();
    EXPECT_EQ(id(*rs), QStringLiteral("1"));
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), value::err::NoCurrentRecord);

    // No row has ID 99, so the result is empty: Bof and Eof are both true from the start, the
    // count is 0, and even MoveFirst has no row to move to.
    auto empty = db->OpenRecordset(QStringLiteral("SELECT ID FROM Journals WHERE ID = 99"), dbOpenSnapshot);
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    EXPECT_EQ(empty->RecordCount(), 0);
    EXPECT_EQ(errorNumber([&] { empty->MoveFirst(); }), value::err::NoCurrentRecord);
}

// The loop opens the same query forward-only in both ways, by the dbOpenForwardOnly type or by the
// dbForwardOnly option on a snapshot, and expects identical behaviour from each.
TEST(Recordset, ForwardOnlyStreamsAndRefusesToGoBack)
{
    test::Fixture f;
    auto db = f.open();
    for (const bool byType : {false, true}) {
        auto rs = byType
            ? db->OpenRecordset(QStringLiteral("SELECT ID FROM Journals ORDER BY ID"), dbOpenForwardOnly)
            : db->OpenRecordset(QStringLiteral("SELECT ID FROM Journals ORDER BY ID"), dbOpenSnapshot, dbForwardOnly);
        EXPECT_FALSE(rs->Bof());
        rs->MoveFirst(); // still on the first row: allowed
        rs->MoveNext();
        EXPECT_EQ(id(*rs), QStringLiteral("3"));
        // One MoveNext past the first row means two rows reached, so the count is 2 although the
        // query holds three.
        EXPECT_EQ(rs->RecordCount(), 2);
        // Once past the first row, every call that needs an earlier row raises
        // OperationNotSupported. This covers going back, searching from the start and taking a
        // bookmark to return to.
        EXPECT_EQ(errorNumber([&] { rs->MoveFirst(); }), value::err::OperationNotSupported);
        EXPECT_EQ(errorNumber([&] { rs->MovePrevious(); }), value::err::OperationNotSupported);
        EXPECT_EQ(errorNumber([&] { rs->FindFirst(QStringLiteral("ID = 1")); }), value::err::OperationNotSupported);
        EXPECT_EQ(errorNumber([&] { rs->Bookmark(); }), value::err::OperationNotSupported);
        // Two more moves pass ID 7 and leave the end; Bof stays false because the stream never
        // moved back.
        rs->MoveNext();
        rs->MoveNext();
        EXPECT_TRUE(rs->Eof());
        EXPECT_FALSE(rs->Bof());
    }
    auto empty
        = db->OpenRecordset(QStringLiteral("SELECT ID FROM Journals WHERE ID = 99"), dbOpenSnapshot, dbForwardOnly);
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
}

TEST(Recordset, GetRowsFetchesBlocksIndexedByFieldThenRow)
{
    test::Fixture f;
    auto db = f.open();
    for (const int options : {0, dbForwardOnly}) {
        auto rs
            = db->OpenRecordset(QStringLiteral("SELECT ID, Name FROM Journals ORDER BY ID"), dbOpenSnapshot, options);
        // Asking for 2 of the 3 rows fetches IDs 1 and 3 and moves on to the first row not
        // fetched, ID 7. The block is indexed as a.at(field, row): a.at(0, 1) is 3, the ID of the
        // second row, and a.at(1, 0) is System, the Name of the first.
        const value::Variant block = rs->GetRows(2);
        const auto& a = *block.arrayValue();
        ASSERT_EQ(a.rows(), 2); // fields
        ASSERT_EQ(a.columns(), 2); // rows
        EXPECT_EQ(a.at(0, 1), value::Variant(3));
        EXPECT_EQ(a.at(1, 0), value::Variant("System"));
        EXPECT_EQ(id(*rs), QStringLiteral("7"));
        // A request larger than what is left returns just the one remaining row and reaches Eof.
        // Asking again at Eof returns an empty block instead of raising.
        const value::Variant rest = rs->GetRows(100);
        EXPECT_EQ(rest.arrayValue()->columns(), 1);
        EXPECT_TRUE(rs->Eof());
        EXPECT_EQ(rs->GetRows(100).arrayValue()->columns(), 0);
    }
}

TEST(Recordset, FindsWithCriteriaAndReturnsByBookmark)
{
    test::Fixture f;
    auto db = f.open();
    // The chart's walk: the children of an account, then back to where a descent started.
    auto rs = db->QueryDefs().Item("viewAccountsRecursive")->OpenRecordset(dbOpenSnapshot);
    // FindFirst searches from the first row whatever the current position; for the parent 1, the
    // first child in row order is 10.
    rs->FindFirst(QStringLiteral("Accounts.ID=1"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(id(*rs, "Accounts_1.ID"), QStringLiteral("10"));
    // This bookmark on child 10 is what setBookmark restores after the descent into the children
    // of 10.
    const value::Variant mark = rs->Bookmark();
    rs->FindFirst(QStringLiteral("Accounts.ID=10"));
    EXPECT_EQ(id(*rs, "Accounts_1.ID"), QStringLiteral("12"));
    // FindNext searches from the row after the current one. After 12 the next child of 10 is 11,
    // and a further FindNext finds none.
    rs->FindNext(QStringLiteral("Accounts.ID=10"));
    EXPECT_EQ(id(*rs, "Accounts_1.ID"), QStringLiteral("11"));
    rs->FindNext(QStringLiteral("Accounts.ID=10"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(id(*rs, "Accounts_1.ID"), QStringLiteral("11")); // stays where it was
    rs->setBookmark(mark);
    EXPECT_EQ(id(*rs, "Accounts_1.ID"), QStringLiteral("10"));
    // From the restored row 10, FindNext on parent 1 gives 13. FindLast then searches back from
    // the end and lands on 14, and FindPrevious steps back to 13.
    rs->FindNext(QStringLiteral("Accounts.ID=1"));
    EXPECT_EQ(id(*rs, "Accounts_1.ID"), QStringLiteral("13"));
    rs->FindLast(QStringLiteral("Accounts.ID=1"));
    EXPECT_EQ(id(*rs, "Accounts_1.ID"), QStringLiteral("14"));
    rs->FindPrevious(QStringLiteral("Accounts.ID=1"));
    EXPECT_EQ(id(*rs, "Accounts_1.ID"), QStringLiteral("13"));
    // Text criteria ignore case; quotes of either kind; a criterion that names no field.
    rs->FindFirst(QStringLiteral("Accounts_1.Code = '1100' AND Name = \"DEBITOREN\""));
    EXPECT_FALSE(rs->NoMatch());
    // A criterion naming a field the recordset does not have raises TooFewParameters, as an
    // unknown name in a query does.
    EXPECT_EQ(errorNumber([&] { rs->FindFirst(QStringLiteral("Nope = 1")); }), value::err::TooFewParameters);

    // A second recordset over the same saved query refuses the first one's bookmark with
    // InvalidBookmark. It refuses a plain number that was never a bookmark in the same way.
    auto other = db->OpenRecordset(QStringLiteral("viewAccountsRecursive"), dbOpenSnapshot);
    EXPECT_EQ(errorNumber([&] { other->setBookmark(mark); }), value::err::InvalidBookmark);
    EXPECT_EQ(errorNumber([&] { other->setBookmark(value::Variant(1)); }), value::err::InvalidBookmark);

    auto journals = db->OpenRecordset(QStringLiteral("Journals"), dbOpenSnapshot);
    journals->FindFirst(QStringLiteral("Name=\"System\""));
    EXPECT_EQ(id(*journals), QStringLiteral("1"));
}

TEST(Recordset, TableRecordsetsSeekAlongAnIndex)
{
    test::Fixture f;
    auto db = f.open();
    // A table name opened with no type gives a table-type recordset, whose RecordCount knows all 8
    // rows at once. Seek before any index is set raises InvalidOperation.
    auto accounts = db->OpenRecordset(QStringLiteral("Accounts"));
    EXPECT_EQ(accounts->Type(), dbOpenTable);
    EXPECT_EQ(accounts->RecordCount(), 8);
    EXPECT_EQ(errorNumber([&] { accounts->Seek(QStringLiteral("="), 12); }), value::err::InvalidOperation);

    accounts->setIndex(QStringLiteral("ID")); // a column's name
    // Seek on the ID index with = 12 lands on the row with Code 1020. A missing key such as 99
    // sets NoMatch and leaves the position as it was. The > and < operators go to the nearest key
    // on either side of 12: 13 and 11.
    accounts->Seek(QStringLiteral("="), 12);
    ASSERT_FALSE(accounts->NoMatch());
    EXPECT_EQ(id(*accounts, "Code"), QStringLiteral("1020"));
    accounts->Seek(QStringLiteral("="), 99);
    EXPECT_TRUE(accounts->NoMatch());
    EXPECT_EQ(id(*accounts, "Code"), QStringLiteral("1020"));
    accounts->Seek(QStringLiteral(">"), 12);
    EXPECT_EQ(id(*accounts), QStringLiteral("13"));
    accounts->Seek(QStringLiteral("<"), 12);
    EXPECT_EQ(id(*accounts), QStringLiteral("11"));

    accounts->setIndex(QStringLiteral("Code")); // an index of the table: text order, case ignored
    // Setting an index moves to the first row of the new order; in Code order ID 1 comes first and
    // ID 10 second.
    EXPECT_EQ(id(*accounts), QStringLiteral("1"));
    accounts->MoveNext();
    EXPECT_EQ(id(*accounts), QStringLiteral("10"));
    // In text order, the first code at or after '11' belongs to ID 13.
    accounts->Seek(QStringLiteral(">="), QStringLiteral("11"));
    EXPECT_EQ(id(*accounts), QStringLiteral("13"));
    accounts->Seek(QStringLiteral("="), QStringLiteral("1100.01"));
    EXPECT_EQ(id(*accounts), QStringLiteral("14"));
    accounts->setIndex(QStringLiteral("PrimaryKey"));
    // The key 15.0, given as a double, still finds the integer key 15. A bookmark taken on a table
    // recordset brings the row back after MoveFirst.
    accounts->Seek(QStringLiteral("="), value::Variant(15.0));
    EXPECT_EQ(id(*accounts, "Code"), QStringLiteral("3000"));
    const value::Variant mark = accounts->Bookmark();
    accounts->MoveFirst();
    accounts->setBookmark(mark);
    EXPECT_EQ(id(*accounts), QStringLiteral("15"));

    // An unknown index raises NotAnIndex, an index on a snapshot raises OperationNotSupported, and
    // asking for the table type on a saved query raises InvalidOperation.
    EXPECT_EQ(errorNumber([&] { accounts->setIndex(QStringLiteral("NoSuchIndex")); }), value::err::NotAnIndex);
    auto snapshot = db->OpenRecordset(QStringLiteral("Accounts"), dbOpenSnapshot);
    EXPECT_EQ(errorNumber([&] { snapshot->setIndex(QStringLiteral("ID")); }), value::err::OperationNotSupported);
    EXPECT_EQ(errorNumber([&] { db->OpenRecordset(QStringLiteral("viewBookEntries"), dbOpenTable); }),
        value::err::InvalidOperation);
}

TEST(Recordset, ClosingTheDatabaseEndsItsRecordsetsWithAnError)
{
    test::Fixture f;
    auto db = f.open();
    auto held = db->OpenRecordset(QStringLiteral("SELECT ID FROM Journals"), dbOpenSnapshot);
    auto streaming = db->OpenRecordset(QStringLiteral("SELECT ID FROM Journals"), dbOpenSnapshot, dbForwardOnly);
    // The Field reference is held across Close to show that fields handed out earlier are ended
    // too, not only new lookups.
    Field& field = streaming->Fields("ID");
    // Closing twice does not raise, and the closed database still reports its path. Afterwards
    // both recordsets, the held Field and the database itself raise ObjectInvalid.
    db->Close();
    db->Close();
    EXPECT_EQ(db->Name(), f.financePath());
    EXPECT_EQ(errorNumber([&] { held->MoveNext(); }), value::err::ObjectInvalid);
    EXPECT_EQ(errorNumber([&] { held->Fields("ID"); }), value::err::ObjectInvalid);
    EXPECT_EQ(errorNumber([&] { field.Value(); }), value::err::ObjectInvalid);
    EXPECT_EQ(errorNumber([&] { streaming->Eof(); }), value::err::ObjectInvalid);
    EXPECT_EQ(errorNumber([&] { db->OpenRecordset(QStringLiteral("Journals")); }), value::err::ObjectInvalid);

    // A database released without Close stays open for the recordsets opened on it.
    auto rs
        = f.open()->OpenRecordset(QStringLiteral("SELECT ID FROM Journals ORDER BY ID"), dbOpenSnapshot, dbForwardOnly);
    rs->MoveNext();
    EXPECT_EQ(id(*rs), QStringLiteral("3"));
    // Closing the recordset itself ends it with the same ObjectInvalid as closing its database.
    rs->Close();
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), value::err::ObjectInvalid);
}
