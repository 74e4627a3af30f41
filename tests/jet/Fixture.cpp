/*
 * Builds two database files in the fixture's temporary folder and gives tests helpers to read
 * results back as text. The constructor runs each raw SQL script on a freshly created file, saves
 * that file's queries into it, then closes it, so every test reaches the data only through open()
 * on a new connection. rowsText walks a recordset field by field through valueText, and
 * errorNumber turns a raised value::Error into its number, so a test can compare whole results and
 * failures as plain strings and integers.
 */
#include "Fixture.h"

#include "jet/Constants.h"
#include "jet/Field.h"
#include "value/Conversions.h"

namespace jet::test {

namespace {

// Several statements in SQLite's own syntax, with booleans stored as -1 and 0 and dates as day
// numbers. ParentID forms the account tree: 1 and 2 at the top, 10 and 13 under 1, 11 and 12 under
// 10, and 15 under 2. Each entry's movements cancel out, and entry 5 has none. Account 12 (1020)
// gets -100, 75.1234 and 0.1, which sum to -24.7766. Some texts hold double quotes, '*', ';' and
// '--'.
const char* const schema = R"(
CREATE TABLE Accounts (ID INTEGER PRIMARY KEY, Code TEXT, Name TEXT, IsGeneralLedger BOOLEAN, IsSum BOOLEAN,
    IsMaster BOOLEAN, MasterID LONG, ParentID LONG, Class LONG, DeleteOnCloture BOOLEAN, Balance CURRENCY,
    OpeningBalance CURRENCY, Position LONG);
CREATE INDEX Code ON Accounts (Code);
CREATE TABLE BookEntries (ID INTEGER PRIMARY KEY, Date DATETIME, DocumentID LONG, Text TEXT, JournalID LONG,
    Definitive DATETIME, DefinitiveJournal LONG, CreatedBy TEXT, ChangedBy TEXT, Tag TEXT);
CREATE TABLE Movements (ID INTEGER PRIMARY KEY, EntryID LONG, AccountID LONG, BalancingAccountID LONG,
    Amount CURRENCY, FCAmount CURRENCY);
CREATE TABLE Journals (ID INTEGER PRIMARY KEY, Name TEXT, Code TEXT);
CREATE TABLE BusinessYears (ID INTEGER PRIMARY KEY, Beginn DATETIME, dbname TEXT);
CREATE TABLE "042317temp" ("Date" DATETIME, "Text" TEXT, "Class" LONG, "End" LONG);
-- 1 balance sheet, 2 income; 10 collective (sum) account with 1000 Kasse, 1020 Bank; 1100 Debitoren is a master
INSERT INTO Accounts VALUES (1, '1', 'Bilanz', -1, -1, 0, 0, 0, 1, 0, 0, 0, 1);
INSERT INTO Accounts VALUES (2, '2', 'Erfolgsrechnung', -1, -1, 0, 0, 0, 2, 0, 0, 0, 2);
INSERT INTO Accounts VALUES (10, '10', 'Flüssige Mittel', -1, -1, 0, 0, 1, 1, 0, 0, 0, 1);
INSERT INTO Accounts VALUES (11, '1000', 'Kasse', -1, 0, 0, 0, 10, 1, 0, 350.5, 100, 2);
INSERT INTO Accounts VALUES (12, '1020', 'Bank', -1, 0, 0, 0, 10, 1, -1, 1000.25, 0, 1);
INSERT INTO Accounts VALUES (13, '1100', 'Debitoren', -1, 0, -1, 0, 1, 1, 0, 0, 0, 3);
INSERT INTO Accounts VALUES (14, '1100.01', 'Müller AG', 0, 0, 0, 13, 1, 1, 0, 75, 0, 4);
INSERT INTO Accounts VALUES (15, '3000', 'ertrag', -1, 0, 0, 0, 2, 2, 0, -1425.75, 0, 1);
INSERT INTO Journals VALUES (1, 'System', 'SYS'), (3, 'Bank', 'BK'), (7, 'Kasse', 'KA');
INSERT INTO BusinessYears VALUES (1, 44197, 'finance');
-- bookings: 2021-01-04, 2021-03-05 (two), 2021-12-31 with a time, one posted
INSERT INTO BookEntries VALUES (1, 44200, 1, 'Eröffnung', 1, NULL, NULL, 'anna', 'anna', 'AUTO:open');
INSERT INTO BookEntries VALUES (2, 44260, 2, 'Barverkauf "Sofort"', 7, 44300, 12, 'beat', 'anna', NULL);
INSERT INTO BookEntries VALUES (3, 44260, 3, 'Zahlung Müller', 3, NULL, NULL, 'anna', 'beat', 'x*y;--');
INSERT INTO BookEntries VALUES (4, 44561.75, 4, NULL, 3, NULL, NULL, 'beat', 'beat', NULL);
INSERT INTO BookEntries VALUES (5, 44377, 5, 'Leer', 3, NULL, NULL, 'beat', 'beat', NULL);
INSERT INTO Movements VALUES (1, 1, 11, NULL, 100, 0), (2, 1, 12, NULL, -100, 0);
INSERT INTO Movements VALUES (3, 2, 11, 15, 250.5, 0), (4, 2, 15, 11, -250.5, 0);
INSERT INTO Movements VALUES (5, 3, 12, 14, 75.1234, 0), (6, 3, 14, 12, -75.1234, 0);
INSERT INTO Movements VALUES (7, 4, 12, 15, 0.1, 0), (8, 4, 15, 12, -0.1, 0);
INSERT INTO "042317temp" VALUES (-328894, 'alt', 3, 1);
)";

// Time and fees, with billing tables; projects name Finance accounts by code.
const char* const reportingSchema = R"(
CREATE TABLE Person (ID INTEGER PRIMARY KEY, PersonNameShort TEXT, PersonNameFull TEXT);
CREATE TABLE Project (ID INTEGER PRIMARY KEY, AccountCode TEXT, AccountName TEXT, PersonID LONG);
CREATE TABLE Entry (ID INTEGER PRIMARY KEY, ProjectID LONG, PersonID LONG, BookDate DATETIME, RecTypeText TEXT,
    Archive BOOLEAN, Charges CURRENCY, Text TEXT);
CREATE TABLE BesrData (ID INTEGER PRIMARY KEY, SystemID LONG, BesrIndex LONG, BillingNr TEXT, Amount CURRENCY);
CREATE TABLE BesrSet (ID INTEGER PRIMARY KEY, SystemID LONG, BesrIndex LONG, AccountBank TEXT);
INSERT INTO Person VALUES (1, 'UM', 'Ueli Muster'), (2, 'AB', 'Anna Beispiel');
INSERT INTO Project VALUES (1, '1100.01', 'Müller AG Mandat', 1), (2, '1000', 'Kasse intern', 2), (3, '9999', 'Ohne Konto', 0);
INSERT INTO Entry VALUES (1, 1, 1, 44228, 'L', 0, 100, 'Beratung');
INSERT INTO Entry VALUES (2, 1, 2, 44317, 'Auslage', 0, 50.5, 'Porto');
INSERT INTO Entry VALUES (3, 1, 1, 44348, 'L', -1, 999, 'archiviert');
INSERT INTO Entry VALUES (4, 2, 2, 44228, 'L', 0, 10, 'intern');
INSERT INTO Entry VALUES (5, 1, 1, 44228, 'T', 0, 7, 'Termin');
INSERT INTO Entry VALUES (6, 3, 1, 44228, 'L', 0, 3, 'ohne Konto');
INSERT INTO BesrData VALUES (1, 1, 1, 'R-100', 120), (2, 1, 9, 'R-101', 80);
INSERT INTO BesrSet VALUES (5, 1, 1, 'PC 80-1');
)";

} // namespace

// Each Fixture builds both files anew in its own temporary folder, so a test that writes to them
// leaves the other tests untouched.
Fixture::Fixture()
{
    auto db = engine.CreateDatabase(financePath());
    // The schema is sent with dbSQLPassThrough because it is a multi-statement script in SQLite
    // syntax.
    db->Execute(QString::fromUtf8(schema), dbSQLPassThrough);
    db->CreateQueryDef(QStringLiteral("viewBookEntries"),
        QStringLiteral("SELECT BookEntries.*, Movements.* FROM BookEntries INNER JOIN Movements "
                       "ON BookEntries.ID = Movements.EntryID;"));
    // Pairs each account with its children through ParentID, so the Accounts_1 columns describe
    // the child and Accounts.Balance belongs to the parent.
    db->CreateQueryDef(QStringLiteral("viewAccountsRecursive"),
        QStringLiteral("SELECT Accounts.ID, Accounts.Code, Accounts.Balance, Accounts_1.* "
                       "FROM Accounts INNER JOIN Accounts AS Accounts_1 ON Accounts.ID = Accounts_1.ParentID "
                       "ORDER BY Accounts_1.Position, Accounts_1.Code;"));
    // Closing here leaves nothing open, so each test gets its own connection through open().
    db->Close();

    auto reporting = engine.CreateDatabase(reportingPath());
    reporting->Execute(QString::fromUtf8(reportingSchema), dbSQLPassThrough);
    reporting->CreateQueryDef(QStringLiteral("vEntry"),
        QStringLiteral("SELECT Entry.*, Person.PersonNameShort FROM Entry LEFT JOIN Person "
                       "ON Entry.PersonID = Person.ID"));
    reporting->Close();
}

// The second argument stays missing and only the read-only flag is given. The default is
// read-only, so a test must pass false before it writes.
std::shared_ptr<Database> Fixture::open(bool readOnly)
{
    return engine.OpenDatabase(financePath(), value::Variant::missing(), value::Variant(readOnly));
}

// Booleans, dates, currency and doubles get fixed forms, so results don't depend on the locale or
// on float noise.
QString valueText(const value::Variant& v)
{
    using K = value::Variant::Kind;
    switch (v.kind()) {
    case K::Null: return QStringLiteral("Null");
    case K::Boolean: return v.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    case K::Date: {
        const value::Date d = v.dateValue();
        QString s = d.toQDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Hours and minutes are added only when the date has a time part, and seconds are never
        // shown.
        if (d.hasTime())
            s += QStringLiteral(" ") + d.toQTime().toString(QStringLiteral("HH:mm"));
        return s;
    }
    case K::Currency: return v.currencyValue().toInvariantString();
    // Fifteen significant digits drop binary noise that full precision would print.
    case K::Double: return QString::number(v.floatValue(), 'g', 15);
    default: return value::CStr(v);
    }
}

// Reads from the current position up to Eof and leaves the recordset there. An empty recordset
// gives an empty string.
QString rowsText(Recordset& rs)
{
    QStringList rows;
    while (!rs.Eof()) {
        QStringList values;
        // The field count is read again for each row.
        for (int i = 0; i < rs.Fields().Count(); ++i)
            values << valueText(rs.Fields(i).Value());
        rows << values.join(u',');
        rs.MoveNext();
    }
    return rows.join(u'|');
}

int errorNumber(const std::function<void()>& action)
{
    // Only value::Error is caught. Any other exception passes on to the test.
    try {
        action();
    } catch (const value::Error& e) {
        return e.number();
    }
    // If the action succeeds the result is 0, so a check that expects an error number fails.
    return 0;
}

} // namespace jet::test
