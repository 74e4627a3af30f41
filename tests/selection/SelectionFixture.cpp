/*
 * Builds the test Finance database in a temporary directory and pins the platform clock for a
 * scope. The constructor creates the file through the engine, runs the whole schema text as one
 * pass-through call, then adds 25 client accounts. openAgain opens the same file through the
 * engine a second time. ClockScope installs its fake clock on construction and sets none on
 * destruction, so nesting two scopes leaves no clock installed once the inner one ends.
 */
#include "SelectionFixture.h"

#include "jet/Constants.h"

namespace selection::test {

namespace {

// Schema and seed rows form one string run as a single pass-through statement. Boolean columns use
// -1 and 0, and MasterID links the row 2000.02 to the collective account ID 15.
const char* const schema = R"(
CREATE TABLE Accounts (ID INTEGER PRIMARY KEY, Code TEXT, Name TEXT, IsGeneralLedger BOOLEAN, IsSum BOOLEAN,
    IsMaster BOOLEAN, MasterID LONG);
CREATE TABLE Journals (ID INTEGER PRIMARY KEY, Code LONG, Name TEXT);
CREATE TABLE BookEntries (ID INTEGER PRIMARY KEY, Date DATETIME, DocumentID LONG, Text TEXT, JournalID LONG,
    Definitive DATETIME);
CREATE TABLE Movements (ID INTEGER PRIMARY KEY, EntryID LONG, AccountID LONG, BalancingAccountID LONG,
    Amount CURRENCY);
INSERT INTO Accounts VALUES (1, '1', 'Bilanz', -1, -1, 0, 0);
INSERT INTO Accounts VALUES (10, '1000', 'Kasse', -1, 0, 0, 0);
INSERT INTO Accounts VALUES (11, '1020', 'Bank', -1, 0, 0, 0);
INSERT INTO Accounts VALUES (12, '1100', 'Debitoren', -1, 0, -1, 0);
INSERT INTO Accounts VALUES (15, '2000', 'Kreditoren', -1, 0, -1, 0);
INSERT INTO Accounts VALUES (16, '2000.02', 'O''Neil Handel', 0, 0, 0, 15);
INSERT INTO Accounts VALUES (17, '3000', 'Ueli Beispiel Bern', -1, 0, 0, 0);
INSERT INTO Journals VALUES (1, 1, 'Haupt'), (3, 5, 'Lohn'), (4, 9999999, 'Abschluss'), (5, 9999998, 'Vorlage');
INSERT INTO BookEntries VALUES (1, 45352, 1, 'Miete März', 1, NULL);
INSERT INTO BookEntries VALUES (2, 45366, 2, 'Bareinzahlung', 1, 45400);
INSERT INTO BookEntries VALUES (3, 45383, 3, 'Lohn April', 3, NULL);
INSERT INTO Movements VALUES (1, 1, 10, 11, 1200.5), (2, 1, 11, 10, -1200.5);
INSERT INTO Movements VALUES (3, 2, 11, 10, 500), (4, 2, 10, 11, -500);
INSERT INTO Movements VALUES (5, 3, 10, 17, -3000), (6, 3, 17, 10, 3000);
)";

}  // namespace

FinanceFixture::FinanceFixture()
{
    m_database = m_engine.CreateDatabase(m_dir.filePath(QStringLiteral("select.tdb5f")));
    m_database->Execute(QString::fromUtf8(schema), jet::dbSQLPassThrough);
    // Client accounts get IDs 101 to 125 and codes 1101 to 1125, with the number zero-padded to
    // two digits, all under MasterID 12. For example, i = 3 gives ID 103, code '1103' and name
    // 'Klient 3'.
    for (int i = 1; i <= 25; ++i)
        m_database->Execute(QStringLiteral("INSERT INTO Accounts VALUES (%1, '11%2', 'Klient %3', 0, 0, 0, 12);")
                                .arg(100 + i)
                                .arg(i, 2, 10, QLatin1Char('0'))
                                .arg(i),
            jet::dbSQLPassThrough);
}

// Opens the same file path again, so the data written by the constructor can be read through a
// second handle.
std::shared_ptr<jet::Database> FinanceFixture::openAgain()
{
    return m_engine.OpenDatabase(m_dir.filePath(QStringLiteral("select.tdb5f")));
}

// The fake clock reads 10:00 on the given day, so code that drops the time still sees that day.
ClockScope::ClockScope(int year, int month, int day)
    : m_clock(value::Date::fromYmdHms(year, month, day, 10, 0, 0))
{
    // The clock is installed by address, so m_clock must outlive the setting; the destructor
    // clears it before the member goes away.
    platform::setClock(&m_clock);
}

ClockScope::~ClockScope()
{
    platform::setClock(nullptr);
}

}  // namespace selection::test
