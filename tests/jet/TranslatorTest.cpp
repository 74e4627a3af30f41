// The translator as text in, text out: (Access SQL, SQLite SQL) rows, the errors it raises, and the
// literals that must stay literals.

#include "TestCatalog.h"

#include "jet/sql/DateLiteral.h"
#include "value/Error.h"

#include <gtest/gtest.h>

using namespace jet;

namespace {

// Translates with a fresh TestCatalog on each call and keeps only the SQLite text; a refused
// statement raises value::Error out of sql::translate.
QString tr(const QString& access)
{
    test::TestCatalog catalog;
    return sql::translate(access, catalog).sql;
}

// Returns the error the translation raised, or an error numbered 0 when it succeeded, so errorOf
// gives 0 exactly when the text was accepted.
value::Error refusalOf(const QString& access)
{
    try {
        tr(access);
    } catch (const value::Error& e) {
        return e;
    }
    return value::Error(0, QString());
}

int errorOf(const QString& access)
{
    return refusalOf(access).number();
}

// Pairs an Access text with the SQLite expected for it. In KeepsLiteralTextOutOfTheStatement the
// second member is a fragment that must appear in the output, and nullptr means the text must be
// refused.
struct Row {
    const char* access;
    const char* sqlite;
};

} // namespace

// Each row must come out exactly as written. Every column is qualified with its source and given
// an alias, every source gets an AS alias even under its own name, and names are double-quoted.
// Text literals are single-quoted with inner single quotes doubled, so O'Neil becomes 'O''Neil',
// while the doubled double quotes of the input fold to one. A text comparison gets COLLATE
// JETTEXT, engine functions become jet_ functions, and True and False become -1 and 0.
TEST(Translator, WritesTheDialectAsSqlite)
{
    // Dates become day counts, 44260 for the day, with the time as a fraction of the day: 14:30
    // adds 14.5/24. A date joined with & is first wrapped in jet_text. Nz with one argument takes
    // its default from the column's type: 0 for MasterID and '' for Name. Unaliased aggregates get
    // names such as CountOfID and SumOfAmount, a Currency Sum becomes jet_sumcur, and Max over
    // text gets COLLATE JETTEXT.
    const Row rows[] = {
        // Text literals in either quote, names in brackets and names SQLite reserves or that start with a digit.
        {R"(SELECT ID FROM Accounts WHERE Name = "O'Neil ""Jr""" OR Code = 'it''s')",
            R"(SELECT "Accounts"."ID" AS "ID" FROM "Accounts" AS "Accounts" WHERE "Accounts"."Name" COLLATE JETTEXT = 'O''Neil "Jr"' OR "Accounts"."Code" COLLATE JETTEXT = 'it''s')"},
        {R"(SELECT [End] FROM [042317temp])",
            R"(SELECT "042317temp"."End" AS "End" FROM "042317temp" AS "042317temp")"},
        {R"(SELECT End FROM 042317temp)", R"(SELECT "042317temp"."End" AS "End" FROM "042317temp" AS "042317temp")"},
        // Dates as day counts, with a time, ISO order and a year below 1000; True and False as -1 and 0.
        {R"(SELECT ID FROM BookEntries WHERE Date = #03/05/2021 14:30# OR Date < #2021-03-05# OR Date > #07/07/0999#)",
            R"(SELECT "BookEntries"."ID" AS "ID" FROM "BookEntries" AS "BookEntries" WHERE "BookEntries"."Date" = 44260.604166666664 OR "BookEntries"."Date" < 44260 OR "BookEntries"."Date" > -328894)"},
        {R"(SELECT ID FROM Accounts WHERE IsSum = True AND NOT IsMaster = False)",
            R"(SELECT "Accounts"."ID" AS "ID" FROM "Accounts" AS "Accounts" WHERE "Accounts"."IsSum" = -1 AND NOT "Accounts"."IsMaster" = 0)"},
        // & concatenates (a date as its text), Like with the engine's wildcards.
        {R"(SELECT Code & " " & Name AS Label, Date & "" AS D FROM Accounts, BookEntries)",
            R"(SELECT jet_cat("Accounts"."Code", ' ', "Accounts"."Name") AS "Label", jet_cat(jet_text("BookEntries"."Date", 8), '') AS "D" FROM "Accounts" AS "Accounts", "BookEntries" AS "BookEntries")"},
        {R"(SELECT ID FROM Accounts WHERE Name LIKE "*ab?[!x]#" AND Code NOT LIKE '1*')",
            R"(SELECT "Accounts"."ID" AS "ID" FROM "Accounts" AS "Accounts" WHERE jet_like("Accounts"."Name", '*ab?[!x]#') AND NOT jet_like("Accounts"."Code", '1*'))"},
        // Not x Is Null, NOT (x is Null), Not In, Between.
        {R"(SELECT ID FROM BookEntries WHERE Not Definitive Is Null AND NOT (Tag is Null) AND JournalID Not In (3, 7) AND Date Between #01/01/2021# And #01/31/2021#)",
            R"(SELECT "BookEntries"."ID" AS "ID" FROM "BookEntries" AS "BookEntries" WHERE NOT "BookEntries"."Definitive" IS NULL AND NOT "BookEntries"."Tag" IS NULL AND "BookEntries"."JournalID" NOT IN (3, 7) AND "BookEntries"."Date" BETWEEN 44197 AND 44227)"},
        // Functions.
        {R"(SELECT IIf(IsSum, "S", Null) AS A, Nz(MasterID) AS B, Nz(Name) AS C, Nz(MasterID, -1) AS D FROM Accounts)",
            R"(SELECT CASE WHEN "Accounts"."IsSum" THEN 'S' ELSE NULL END AS "A", coalesce("Accounts"."MasterID", 0) AS "B", coalesce("Accounts"."Name", '') AS "C", coalesce("Accounts"."MasterID", - 1) AS "D" FROM "Accounts" AS "Accounts")"},
        {R"(SELECT Left(Code, 2) AS A, Mid(Name, 2, 3) AS C, InStr(Name, "a") AS E, UCase(Name) AS F, Trim(Name) AS H FROM Accounts)",
            R"(SELECT jet_left("Accounts"."Code", 2) AS "A", jet_mid("Accounts"."Name", 2, 3) AS "C", jet_instr("Accounts"."Name", 'a') AS "E", jet_ucase("Accounts"."Name") AS "F", jet_trim("Accounts"."Name") AS "H" FROM "Accounts" AS "Accounts")"},
        {R"(SELECT Format(Date, "dd.mm.yyyy") AS A, Year(Date) AS B, DateSerial(2021, 1, 1) AS E, Date() AS F FROM BookEntries)",
            R"(SELECT jet_format("BookEntries"."Date", 'dd.mm.yyyy', 8) AS "A", jet_year("BookEntries"."Date") AS "B", jet_dateserial(2021, 1, 1) AS "E", jet_date() AS "F" FROM "BookEntries" AS "BookEntries")"},
        {R"(SELECT Abs(Amount) AS A, Int(Amount) AS B, ID Mod 2 AS C, ID / 2 AS E FROM Movements)",
            R"(SELECT abs("Movements"."Amount") AS "A", jet_int("Movements"."Amount") AS "B", jet_mod("Movements"."ID", 2) AS "C", jet_div("Movements"."ID", 2) AS "E" FROM "Movements" AS "Movements")"},
        // Aggregates, named as the engine names them; Currency sums exactly; text Min/Max ignore case.
        {R"(SELECT Count(*) AS N, Count(ID), Sum(Amount), Sum(ID), First(AccountID), Last(AccountID), Max(ID) FROM Movements)",
            R"(SELECT count(*) AS "N", count("Movements"."ID") AS "CountOfID", jet_sumcur("Movements"."Amount") AS "SumOfAmount", sum("Movements"."ID") AS "SumOfID", jet_first("Movements"."AccountID") AS "FirstOfAccountID", jet_last("Movements"."AccountID") AS "LastOfAccountID", max("Movements"."ID") AS "MaxOfID" FROM "Movements" AS "Movements")"},
        {R"(SELECT Max(Code) FROM Accounts)",
            R"(SELECT max("Accounts"."Code" COLLATE JETTEXT) AS "MaxOfCode" FROM "Accounts" AS "Accounts")"},
        {R"(SELECT AccountID, Sum(Amount) AS Total FROM Movements GROUP BY AccountID HAVING Sum(Amount) > 0 ORDER BY Sum(Amount) DESC)",
            R"(SELECT "Movements"."AccountID" AS "AccountID", jet_sumcur("Movements"."Amount") AS "Total" FROM "Movements" AS "Movements" GROUP BY "Movements"."AccountID" HAVING jet_sumcur("Movements"."Amount") > 0 ORDER BY jet_sumcur("Movements"."Amount") DESC)"},
        // TOP keeps the rows tied with the last; without an order it is a plain limit.
        {R"(SELECT TOP 2 Code FROM Accounts ORDER BY Class)",
            R"(SELECT "jet$1" AS "Code" FROM (SELECT "Accounts"."Code" AS "jet$1", rank() OVER (ORDER BY "Accounts"."Class") AS "jet$rank" FROM "Accounts" AS "Accounts") WHERE "jet$rank" <= 2 ORDER BY "jet$rank")"},
        {R"(SELECT TOP 2 Code FROM Accounts)",
            R"(SELECT "Accounts"."Code" AS "Code" FROM "Accounts" AS "Accounts" LIMIT 2)"},
        {R"(SELECT DISTINCT TOP 2 Name FROM Accounts ORDER BY Name DESC)", R"(SELECT "jet$1" AS "Name" FROM (SELECT *, rank() OVER (ORDER BY "jet$1" COLLATE JETTEXT DESC) AS "jet$rank" FROM (SELECT DISTINCT "Accounts"."Name" COLLATE JETTEXT AS "jet$1" FROM "Accounts" AS "Accounts")) WHERE "jet$rank" <= 2 ORDER BY "jet$rank")"},
        // Nested parenthesised joins, a ";" inside IN (subquery), a table of another file.
        {R"(SELECT BookEntries.ID, Accounts_1.Code AS BalancingCode FROM BookEntries LEFT JOIN (Accounts RIGHT JOIN (Movements LEFT JOIN Accounts AS Accounts_1 ON Movements.BalancingAccountID = Accounts_1.ID) ON Accounts.ID = Movements.AccountID) ON BookEntries.ID = Movements.EntryID)",
            R"(SELECT "BookEntries"."ID" AS "ID", "Accounts_1"."Code" AS "BalancingCode" FROM "BookEntries" AS "BookEntries" LEFT JOIN ("Accounts" AS "Accounts" RIGHT JOIN ("Movements" AS "Movements" LEFT JOIN "Accounts" AS "Accounts_1" ON "Movements"."BalancingAccountID" = "Accounts_1"."ID") ON "Accounts"."ID" = "Movements"."AccountID") ON "BookEntries"."ID" = "Movements"."EntryID")"},
        {R"(SELECT ID FROM Movements WHERE (AccountID IN (SELECT ID FROM [/data/finance.tdb5f].Accounts WHERE (((Accounts.IsSum)=False) AND ((Accounts.MasterID)>0));));)",
            R"(SELECT "Movements"."ID" AS "ID" FROM "Movements" AS "Movements" WHERE "Movements"."AccountID" IN (SELECT "Accounts"."ID" AS "ID" FROM "jet_db1"."Accounts" AS "Accounts" WHERE "Accounts"."IsSum" = 0 AND "Accounts"."MasterID" > 0))"},
        // A saved query's columns: through the source they came from, bare, or by their full name.
        {R"(SELECT viewBookEntries.BookEntries.Date, Movements.AccountID, BookEntries.ID, [Movements.ID] FROM viewBookEntries)",
            R"(SELECT "viewBookEntries"."Date" AS "Date", "viewBookEntries"."AccountID" AS "AccountID", "viewBookEntries"."BookEntries.ID" AS "BookEntries.ID", "viewBookEntries"."Movements.ID" AS "Movements.ID" FROM "viewBookEntries" AS "viewBookEntries")"},
        // Parentheses only where SQLite would bind otherwise; a number in ORDER BY is a value.
        {R"(SELECT ID FROM Accounts WHERE (Class = 1 OR Class = 2) AND NOT (IsSum OR IsMaster) ORDER BY 2, -1)",
            R"(SELECT "Accounts"."ID" AS "ID" FROM "Accounts" AS "Accounts" WHERE ("Accounts"."Class" = 1 OR "Accounts"."Class" = 2) AND NOT ("Accounts"."IsSum" OR "Accounts"."IsMaster") ORDER BY CAST(2 AS NUMERIC), CAST(- 1 AS NUMERIC))"},
        {R"(SELECT (ID - (Class - 1)) * -(2 + Class) AS X, -(-ID) AS Y FROM Accounts)",
            R"(SELECT ("Accounts"."ID" - ("Accounts"."Class" - 1)) * - (2 + "Accounts"."Class") AS "X", - - "Accounts"."ID" AS "Y" FROM "Accounts" AS "Accounts")"},
        // Action statements.
        {R"(INSERT INTO Accounts (ID, code, IsSum) VALUES (20, "2000", True))",
            R"(INSERT INTO "Accounts" ("ID", "Code", "IsSum") VALUES (20, '2000', -1))"},
        {R"(UPDATE Accounts INNER JOIN Movements ON Accounts.ID = Movements.AccountID SET Accounts.Class = 3 WHERE Movements.Amount > 0)",
            R"(UPDATE "Accounts" AS "Accounts" SET "Class" = 3 FROM "Movements" AS "Movements" WHERE "Accounts"."ID" = "Movements"."AccountID" AND "Movements"."Amount" > 0)"},
        {R"(DELETE * FROM Movements WHERE EntryID = 4;)", R"(DELETE FROM "Movements" WHERE "Movements"."EntryID" = 4)"},
    };
    // Among the rows, TOP with ORDER BY ranks the rows and keeps rank <= 2, so rows tied with the
    // second stay in. The ; inside the IN subquery is dropped, and the other file's Accounts
    // resolves to the jet_db1 schema. viewBookEntries has two ID columns, named BookEntries.ID and
    // Movements.ID, while Date stays bare. A number in ORDER BY is cast to NUMERIC so SQLite does
    // not take it as a column position. UPDATE with a join becomes UPDATE ... FROM, with the ON
    // condition moved into WHERE.
    for (const Row& row : rows)
        EXPECT_EQ(tr(QString::fromUtf8(row.access)), QString::fromUtf8(row.sqlite)) << row.access;
}

// With ORDER BY, boundedSql first reads at most top + 1 rows in the full order, LIMIT 3 here. It
// ranks them on the sort keys copied out as jet$key1 and jet$key2, keeps rank <= 2, and adds
// count(*) OVER () to each row, the number of rows that passed. Without ORDER BY the plain LIMIT
// already bounds the result, so boundedSql stays empty.
TEST(Translator, BoundsTopWithTiesToTheFirstRowsInOrder)
{
    test::TestCatalog catalog;
    const sql::Translation t
        = sql::translate(QStringLiteral("SELECT TOP 2 Code FROM Accounts ORDER BY Name DESC, Class"), catalog);
    EXPECT_EQ(t.top, 2);
    EXPECT_EQ(t.boundedSql,
        QStringLiteral(
            R"(SELECT "jet$1" AS "Code", count(*) OVER () FROM (SELECT *, rank() OVER (ORDER BY "jet$key1" COLLATE JETTEXT DESC, "jet$key2") AS "jet$rank" FROM (SELECT "Accounts"."Code" AS "jet$1", "Accounts"."Name" COLLATE JETTEXT AS "jet$key1", "Accounts"."Class" AS "jet$key2" FROM "Accounts" AS "Accounts" ORDER BY "Accounts"."Name" COLLATE JETTEXT DESC, "Accounts"."Class" LIMIT 3)) WHERE "jet$rank" <= 2 ORDER BY "jet$rank")"));
    EXPECT_TRUE(sql::translate(QStringLiteral("SELECT TOP 2 Code FROM Accounts"), catalog).boundedSql.isEmpty());
}

TEST(Translator, KeepsLiteralTextOutOfTheStatement)
{
    // Quotes, "#", "*", ";", "--", brackets and names inside a literal stay inside the one SQLite literal.
    const Row rows[] = {
        {R"(SELECT ID FROM Accounts WHERE Name = "x' OR 1=1 --")", R"('x'' OR 1=1 --')"},
        {R"(SELECT ID FROM Accounts WHERE Name = 'a"; DROP TABLE Accounts; --')", R"('a"; DROP TABLE Accounts; --')"},
        {R"(SELECT ID FROM Accounts WHERE Name = "#01/01/2021# [ID] * ?")", R"('#01/01/2021# [ID] * ?')"},
        {R"(SELECT ID FROM Accounts WHERE Name LIKE "*'*")", R"(jet_like("Accounts"."Name", '*''*'))"},
        {R"(SELECT [a "b" ]] FROM Accounts)", nullptr},
    };
    // A row with no expected fragment must be refused. Every other row must contain its literal as
    // one SQLite literal, with the Like pattern's ' doubled to ''.
    for (const Row& row : rows) {
        if (!row.sqlite) {
            EXPECT_NE(errorOf(QString::fromUtf8(row.access)), 0) << row.access;
            continue;
        }
        const QString out = tr(QString::fromUtf8(row.access));
        EXPECT_TRUE(out.contains(QString::fromUtf8(row.sqlite))) << out.toStdString();
        // Nothing of the literal leaks: the statement ends with the condition on the literal.
        EXPECT_EQ(out.count(u'\'') % 2, 0) << out.toStdString();
        // The DROP TABLE text may appear only where the literal beginning with 'a" appears too.
        EXPECT_FALSE(out.contains(QStringLiteral("DROP TABLE Accounts; --'")) && !out.contains(QStringLiteral("'a\"")));
    }
    // A NUL inside a literal cannot end SQLite's statement text; names may not hold one at all.
    EXPECT_EQ(errorOf(QStringLiteral("SELECT 1 AS [a") + QChar(0) + QStringLiteral("b] FROM Accounts")),
        value::err::SyntaxErrorInExpression);
    EXPECT_EQ(errorOf(QStringLiteral("SELECT 1 AS 'a") + QChar(0) + QStringLiteral("b' FROM Accounts")),
        value::err::SyntaxErrorInExpression);
    // A NUL in a text literal is written as a hex blob cast to TEXT: a, NUL and b become the bytes
    // 61 00 62.
    EXPECT_TRUE(tr(QStringLiteral("SELECT ID FROM Accounts WHERE Name = 'a") + QChar(0) + QStringLiteral("b'"))
                    .contains(QStringLiteral("CAST(X'610062' AS TEXT)")));
}

// Each row gives the input, the error number expected and, where set, the description, which is
// checked only then. Two statements in a row raise CharactersAfterEnd, though a single trailing ;
// is accepted elsewhere. Accounts and accounts clash as aliases because names ignore case. A
// subquery in an expression must yield one field, whether the fields are listed or given by *.
// INSERT without a column list gives two values for the seven columns of Accounts.
TEST(Translator, RaisesTheEngineErrors)
{
    struct Refusal {
        const char* access;
        int number;
        const char* description = nullptr;
    };
    const Refusal rows[] = {
        {"SELECT * FROM NoSuchTable", value::err::InputTableNotFound},
        {"SELECT Foo FROM Accounts", value::err::TooFewParameters},
        {"SELECT ID FROM BookEntries, Movements", value::err::AmbiguousField},
        {"SELECT Bogus(1) FROM Accounts", value::err::UndefinedFunction},
        {"SELECT Code, Count(ID) FROM Accounts", value::err::NotPartOfAggregate},
        {"SELECT Code, Count(ID) FROM Accounts GROUP BY Name", value::err::NotPartOfAggregate},
        {"SELECT Class, Count(ID) FROM Accounts GROUP BY Class ORDER BY Code", value::err::NotPartOfAggregate},
        {"SELECT DISTINCT Code FROM Accounts ORDER BY Name", value::err::OrderByConflictsWithDistinct},
        {"SELECT ID FROM Accounts HAVING IsSum = False", value::err::NotPartOfAggregate},
        {"SELECT ID FROM Accounts HAVING Count(*) > 1", value::err::NotPartOfAggregate},
        {"SELECT * FROM Accounts; SELECT 1", value::err::CharactersAfterEnd},
        {"DROP TABLE Accounts", value::err::InvalidSqlStatement},
        {"SELECT * FROM Accounts WHERE Name = 'open", value::err::SyntaxErrorInExpression},
        {"SELECT * FROM Accounts WHERE ID = 1 +", value::err::SyntaxErrorInExpression},
        {"SELECT * FROM BookEntries WHERE Date = #13/13/2021#", value::err::SyntaxErrorInExpression},
        {"SELECT * FROM Accounts INNER Movements ON 1 = 1", value::err::SyntaxErrorInFrom},
        {"SELECT Code FROM Accounts, Accounts AS accounts", value::err::SyntaxErrorInFrom},
        {"SELECT Left(Code) FROM Accounts", value::err::SyntaxErrorInExpression},
        {"SELECT ID FROM Accounts WHERE ID IN (SELECT ID, Code FROM Accounts)", value::err::SyntaxErrorInExpression,
            "Eine Unterabfrage in einem Ausdruck darf nur ein Feld liefern."},
        {"SELECT ID FROM Accounts WHERE ID NOT IN (SELECT * FROM Accounts)", value::err::SyntaxErrorInExpression,
            "Eine Unterabfrage in einem Ausdruck darf nur ein Feld liefern."},
        {"SELECT (SELECT ID, Code FROM Accounts) FROM Accounts", value::err::SyntaxErrorInExpression,
            "Eine Unterabfrage in einem Ausdruck darf nur ein Feld liefern."},
        {"UPDATE viewBookEntries SET Text = 'x'", value::err::OperationNotSupported},
        {"INSERT INTO Accounts (Nope) VALUES (1)", value::err::UnknownFieldName},
        {"INSERT INTO Accounts VALUES (1, '1')", value::err::ValueCountMismatch},
        {"INSERT INTO Accounts (ID, Code) SELECT ID FROM Movements", value::err::ValueCountMismatch},
    };
    for (const Refusal& row : rows) {
        const value::Error e = refusalOf(QString::fromUtf8(row.access));
        EXPECT_EQ(e.number(), row.number) << row.access;
        if (row.description) {
            EXPECT_EQ(e.description(), QString::fromUtf8(row.description)) << row.access;
        }
    }
}

// 5000 nested parentheses must end in the refusal SyntaxErrorInExpression rather than a recursion
// as deep as the input.
TEST(Translator, RefusesNestingThatWouldExhaustTheStack)
{
    EXPECT_EQ(errorOf(QStringLiteral("SELECT ") + QString(5000, u'(') + QStringLiteral("1") + QString(5000, u')')
                  + QStringLiteral(" FROM Accounts")),
        value::err::SyntaxErrorInExpression);
}

// parseDateLiteral returns a serial day count where 12/30/1899 is 0 and earlier dates go negative;
// the time is the fraction of a day, so 12:00 alone gives 0.5. Month comes first, but 25/12/2021
// has no month 25 and reads as day 25 of December, 44555. Two-digit years turn between 29 and 30:
// 12/31/29 gives 47483, above 2021's serials, and 12/31/30 gives 11323, far below them.
TEST(Translator, ReadsDateLiterals)
{
    const std::pair<const char*, double> rows[] = {
        {"03/05/2021", 44260},
        {"3/5/21", 44260},
        {"2021-03-05", 44260},
        {"03/05/2021 14:30", 44260.0 + 14.5 / 24},
        {"03/05/2021 2:30 PM", 44260.0 + 14.5 / 24},
        {"07/07/0999", -328894},
        {"12/30/1899", 0},
        {"25/12/2021", 44555}, // day first when the month cannot be
        {"12:00", 0.5},
        {"12/31/29", 47483},
        {"12/31/30", 11323},
        {" 2021-03-05\t2:30:15 am ", 44260.0 + (2 * 3600 + 30 * 60 + 15) / 86400.0},
        {"3/5/210:30", 44260.0 + 0.5 / 24}, // the year gives its last digit to the time
    };
    for (const auto& [text, serial] : rows) {
        const auto d = sql::parseDateLiteral(QString::fromLatin1(text));
        ASSERT_TRUE(d.has_value()) << text;
        EXPECT_DOUBLE_EQ(d->serial(), serial) << text;
    }
    // These are refused: a day the month lacks, a bare year, month 13 either way round, hour 25,
    // and blank text. So are an ISO date run into its time, three-digit seconds, an unknown half
    // of the day, mixed separators, a trailing byte beyond ASCII and text after the time.
    for (const char* bad : {"02/30/2021", "2021", "13/13/2021", "03/05/2021 25:00", "", "x", "  ", "2021-03-0510:30",
             "10:30:455", "03/05/2021 14:30 XM", "3/5-2021", "03/05/2021\xa0", "1:5 PM 3"})
        EXPECT_FALSE(sql::parseDateLiteral(QString::fromLatin1(bad)).has_value()) << bad;
}

// Each field named in the criterion becomes the parameter ?n, with n its 0-based index plus one,
// so Name at index 2 gives ?3. t.fields lists the indices in order of use. The comparison on Name
// gets COLLATE JETTEXT while the one on Accounts.ID does not.
TEST(Translator, CriteriaNameRecordsetFields)
{
    const std::vector<sql::ResultColumn> fields = {
        {QStringLiteral("Accounts.ID"), 4, {QStringLiteral("viewAccountsRecursive"), QStringLiteral("Accounts")},
            QStringLiteral("ID")},
        {QStringLiteral("Accounts_1.ID"), 4, {QStringLiteral("viewAccountsRecursive"), QStringLiteral("Accounts_1")},
            QStringLiteral("ID")},
        {QStringLiteral("Name"), 10, {QStringLiteral("viewAccountsRecursive"), QStringLiteral("Accounts_1")},
            QStringLiteral("Name")},
    };
    const sql::CriteriaTranslation t
        = sql::translateCriteria(QStringLiteral("Accounts.ID=5 AND Name=\"System\""), fields);
    EXPECT_EQ(t.sql, QStringLiteral("?1 = 5 AND ?3 COLLATE JETTEXT = 'System'"));
    EXPECT_EQ(t.fields, (std::vector<int> {0, 2}));
    // Accounts_1.Name names no field outright, yet it resolves to Name because that field's origin
    // is Accounts_1.
    EXPECT_EQ(sql::translateCriteria(QStringLiteral("Accounts_1.Name = 'x'"), fields).fields, std::vector<int> {2});
}
