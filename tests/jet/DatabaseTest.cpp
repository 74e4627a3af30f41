// Statements as the views send them, run on the fixture databases with the rows they must give.

#include "Fixture.h"

#include "jet/Constants.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "value/Conversions.h"

#include <gtest/gtest.h>

using namespace jet;

namespace {

// One table-driven case: the file to run on, the statement, the fields to render, and the expected
// rows as show renders them. Each case opens its own recordset, so the order of the entries does
// not matter.
struct Query {
    bool reporting; // run on the Reporting file, else on the Finance file
    const char* sql; // %FINANCE% stands for the Finance file's full name
    const char* fields; // the fields to show, by the names the views read; nullptr for all
    // Expected text: rows separated by "|" and values within a row by ",". The single value "x"
    // marks a case that must fail with an error instead of giving rows.
    const char* rows;
};

// Renders a recordset by reading from the current row up to Eof, so it uses the recordset up and a
// second call would return an empty string. Each value is looked up through Fields(name), so a
// qualified name such as "Accounts.ID" goes through the same lookup the views use.
QString show(Recordset& rs, const char* fields)
{
    // With no field list, every column is rendered by the fixture's helper instead.
    if (!fields)
        return test::rowsText(rs);
    // The list is split on "," without trimming, so it must not contain spaces:
    // "Accounts.ID,Amount" gives two names, while "Accounts.ID, Amount" would look up " Amount".
    const QStringList names = QString::fromUtf8(fields).split(u',');
    QStringList rows;
    // Reads the current row before MoveNext; on an empty result Eof is true at once and the
    // function returns an empty string.
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (const QString& n : names)
            values << test::valueText(rs.Fields(n).Value());
        // Values are joined in the order of the field list, not in column order, so
        // "Accounts.ID,Movements.ID,BookEntries.ID,Amount" gives a row such as "12,2,1,-100".
        rows << values.join(u',');
    }
    // Two rows give for example "12,2,1,-100|12,5,3,75.1234"; no rows give "".
    return rows.join(u'|');
}

} // namespace

// Every comparison carries the statement text, so a failing entry is named in the output while the
// loop goes on with the remaining entries.
TEST(Statements, GiveTheRowsTheViewsExpect)
{
    // Expected values such as "Null", "True" and dates like "2021-03-05" or "2021-12-31 18:00" are
    // the fixture's text forms of the values, as valueText produces them.
    const Query queries[]
        = {
            // Batch statements: counts, the movement query over three tables, the list in print order
            // (Booleans: False sorts after True, as -1 sorts before 0).
            {false,
                R"(SELECT Count(ID) as Total FROM Accounts WHERE ((IsGeneralLedger=True) AND (Code >= "1000") AND (Code <= "1100"));)",
                "Total", "3"},
            {false,
                R"(SELECT Count(ID) as Total FROM Movements WHERE AccountID IN (SELECT ID FROM Accounts WHERE ((Code >= "1000") AND (Code <= "1100")));)",
                "Total", "5"},
            {false,
                R"(SELECT Accounts.*, Movements.*, BookEntries.* FROM BookEntries INNER JOIN (Accounts INNER JOIN Movements ON Accounts.ID = Movements.AccountID) ON BookEntries.ID = Movements.EntryID WHERE ((Code = "1020") AND (Date BETWEEN #01/01/2021# AND #03/31/2021#)) ORDER BY Accounts.Code, BookEntries.Date;)",
                "Accounts.ID,Movements.ID,BookEntries.ID,Amount", "12,2,1,-100|12,5,3,75.1234"},
            {false,
                R"(SELECT ID, IsGeneralLedger, Code FROM Accounts WHERE (MasterID > 0 OR DeleteOnCloture = True) ORDER BY IsGeneralLedger DESC, Code ASC;)",
                nullptr, "14,False,1100.01|12,True,1020"},
            {false,
                R"(SELECT ID, IsGeneralLedger, Code FROM Accounts WHERE (MasterID > 0 OR DeleteOnCloture = True) ORDER BY IsGeneralLedger ASC, Code DESC;)",
                nullptr, "12,True,1020|14,False,1100.01"},
            // Account statement: journals left out, a date range (a booking at 18:00 on the last day
            // lies after #12/31/2021#), the last movements, posted and unposted bookings.
            {false,
                R"(SELECT DISTINCTROW * FROM viewBookEntries WHERE (Movements.AccountID = 12) AND (BookEntries.JournalID Not In (1)) AND (BookEntries.Date Between #01/01/2021# AND #12/31/2021#) ORDER BY BookEntries.Date, BookEntries.DocumentID, Movements.ID ASC;)",
                "BookEntries.ID,Movements.ID,Date,Amount,Text", "3,5,2021-03-05,75.1234,Zahlung Müller"},
            {false,
                R"(SELECT DISTINCTROW TOP 2 * FROM viewBookEntries WHERE (Movements.AccountID = 12) ORDER BY BookEntries.Date DESC, BookEntries.DocumentID DESC, Movements.ID ASC;)",
                "BookEntries.ID,Movements.ID,Date", "4,7,2021-12-31 18:00|3,5,2021-03-05"},
            {false,
                R"(SELECT DISTINCTROW * FROM viewBookEntries WHERE (Movements.AccountID = 11) AND (NOT (BookEntries.Definitive is Null)) ORDER BY BookEntries.Date, BookEntries.DocumentID, Movements.ID ASC;)",
                "BookEntries.ID,Movements.ID,Text,BalancingAccountID", R"(2,3,Barverkauf "Sofort",15)"},
            {false,
                R"(SELECT DISTINCTROW * FROM viewBookEntries WHERE (Movements.AccountID = 11) AND (BookEntries.Definitive is Null) AND (BookEntries.Date <= #01/31/2021#) ORDER BY BookEntries.Date, BookEntries.DocumentID, Movements.ID ASC;)",
                "BookEntries.ID,Movements.ID,BalancingAccountID", "1,1,Null"},
            // Journal: the user condition compares text without regard to case; the last n rows; a
            // definitive journal; all bookings.
            {false,
                R"(SELECT DISTINCTROW TOP 3 viewBookEntries.* FROM viewBookEntries WHERE (viewBookEntries.BookEntries.CreatedBy = 'ANNA' OR viewBookEntries.BookEntries.ChangedBy='Anna')  ORDER BY viewBookEntries.BookEntries.ID DESC, viewBookEntries.Movements.ID ASC;)",
                "BookEntries.ID,Movements.ID", "3,5|3,6|2,3"},
            {false,
                R"(SELECT viewBookEntries.* FROM viewBookEntries WHERE (viewBookEntries.BookEntries.DefinitiveJournal = 12) ORDER BY viewBookEntries.BookEntries.Date ASC, viewBookEntries.BookEntries.DocumentID ASC, viewBookEntries.Movements.ID ASC;)",
                "BookEntries.ID,Movements.ID,Definitive", "2,3,2021-04-14|2,4,2021-04-14"},
            {false,
                R"(SELECT viewBookEntries.* FROM viewBookEntries WHERE (not viewBookEntries.BookEntries.Definitive is Null) AND (viewBookEntries.BookEntries.JournalID Not In (0,3)) ORDER BY viewBookEntries.BookEntries.ID ASC, viewBookEntries.Movements.ID ASC;)",
                "BookEntries.ID,Movements.ID,JournalID", "2,3,7|2,4,7"},
            // Literal text stays literal: quotes, ";", "--", "*" and "#" inside the literals.
            {false,
                R"(SELECT ID FROM BookEntries WHERE Tag = "x*y;--" OR Text = 'Barverkauf "Sofort"' OR Text = "' OR ''='" OR Tag = '#01/01/2021#';)",
                nullptr, "2|3"},
            // Booking lookup by date and a tag pattern with wildcards.
            {false, R"(SELECT ID FROM BookEntries WHERE((Date=#03/05/2021#) AND (Tag LIKE "*y;-*"));)", nullptr, "3"},
            // Detail statement over the years: constant column, two IDs, bare names.
            {false,
                R"(SELECT DISTINCTROW 1 AS YearID, BookEntries.ID, Movements.ID, Date, DocumentID, Text, BalancingAccountID, Amount FROM viewBookEntries WHERE (Movements.AccountID = 11) ORDER BY BookEntries.Date DESC, BookEntries.DocumentID DESC, Movements.ID DESC;)",
                nullptr, R"(1,2,3,2021-03-05,2,Barverkauf "Sofort",15,250.5|1,1,1,2021-01-04,1,Eröffnung,Null,100)"},
            {false, R"(SELECT ID FROM Accounts WHERE Code = '1020';)", nullptr, "12"},
            {false, R"(SELECT * FROM BusinessYears ORDER BY Beginn DESC;)", "ID,Beginn,dbname", "1,2021-01-01,finance"},
            // Account catalog sections and the chart's group test.
            {false,
                R"(SELECT * FROM Accounts WHERE (IsGeneralLedger=True AND IsSum=False AND Class=1 AND DeleteOnCloture=False) ORDER BY Name;)",
                "ID,Balance", "13,0|11,350.5"},
            {false,
                R"(SELECT * FROM Accounts WHERE (IsGeneralLedger=True AND IsSum=False AND Class=1 AND DeleteOnCloture=False) AND (Balance > 0) ORDER BY Code;)",
                "ID", "11"},
            {false, R"(SELECT * FROM Accounts WHERE (ParentID=10);)", "ID", "11|12"},
            // Account search: Like patterns, NOT on Booleans, upper-case table name.
            {false,
                R"(SELECT Accounts.ID, Accounts.Code, Accounts.Name FROM ACCOUNTS WHERE ((Accounts.Code LIKE '*10*') AND ((NOT IsMaster) AND (NOT IsSum))) ORDER BY Accounts.Code;)",
                nullptr, "11,1000,Kasse|12,1020,Bank|14,1100.01,Müller AG"},
            {false,
                R"(SELECT Accounts.ID, Accounts.Code, Accounts.Name FROM ACCOUNTS WHERE ((Accounts.Name LIKE '*m?ller*') AND ((NOT IsMaster) AND (NOT IsSum) AND (MasterID > 0))) ORDER BY Accounts.Name;)",
                nullptr, "14,1100.01,Müller AG"},
            {false, R"(SELECT * FROM Accounts WHERE (IsMaster = TRUE) ORDER BY Code;)", "ID,Code", "13,1100"},
            {false, R"(SELECT * FROM Journals ORDER BY ID;)", nullptr, "1,System,SYS|3,Bank,BK|7,Kasse,KA"},
            // Entry search: nested outer joins, every criterion, the counter account's code and name.
            {false,
                R"(SELECT TOP 10 BookEntries.*, Movements.*, Accounts.*, Accounts_1.Code AS BalancingCode, Accounts_1.Name AS BalancingName FROM BookEntries LEFT JOIN (Accounts RIGHT JOIN (Movements LEFT JOIN Accounts AS Accounts_1 ON Movements.BalancingAccountID = Accounts_1.ID) ON Accounts.ID = Movements.AccountID) ON BookEntries.ID = Movements.EntryID WHERE ((Date BETWEEN #03/01/2021# AND #03/31/2021#) AND (Text LIKE '*müller*') AND (ABS(Amount) >= 75) AND (Accounts.Code='1020') AND (BookEntries.JournalID NOT IN (0, 7)) AND (Accounts.IsGeneralLedger OR Accounts.MasterID IN (13))) ORDER BY Accounts.Code ASC, Date ASC, BookEntries.ID ASC, Movements.ID ASC;)", "BookEntries.ID,Movements.ID,Accounts.ID,Code,BalancingCode,BalancingName",
                "3,5,12,1020,1100.01,Müller AG"},
            {false,
                R"(SELECT BookEntries.*, Movements.*, Accounts.*, Accounts_1.Code AS BalancingCode, Accounts_1.Name AS BalancingName FROM BookEntries LEFT JOIN (Accounts RIGHT JOIN (Movements LEFT JOIN Accounts AS Accounts_1 ON Movements.BalancingAccountID = Accounts_1.ID) ON Accounts.ID = Movements.AccountID) ON BookEntries.ID = Movements.EntryID WHERE ((Date>=#06/01/2021#)) ORDER BY Accounts.Code ASC, Date ASC, BookEntries.ID ASC, Movements.ID ASC;)",
                "BookEntries.ID,Movements.ID,Accounts.Code", "5,Null,Null|4,7,1020|4,8,3000"},
            // Sum report: period sums per account left-joined to the account tree, in the tree's order.
            {false,
                R"(SELECT viewAccountsRecursive.*, Sums.SumOfAmount FROM viewAccountsRecursive LEFT JOIN (SELECT Movements.AccountID, Sum(Movements.Amount) AS [SumOfAmount] FROM BookEntries INNER JOIN Movements ON BookEntries.ID = Movements.EntryID WHERE (BookEntries.Date<=#06/30/2021# AND (BookEntries.JournalID Not In (1))) GROUP BY Movements.AccountID) AS Sums ON viewAccountsRecursive.Accounts_1.ID = Sums.AccountID ORDER BY Position, Accounts_1.Code;)",
                "Accounts.ID,Accounts_1.ID,Accounts_1.Code,SumOfAmount",
                "1,10,10,Null|10,12,1020,75.1234|2,15,3000,-250.5|10,11,1000,250.5|1,13,1100,Null|1,14,1100.01,-75."
                "1234"},
            // Time and fees by project: a right join, First, a Currency sum, Left, and the Finance
            // file's accounts read in a subquery that ends with ";".
            {true,
                R"(SELECT Project.ID AS ItemID, Project.AccountCode AS ItemCode, Project.AccountName AS ItemName, FIRST(Person.PersonNameShort) AS ItemShort, Sum(vEntry.Charges) AS Charges FROM Person RIGHT JOIN (Project INNER JOIN vEntry ON Project.ID = vEntry.ProjectID) ON Person.ID = Project.PersonID WHERE (TRUE AND (vEntry.BookDate BETWEEN #01/01/2021# AND #12/31/2021#) AND (vEntry.Archive=0) AND (Left(vEntry.RecTypetext,1) IN ('L','A')) AND (vEntry.ProjectID IN (SELECT Project.ID FROM [%FINANCE%].Accounts RIGHT JOIN Project ON Accounts.Code = Project.AccountCode WHERE (((Accounts.IsMaster)=False) AND ((Accounts.IsSum)=False) AND ((Accounts.MasterID)>0));))) GROUP BY Project.AccountCode, Project.ID, Project.AccountName;)", nullptr,
                "1,1100.01,Müller AG Mandat,UM,150.5"},
            {true,
                R"(SELECT Person.ID AS ItemID, Person.PersonNameFull AS ItemName, vEntry.ID AS EntryID, vEntry.Text AS TextLine FROM (Person RIGHT JOIN Project ON Person.ID = Project.PersonID) INNER JOIN vEntry ON Project.ID = vEntry.ProjectID WHERE ((vEntry.ProjectID = 1) AND (vEntry.Archive<>0)) ORDER BY Person.ID, vEntry.BookDate, vEntry.ID;)",
                nullptr, "1,Ueli Muster,3,archiviert"},
            // Master data: projects with their Finance account, read from the other file.
            {true,
                R"(SELECT Project.*, Accounts.Code FROM Project LEFT JOIN [%FINANCE%].Accounts ON Project.AccountCode = Accounts.Code WHERE ((Project.PersonID > 0) AND (Accounts.Code > "")) ORDER BY Project.AccountCode;)",
                "ID,Accounts.Code", "2,1000|1,1100.01"},
            {true,
                R"(SELECT Project.*, Accounts.Code FROM Project LEFT JOIN [%FINANCE%].Accounts ON Project.AccountCode = Accounts.Code WHERE ((Accounts.Code Is Null));)",
                "ID,AccountName,Code", "3,Ohne Konto,Null"},
            // Payment import list: BesrData.ID read by its qualified name; a record without its set.
            {true,
                R"(SELECT BesrData.*, BesrSet.ID, BesrSet.AccountBank, BesrSet.AccountNoClient FROM BesrData LEFT JOIN BesrSet ON (BesrData.SystemID = BesrSet.SystemID) AND (BesrData.BesrIndex = BesrSet.BesrIndex);)",
                nullptr, "x"},
            {true,
                R"(SELECT BesrData.*, BesrSet.ID, BesrSet.AccountBank FROM BesrData LEFT JOIN BesrSet ON (BesrData.SystemID = BesrSet.SystemID) AND (BesrData.BesrIndex = BesrSet.BesrIndex) ORDER BY BesrData.ID;)",
                "BesrData.ID,BesrSet.ID,BillingNr,AccountBank", "1,5,R-100,PC 80-1|2,Null,R-101,Null"},
        };
    // The fixture supplies the engine and the paths of both test files; each test builds its own
    // fixture.
    test::Fixture f;
    // The Finance file; its Name() is substituted for %FINANCE% below, so cross-file references in
    // Reporting statements point at this exact file.
    auto finance = f.open();
    // The Reporting file is opened through the same engine and stays open for the whole loop, next
    // to the Finance file.
    auto reporting = f.engine.OpenDatabase(f.reportingPath(), value::Variant::missing(), true);
    for (const Query& q : queries) {
        QString text = QString::fromUtf8(q.sql);
        // replace substitutes every occurrence, so a statement may reference the Finance file more
        // than once; statements without the marker are left unchanged.
        text.replace(QStringLiteral("%FINANCE%"), finance->Name());
        // The error case always runs on the Reporting file, whatever its reporting flag says.
        if (QByteArray(q.rows) == "x") {
            // A field the table lacks: the error names it.
            try {
                // The error must come while the recordset is opened: if the open returns, the next
                // line records a failure before any row is read.
                reporting->OpenRecordset(text, dbOpenSnapshot, dbForwardOnly);
                ADD_FAILURE() << q.sql;
            } catch (const value::Error& e) {
                // A field that the joined table lacks is reported as too few parameters, and the
                // description must name it with its table qualifier.
                EXPECT_EQ(e.number(), value::err::TooFewParameters);
                EXPECT_TRUE(e.description().contains(QStringLiteral("BesrSet.AccountNoClient")));
            }
            // Skips the row comparison, which would have nothing to compare.
            continue;
        }
        try {
            // Snapshot and forward-only, as the views open them; the reporting flag picks the
            // file.
            auto rs = (q.reporting ? reporting : finance)->OpenRecordset(text, dbOpenSnapshot, dbForwardOnly);
            // Both sides are QStrings built from UTF-8, so umlauts in the expected rows compare
            // character by character.
            EXPECT_EQ(show(*rs, q.fields), QString::fromUtf8(q.rows)) << q.sql;
        } catch (const value::Error& e) {
            // An engine error becomes a test failure with the statement and the message instead of
            // ending the test, so later cases still run.
            ADD_FAILURE() << q.sql << "\n" << e.what();
        }
    }
}

// Each statement's whole result is rendered and compared, so an extra or missing row fails as well
// as a wrong value.
TEST(Names, ResolveAsTheEngineResolvesThem)
{
    test::Fixture f;
    auto db = f.open();
    // A saved query's column: bare, through its table, through query and table; names SQLite
    // reserves and a table whose name begins with digits.
    const std::pair<const char*, const char*> rows[] = {
        {"SELECT Date FROM viewBookEntries WHERE Movements.ID = 5", "2021-03-05"},
        {"SELECT BookEntries.Date FROM viewBookEntries WHERE [Movements.ID] = 5", "2021-03-05"},
        {"SELECT viewBookEntries.BookEntries.Date FROM viewBookEntries WHERE viewBookEntries.Movements.ID = 5",
            "2021-03-05"},
        {"SELECT viewBookEntries.[BookEntries.ID] FROM viewBookEntries WHERE viewBookEntries.[Movements.ID] = 5", "3"},
        {"SELECT Date, Text, Class, End FROM 042317temp WHERE Class = 3 AND End = 1", "0999-07-07,alt,3,1"},
        {"SELECT [042317temp].[Date] FROM [042317temp]", "0999-07-07"},
        {"SELECT a.Code FROM Accounts AS a WHERE a.ID = (SELECT Max(b.ID) FROM Accounts AS b WHERE b.ParentID = "
         "a.ParentID AND a.ParentID = 10)",
            "1020"},
    };
    // Opened with the default options; the structured binding takes each statement and its
    // expected text.
    for (const auto& [sql, expected] : rows) {
        // Every statement here yields a single row, so rowsText gives one line, with values
        // separated by ",".
        auto rs = db->OpenRecordset(QString::fromUtf8(sql), dbOpenSnapshot);
        EXPECT_EQ(test::rowsText(*rs), QString::fromUtf8(expected)) << sql;
    }
}

// Checks the names the recordset gives its fields and how Fields(name) resolves them.
TEST(Names, FieldsAreNamedAsTheEngineNamesThem)
{
    test::Fixture f;
    auto db = f.open();
    // Opens the statement and reads only the field names, by index from 0 to Count()-1; no row is
    // visited.
    auto names = [&](const char* sql) {
        auto rs = db->OpenRecordset(QString::fromUtf8(sql), dbOpenSnapshot);
        QStringList list;
        for (int i = 0; i < rs->Fields().Count(); ++i)
            list << rs->Fields(i).Name();
        return list.join(u',');
    };
    // ID occurs in both tables, so each keeps its table prefix, while Date and Amount occur once
    // and stay bare.
    EXPECT_EQ(names("SELECT BookEntries.ID, Movements.ID, Date, Amount FROM BookEntries INNER JOIN Movements ON "
                    "BookEntries.ID = Movements.EntryID"),
        QStringLiteral("BookEntries.ID,Movements.ID,Date,Amount"));
    // Accounts.Code is the only output column called Code (the other is renamed Sub), so it stays
    // bare as "Code"; ID is selected from both aliases, so both keep their prefixes.
    EXPECT_EQ(names("SELECT Accounts.ID, Accounts.Code, Accounts_1.ID, Accounts_1.Code AS Sub FROM Accounts INNER JOIN "
                    "Accounts AS Accounts_1 ON Accounts.ID = Accounts_1.ParentID"),
        QStringLiteral("Accounts.ID,Code,Accounts_1.ID,Sub"));
    // An unnamed Sum gets "SumOf" plus its field, other unnamed expressions get Expr1000, Expr1001
    // in column order, and an AS name is used as it stands.
    EXPECT_EQ(names("SELECT Sum(Amount), Count(*), Max(ID) + 1, Min(ID) AS Low FROM Movements"),
        QStringLiteral("SumOfAmount,Expr1000,Expr1001,Low"));
    // Only the first three names of the saved query are compared.
    EXPECT_EQ(names("SELECT * FROM viewBookEntries").split(u',').mid(0, 3).join(u','),
        QStringLiteral("BookEntries.ID,Date,DocumentID"));

    // Fields finds a field by its name or by a name that qualifies it through its source.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM viewBookEntries WHERE Movements.ID = 5"), dbOpenSnapshot);
    // The view has no bare ID, so each ID is reached through the name of its source table.
    EXPECT_EQ(rs->Fields("BookEntries.ID").Value(), value::Variant(3));
    EXPECT_EQ(rs->Fields("Movements.ID").Value(), value::Variant(5));
    // The lookup ignores case: the lower-case name finds Movements.AccountID.
    EXPECT_EQ(rs->Fields("movements.accountid").Value(), value::Variant(12));
    // A three-part name, view, table and field, resolves to the same field as "BookEntries.Date".
    EXPECT_EQ(rs->Fields("viewBookEntries.BookEntries.Date").Value(), value::Variant(value::Date(44260)));
    // SourceTable gives the table the field comes from, not the view that was queried.
    EXPECT_EQ(rs->Fields("Movements.AccountID").SourceTable(), QStringLiteral("Movements"));
    // Bare "ID" names no single field, "Nope" names none, and "Accounts.Code" is a field not in
    // this output; each must raise ItemNotFound instead of returning some other field.
    for (const char* missing : {"ID", "Nope", "Accounts.Code"}) {
        try {
            rs->Fields(missing);
            ADD_FAILURE() << missing;
        } catch (const value::Error& e) {
            EXPECT_EQ(e.number(), value::err::ItemNotFound) << missing;
        }
    }
}

// Checks that each value carries the kind of its column or expression, and not the kind it merely
// looks like.
TEST(Values, ComeBackAsTheColumnsTypes)
{
    test::Fixture f;
    auto db = f.open();
    // The extra columns are expressions: an integer divided by 2, a date literal, Null, and a
    // comparison.
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT ID, IsSum, Balance, Code, Name, ParentID, Class / 2 AS Half, "
                       "#03/05/2021# AS D, Null AS N, IsSum = True AS B FROM Accounts WHERE ID = 12"));
    using K = value::Variant::Kind;
    // "/" gives Double even on integers, a comparison gives Boolean, and a bare Null keeps the
    // Null kind.
    const std::pair<const char*, K> kinds[]
        = {{"ID", K::Long}, {"IsSum", K::Boolean}, {"Balance", K::Currency}, {"Code", K::String}, {"ParentID", K::Long},
            {"Half", K::Double}, {"D", K::Date}, {"N", K::Null}, {"B", K::Boolean}};
    for (const auto& [name, kind] : kinds)
        EXPECT_EQ(rs->Fields(name).Value().kind(), kind) << name;
    // Compared with the string "1020", so a code made of digits must not come back as a number.
    EXPECT_EQ(rs->Fields("Code").Value(), value::Variant("1020")); // a code stays text
    // The column's declared type is Currency, not only the kind of the value read.
    EXPECT_EQ(rs->Fields("Balance").Type(), dbCurrency);

    // Currency is exact: sums of amounts that binary fractions cannot hold.
    auto sum = db->OpenRecordset(QStringLiteral("SELECT Sum(Amount) AS S, Sum(Abs(Amount)) AS A FROM Movements"));
    // The signed amounts cancel out exactly: the sum equals a default Currency with no rounding
    // residue, which Double arithmetic on such decimals may leave.
    EXPECT_EQ(sum->Fields("S").Value(), value::Variant(value::Currency()));
    // Compared exactly with a Currency built from integer units, so any binary rounding would fail
    // the check.
    EXPECT_EQ(sum->Fields("A").Value(), value::Variant(value::Currency::fromUnits(8514468)));
}

// Sorting and comparisons of Booleans and text, as the engine does them.
TEST(Values, BooleansSortTrueFirstAndTextIgnoresCase)
{
    test::Fixture f;
    auto db = f.open();
    // Renders every row of a snapshot, or "" when none match.
    auto text = [&](const char* sql) {
        auto rs = db->OpenRecordset(QString::fromUtf8(sql), dbOpenSnapshot);
        return test::rowsText(*rs);
    };
    // Going up, True comes before False; DISTINCT leaves one row for each value.
    EXPECT_EQ(
        text("SELECT DISTINCT IsGeneralLedger FROM Accounts ORDER BY IsGeneralLedger"), QStringLiteral("True|False"));
    // The first letters E and e tie when case is ignored, so the second letter decides: "f" before
    // "r". A byte order would put "ertrag" last.
    EXPECT_EQ(
        text("SELECT Name FROM Accounts WHERE Class = 2 ORDER BY Name"), QStringLiteral("Erfolgsrechnung|ertrag"));
    EXPECT_EQ(
        text("SELECT Name FROM Accounts WHERE Class = 2 ORDER BY Name DESC"), QStringLiteral("ertrag|Erfolgsrechnung"));
    // Equality ignores case, including umlauts: 'müller ag' matches a name written with capitals.
    EXPECT_EQ(text("SELECT ID FROM Accounts WHERE Name = 'KASSE' OR Name = 'müller ag'"), QStringLiteral("11|14"));
    // The bounds of BETWEEN are compared ignoring case as well, so 'debitoren' to 'ERTRAG' still
    // takes in names starting with capitals.
    EXPECT_EQ(text("SELECT ID FROM Accounts WHERE Name BETWEEN 'debitoren' AND 'ERTRAG' ORDER BY ID"),
        QStringLiteral("2|13|15"));
    // IN tests each listed value with the same case-blind equality.
    EXPECT_EQ(
        text("SELECT ID FROM Accounts WHERE Name IN ('bank', 'FLÜSSIGE MITTEL') ORDER BY ID"), QStringLiteral("10|12"));
    // The IN list matches regardless of case, and the count is the number of distinct CreatedBy
    // values that remain.
    EXPECT_EQ(text("SELECT Count(*) FROM (SELECT DISTINCT CreatedBy FROM BookEntries WHERE CreatedBy IN ('anna', "
                   "'ANNA', 'beat'))"),
        QStringLiteral("2"));
    // Umlauts sort with their base letter.
    EXPECT_EQ(text("SELECT Name FROM Accounts WHERE ID IN (10, 15, 13) ORDER BY Name"),
        QStringLiteral("Debitoren|ertrag|Flüssige Mittel"));
}

// TOP n returns every row tied with the n-th row on the sort keys, so it can give more than n
// rows.
TEST(Values, TopKeepsTheRowsTiedWithTheLast)
{
    test::Fixture f;
    auto db = f.open();
    // Sorts the rendered rows before joining them, so the check does not depend on the order among
    // tied rows; the sort is by text, which is why "10" comes before "2" in the expected strings.
    auto rows = [&](const QString& sql, int options) {
        auto rs = db->OpenRecordset(sql, dbOpenSnapshot, options);
        QStringList list;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->Fields().Count(); ++i)
                values << test::valueText(rs->Fields(i).Value());
            list << values.join(u',');
        }
        // Compares text, not numbers: "1|10|11|12|15|2" is the sorted order of those IDs.
        list.sort();
        return list.join(u'|');
    };
    // Positions: 1 for accounts 1, 10, 12, 15; 2 for 2 and 11; 3 for 13; 4 for 14. First letters of
    // the names: B (1, 12), D, E (2) and e (15), F, K, M: E and e tie in the engine's text order.
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT TOP 2 ID FROM Accounts ORDER BY Position", "1|10|12|15"}, // ties past row n+1
        {"SELECT TOP 4 ID FROM Accounts ORDER BY Position", "1|10|12|15"}, // row n+1 differs
        {"SELECT TOP 5 ID FROM Accounts ORDER BY Position", "1|10|11|12|15|2"}, // row n+1 ties
        {"SELECT TOP 7 ID FROM Accounts ORDER BY Position", "1|10|11|12|13|15|2"},
        {"SELECT TOP 20 ID FROM Accounts ORDER BY Position", "1|10|11|12|13|14|15|2"}, // fewer rows than n
        {"SELECT TOP 2 ID FROM Accounts ORDER BY Position, ID DESC", "12|15"},
        {"SELECT TOP 1 ParentID FROM Accounts ORDER BY ParentID DESC", "10|10"},
        {"SELECT TOP 1 MasterID, ID FROM Accounts ORDER BY MasterID DESC, Position", "13,14"},
        // Null keys tie with each other: first going up, last going down.
        {"SELECT TOP 1 ID FROM Movements ORDER BY BalancingAccountID", "1|2"},
        {"SELECT TOP 6 ID FROM Movements ORDER BY BalancingAccountID DESC", "3|4|5|6|7|8"},
        {"SELECT TOP 7 ID FROM Movements ORDER BY BalancingAccountID DESC", "1|2|3|4|5|6|7|8"},
        {"SELECT DISTINCT TOP 1 ParentID FROM Accounts ORDER BY ParentID DESC", "10"},
        {"SELECT DISTINCT TOP 2 Class, Position FROM Accounts ORDER BY Class, Position", "1,1|1,2"},
        {"SELECT TOP 4 ID FROM Accounts ORDER BY Left(Name, 1)", "1|12|13|15|2"},
        {"SELECT TOP 3 ID FROM Accounts ORDER BY Left(Name, 1)", "1|12|13"},
        {"SELECT TOP 4 ID FROM Accounts ORDER BY Left(Name, 1) DESC", "10|11|14|15|2"},
        {"SELECT TOP 2 Movements.ID FROM viewBookEntries WHERE Movements.AccountID = 12 ORDER BY BookEntries.Date "
         "DESC, BookEntries.DocumentID DESC, Movements.ID",
            "5|7"},
        {"SELECT TOP 1 AccountID, Sum(Amount) AS Total FROM Movements GROUP BY AccountID ORDER BY Total DESC",
            "11,350.5"},
        {"SELECT TOP 2 AccountID, Sum(Amount) FROM Movements GROUP BY AccountID ORDER BY Count(*) DESC",
            "11,350.5|12,-24.7766|15,-250.6"},
    };
    // Counter that makes each saved query's name unique within the run.
    int number = 0;
    // Each case is checked three ways: a default recordset, a forward-only one, and through a
    // saved query.
    for (const auto& [sql, expected] : cases) {
        const QString text = QString::fromUtf8(sql);
        // Worked case: TOP 2 by Position; four accounts have position 1, so rows 1 to 4 tie and
        // all four come back. TOP 5 takes those four plus the two accounts at position 2, giving
        // six rows.
        EXPECT_EQ(rows(text, 0), QString::fromUtf8(expected)) << sql;
        // The forward-only path must give the same rows, tie rule included.
        EXPECT_EQ(rows(text, dbForwardOnly), QString::fromUtf8(expected)) << sql;
        // A saved query's rows come from the rank over all rows.
        const QString name = QStringLiteral("qTop") + QString::number(++number);
        // Saves the statement under that name in the open database.
        db->CreateQueryDef(name, text);
        // Selecting all rows from the saved query must apply the same tie rule as the statement
        // run directly.
        EXPECT_EQ(rows(QStringLiteral("SELECT * FROM [") + name + QStringLiteral("]"), 0), QString::fromUtf8(expected))
            << sql;
    }
}

// Built-in functions and operators, each evaluated for one account row.
TEST(Values, FunctionsWorkAsTheEngines)
{
    test::Fixture f;
    // A fixed clock makes Date() and Now() give 2026-12-14 and 09:30 on every run.
    f.engine.setClock([] { return value::Date::fromYmdHms(2026, 12, 14, 9, 30, 0); });
    auto db = f.open();
    // Account 11's name is "Kasse": Left 2 "Ka", Right 2 "se", Mid(2,2) "as" and Mid(4) "se" give
    // "Kaseasse". InStr ignores case, so "S" is found at 3; then 5 and 0 give "350". Len(Null) is
    // Null, which & treats as empty, giving "5,,4". DateSerial carries month 14 into the next
    // year, and day 0 gives the last day of the month before. Int rounds down (-2.5 to -3), and
    // Mod keeps the sign of the dividend (-7 Mod 3 is -1).
    const std::pair<const char*, const char*> rows[] = {
        {R"(IIf(ID > 5, "gross", "klein"))", "gross"},
        {R"(IIf(Null, 1, 2))", "2"},
        {R"(Nz(MasterID, 7) & "|" & Nz(Null, "leer"))", "0|leer"},
        {R"(Left(Name, 2) & Right(Name, 2) & Mid(Name, 2, 2) & Mid(Name, 4))", "Kaseasse"},
        {R"(Len(Name) & "," & Len(Null) & "," & Len(12.5))", "5,,4"},
        {R"(InStr(Name, "S") & InStr(3, "abcabc", "b") & InStr(Name, "x"))", "350"},
        {R"(UCase("Müller") & LCase("ÄB") & "[" & Trim("  a b  ") & "]")", "MÜLLERäb[a b]"},
        {R"("a" & Null & 1 & #03/05/2021#)", "a105.03.2021"},
        {R"(Null & Null)", "Null"},
        {R"(Year(#03/05/2021#) * 10000 + Month(#03/05/2021#) * 100 + Day(#03/05/2021#))", "20210305"},
        {R"(DateSerial(2021, 14, 1))", "2022-02-01"},
        {R"(DateSerial(2021, 3, 0))", "2021-02-28"},
        {R"(Date())", "2026-12-14"},
        {R"(Now())", "2026-12-14 09:30"},
        {R"(#03/05/2021# + 1)", "2021-03-06"},
        {R"(Abs(-2.5) & " " & Int(-2.5) & " " & Int(2.5))", "2.5 -3 2"},
        {R"(7 Mod 3 & " " & 7 \ 2 & " " & 7 / 2 & " " & -7 Mod 3)", "1 3 3.5 -1"},
        {R"(Balance * 2)", "701"},
        {R"(Format(#03/05/2021#, "dd.mm.yyyy"))", "05.03.2021"},
    };
    // Each expression becomes "SELECT expr AS X FROM Accounts WHERE ID = 11", so there is exactly
    // one row to read.
    for (const auto& [expr, expected] : rows) {
        auto rs = db->OpenRecordset(
            QStringLiteral("SELECT ") + QString::fromUtf8(expr) + QStringLiteral(" AS X FROM Accounts WHERE ID = 11"));
        EXPECT_EQ(test::valueText(rs->Fields("X").Value()), QString::fromUtf8(expected)) << expr;
    }
    // HAVING keeps only entries with exactly two movements and an EntryID below 3; First and Last
    // take the first and last AccountID of each group.
    auto groups = db->OpenRecordset(QStringLiteral(
        "SELECT EntryID, First(AccountID) AS F, Last(AccountID) AS L, Count(BalancingAccountID) AS C, Avg(Amount) AS A "
        "FROM Movements GROUP BY EntryID HAVING Count(*) = 2 AND EntryID < 3"));
    // Count(BalancingAccountID) skips Nulls, so entry 1 counts 0; an average of 0 means the
    // group's two amounts cancel out.
    EXPECT_EQ(test::rowsText(*groups), QStringLiteral("1,11,12,0,0|2,11,15,2,0"));
}

// 300 OR terms and a chain of 300 concatenations, built in a loop.
TEST(Statements, LongConditionsStayWithinSQLitesLimits)
{
    test::Fixture f;
    auto db = f.open();
    QStringList ors, cats;
    // i % 10 gives the digits 0 to 9 as one-character strings, so the concatenation has length
    // 300.
    for (int i = 0; i < 300; ++i) {
        ors << QStringLiteral("ID = %1").arg(1000 + i);
        cats << QStringLiteral("\"%1\"").arg(i % 10);
    }
    // None of the IDs from 1000 to 1299 match a row, so only account 12 is returned.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Len(") + cats.join(QStringLiteral(" & "))
            + QStringLiteral(") AS L FROM Accounts WHERE ID = 12 OR ") + ors.join(QStringLiteral(" OR ")),
        dbOpenSnapshot);
    // A single row holding 300 shows the whole condition and expression were evaluated.
    EXPECT_EQ(test::rowsText(*rs), QStringLiteral("300"));
}
