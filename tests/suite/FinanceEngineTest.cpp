// The Finance engine over the demo years, opened through the suite interface: the year, the client,
// the accounts with their balances, the code list, the bookings and the opening-balance check.

#include "suite/engine/FinanceEngine.h"
#include "jet/Database.h"
#include "suite/SuiteTest.h"
#include "suite/engine/AccountCurrency.h"
#include "suite/engine/BookEntries.h"
#include "suite/engine/BookMovements.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/CurrencyList.h"
#include "suite/engine/EngineAccounts.h"
#include "suite/interface/RecentFiles.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/ValueTesting.h"

#include <QFile>

namespace {

using suite::SqliteDb;
using value::Currency;
using value::Date;
using value::errorOf;
using value::Variant;

// Exercises the Finance engine through the suite fixture: opening and closing years, the
// business-year cursor, and account lookup and members. It also covers balances, the code list,
// the opening-balance check and restore, adding, updating and deleting bookings, and failed opens.
// In these tests files[0] is the 2025 year and files[1] the 2026 year, and openYear returns the
// same engine object each time. expectedBalance recomputes a balance with a separate read-only
// SQLite connection to the engine's current file: the opening balance plus the movements dated up
// to the bound, in the home or the foreign-currency column. The engine's figures are compared
// against that.
class FinanceEngineTest : public suitetest::SuiteTest {
protected:
    // Opening balance and movements of one account read straight from the file, up to a date.
    Currency expectedBalance(const QString& code, std::optional<Date> upTo = std::nullopt, bool foreign = false)
    {
        SqliteDb db(suite->FinanceEngine()->DatabaseName(), SqliteDb::Mode::ReadOnly);
        Currency total;
        auto opening
            = db.prepare(QStringLiteral("SELECT OpeningBalance, FCOpeningBalance FROM Accounts WHERE Code = ?"));
        opening.bind(1, code);
        // An unknown code yields no row, and the opening part then stays zero.
        if (opening.step())
            total += suite::stored::currencyAt(opening, foreign ? 1 : 0);
        auto moves = db.prepare(QStringLiteral(
            "SELECT m.Amount, m.FCAmount FROM Movements m JOIN Accounts a ON a.ID = m.AccountID JOIN BookEntries b "
            "ON b.ID = m.EntryID WHERE a.Code = ? AND b.Date <= ?"));
        // Without a bound, a serial of 1e9 lies after every booking date, so all movements are
        // counted.
        moves.bind(1, code).bind(2, upTo ? upTo->serial() : 1e9);
        while (moves.step())
            total += suite::stored::currencyAt(moves, foreign ? 1 : 0);
        return total;
    }
};

TEST_F(FinanceEngineTest, OpeningAYearMakesTheEnginesDatabaseAndNamesIt)
{
    const auto engine = suite->FinanceEngine();
    EXPECT_EQ(engine->Database(), nullptr);
    EXPECT_EQ(engine->DatabaseName(), QString());
    // Before any year is opened the engine has no database, and reading the year raises
    // ObjectVariableNotSet.
    EXPECT_EQ(errorOf([&] { engine->YearBegin(); }), value::err::ObjectVariableNotSet);

    // openYear returns the engine the suite already holds, not a new one.
    EXPECT_EQ(openYear(2026), engine);
    ASSERT_NE(engine->Database(), nullptr);
    EXPECT_EQ(engine->DatabaseName(), files[1]);
    EXPECT_EQ(engine->DatabaseName(), engine->Database()->Name());
    EXPECT_EQ(engine->YearBegin(), Date::fromYmd(2026, 1, 1));
    EXPECT_EQ(engine->YearEnd(), Date::fromYmd(2026, 12, 31));
    EXPECT_EQ(engine->YearState(), 0);
    EXPECT_EQ(engine->BusinessYearID(), 2);
    EXPECT_EQ(engine->Client()->Name(), QStringLiteral("Alpenblick Treuhand AG"));
    EXPECT_EQ(engine->UserName(), QStringLiteral("Luca D'Angelo"));

    // Switching years reuses the engine, which now names the 2025 file.
    openYear(2025);
    EXPECT_EQ(engine->DatabaseName(), files[0]);
    EXPECT_EQ(engine->YearState(), 2);
    EXPECT_EQ(engine->BusinessYearID(), 1);

    // Closing clears both the database object and its name.
    suite->DatabaseClose();
    EXPECT_EQ(engine->Database(), nullptr);
    EXPECT_EQ(engine->DatabaseName(), QString());
}

TEST_F(FinanceEngineTest, BusinessYearsAreACursorOldestFirst)
{
    // The cursor starts oldest first; reading past the end sets Eof and returns empty fields.
    const auto years = openYear(2026)->BusinessYears();
    ASSERT_EQ(years->Count(), 2);
    years->MoveFirst();
    EXPECT_EQ(years->FileName(), QStringLiteral("Alpenblick 2025.tdb5f"));
    EXPECT_EQ(years->State(), 2);
    EXPECT_EQ(years->DateBegin(), Variant(Date::fromYmd(2025, 1, 1)));
    years->MoveNext();
    EXPECT_EQ(years->FileName(), QStringLiteral("Alpenblick 2026.tdb5f"));
    EXPECT_EQ(years->DateEnd(), Variant(Date::fromYmd(2026, 12, 31)));
    years->MoveNext();
    EXPECT_TRUE(years->Eof());
    EXPECT_EQ(years->FileName(), QString());
    years->MoveLast();
    // MoveLast followed by MovePrevious lands on the first year, ID 1.
    years->MovePrevious();
    EXPECT_EQ(years->ID(), 1);
}

TEST_F(FinanceEngineTest, AccountsAreFoundByIdAndByCode)
{
    const auto accounts = openYear(2026)->Accounts();
    // Integral numbers of any variant type are IDs, while strings are trimmed codes. A string with
    // leading zeros stays a code, and "ID" followed by a number is an ID. A non-integral number or
    // an unknown key returns null.
    struct Case {
        Variant key;
        const char* code; // nullptr: no account
    } cases[] = {
        {1, "B"},
        {Variant::integer(2), "E"},
        {Variant(3.0), "1"},
        {Variant(Currency(4)), "10"},
        {"1020", "1020"},
        {" 1020 ", "1020"},
        {"0010", "0010"}, // a client account with leading zeros, not account 10
        {"ID1", "B"},
        {"9999", nullptr},
        {99999, nullptr},
        {Variant(2.5), nullptr},
    };
    for (const Case& c : cases) {
        const auto account = accounts->Item(c.key);
        if (!c.code) {
            EXPECT_EQ(account, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(account, nullptr) << c.key;
        EXPECT_EQ(account->Code(), QString::fromLatin1(c.code)) << c.key;
    }
    // Keys with no usable type raise TypeMismatch instead of returning null.
    for (const Variant& wrong : {Variant(), Variant::null(), Variant::missing(), Variant(Date::fromYmd(2026, 1, 1))})
        EXPECT_EQ(errorOf([&] { accounts->Item(wrong); }), value::err::TypeMismatch) << wrong;
    EXPECT_TRUE(accounts->Exists("2030"));
    EXPECT_FALSE(accounts->Exists("2031"));
}

TEST_F(FinanceEngineTest, AccountMembersTellWhatTheViewsRead)
{
    openYear(2025);
    const auto accounts = suite->FinanceEngine()->Accounts();
    const auto bank = accounts->Item("1020");
    EXPECT_EQ(bank->DisplayName(), QStringLiteral("1020 Bank UBS"));
    EXPECT_EQ(bank->AccountType(), 1);
    EXPECT_FALSE(bank->IsCollective());
    EXPECT_FALSE(bank->HasChildren());
    EXPECT_EQ(bank->ForeignCurrency(), nullptr);
    const auto clients = accounts->Item("2030");
    EXPECT_TRUE(clients->IsCollective());
    EXPECT_TRUE(clients->HasChildren());
    EXPECT_FALSE(clients->DebitSide());
    EXPECT_EQ(accounts->Item("6000")->AccountType(), 2);
    EXPECT_TRUE(accounts->Item("1099")->DeleteOnCloture());
    EXPECT_EQ(accounts->Item("3400")->Currency()->Code(), QStringLiteral("UN81"));
    const auto euro = accounts->Item("1021")->ForeignCurrency();
    ASSERT_NE(euro, nullptr);
    EXPECT_EQ(euro->Code(), QStringLiteral("EUR"));
    // The euro entry rounds to 0.01 and carries a rate of 1.
    EXPECT_EQ(euro->Rounding(), Currency::fromInvariantString(QStringLiteral("0.01")));
    EXPECT_EQ(euro->Rate(), Currency(1));
}

TEST_F(FinanceEngineTest, BalancesCountOpeningAndMovementsUpToTheDate)
{
    const auto engine = openYear(2026);
    const auto accounts = engine->Accounts();
    const Date mid = Date::fromYmd(2026, 6, 30);
    for (const char* code : {"1020", "1021", "0010", "6000", "2900"}) {
        const auto account = accounts->Item(code);
        EXPECT_EQ(account->Balance(), expectedBalance(account->Code())) << code;
        EXPECT_EQ(account->BalanceAt(mid), expectedBalance(account->Code(), mid)) << code;
        EXPECT_EQ(account->BalanceAtFC(mid), expectedBalance(account->Code(), mid, true)) << code;
        // A date before the year begins counts no movements, so only the opening balance remains.
        EXPECT_EQ(account->BalanceAt(Date::fromYmd(2025, 12, 31)), account->OpeningBalance()) << code;
    }
    EXPECT_FALSE(accounts->Item("1021")->BalanceFC().isZero());
    // A collective account sums its clients, the roots the whole books, which balance.
    Currency clients;
    // The six client accounts under 2030 must add up to the collective account.
    for (const char* code : {"0010", "0011", "0012", "0013", "0014", "0015"})
        clients += accounts->Item(code)->Balance();
    EXPECT_EQ(accounts->Item("2030")->Balance(), clients);
    // IDs 1 and 2 are the root accounts B and E; the books balance, so their sum is zero at any
    // date.
    EXPECT_EQ(accounts->Item(1)->Balance() + accounts->Item(2)->Balance(), Currency());
    EXPECT_EQ(accounts->Item(1)->BalanceAt(mid) + accounts->Item(2)->BalanceAt(mid), Currency());
    // The stored balances the catalog reads agree with the engine's.
    SqliteDb db(engine->DatabaseName(), SqliteDb::Mode::ReadOnly);
    auto stored = db.prepare(QStringLiteral("SELECT ID, Balance FROM Accounts"));
    // The Balance column stored per account must equal the engine's computed balance.
    while (stored.step())
        EXPECT_EQ(suite::stored::currencyAt(stored, 1), accounts->Item(int(stored.int64(0)))->Balance())
            << stored.int64(0);
    suite->DatabaseClose();
    // An accounts object kept past DatabaseClose raises on lookup.
    EXPECT_EQ(errorOf([&] { accounts->Item("1020"); }), value::err::ObjectVariableNotSet);
}

TEST_F(FinanceEngineTest, TheCodeListFindsTaxCodesByTheirKeys)
{
    const auto codes = openYear(2026)->Currencies();
    // "ID1", the integer 2 and the string "3" are all IDs; a code key in lower case still finds ID
    // 4.
    EXPECT_EQ(codes->Item("ID1")->Code(), QStringLiteral("UN81"));
    EXPECT_EQ(codes->Item(2)->Code(), QStringLiteral("VM81"));
    EXPECT_EQ(codes->Item("3")->Code(), QStringLiteral("VI81"));
    EXPECT_EQ(codes->Item("ur26")->ID(), 4);
    // An unknown ID raises InvalidProcedureCall, while a null key raises TypeMismatch.
    EXPECT_EQ(errorOf([&] { codes->Item("ID99"); }), value::err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { codes->Item(Variant::null()); }), value::err::TypeMismatch);
}

TEST_F(FinanceEngineTest, OpeningBalancesAreCheckedAndRestoredFromTheSavedVersion)
{
    const auto engine = openYear(2026);
    EXPECT_EQ(engine->OpeningBalanceDifference(), Currency());
    EXPECT_EQ(engine->SavedOpeningBalanceDifference(), Currency());
    const Currency before = engine->Accounts()->Item("1000")->Balance();
    suite->DatabaseClose();
    {
        SqliteDb db(files[1]);
        // The file is changed behind the engine's back while it is closed, so the check on
        // reopening must detect the 12.5 difference.
        db.exec(QStringLiteral("UPDATE Accounts SET OpeningBalance = OpeningBalance + 12.5 WHERE Code = '1000'"));
    }
    openYear(2026);
    EXPECT_EQ(engine->OpeningBalanceDifference(), Currency::fromInvariantString(QStringLiteral("12.5")));
    // The saved version still agrees, which is what OpeningBalanceRestore restores from.
    EXPECT_EQ(engine->SavedOpeningBalanceDifference(), Currency());
    engine->OpeningBalanceRestore();
    EXPECT_EQ(engine->OpeningBalanceDifference(), Currency());
    EXPECT_EQ(engine->Accounts()->Item("1000")->Balance(), before);

    openYear(2025);
    // Restoring is refused for the 2025 year.
    EXPECT_EQ(errorOf([&] { engine->OpeningBalanceRestore(); }), value::err::InvalidProcedureCall);
}

TEST_F(FinanceEngineTest, BookEntriesStoreNewBookingsAndReplaceTheLinesOfStoredOnes)
{
    const auto engine = openYear(2026);
    const auto accounts = engine->Accounts();
    const auto bank = accounts->Item("1020");
    const auto rent = accounts->Item("6000");
    const Currency bankBefore = bank->Balance();
    const auto entries = engine->BookEntries();
    // This number is used by the entry added below, so NewEntry afterwards returns the next one.
    const Variant number = entries->NewEntry(Variant::missing(), false);

    auto entry = std::make_shared<suite::BookEntry>();
    entry->setDate(Date::fromYmd(2026, 11, 30));
    entry->setKind(1);
    entry->setTag(QStringLiteral("AUTO-1"));
    entry->setNewNumber(number);
    entry->Movements()->Add(rent->ID(), 0, QStringLiteral("Miete Lager"), Currency(800), Currency());
    // The bank line names the rent account as its balancing account; the rent line has none.
    entry->Movements()->Add(bank->ID(), rent->ID(), QStringLiteral("Miete Lager"), Currency(-800), Currency());
    entries->Add(entry);
    ASSERT_GT(entry->ID(), 0);
    // Adding stores the entry and moves the bank balance by the booked amount.
    EXPECT_EQ(bank->Balance(), bankBefore - Currency(800));

    auto stored = entries->Item(QStringLiteral("ID%1").arg(entry->ID()));
    EXPECT_EQ(stored->Tag(), QStringLiteral("AUTO-1"));
    EXPECT_EQ(stored->NewNumber(), number);
    ASSERT_EQ(stored->Movements()->Count(), 2);
    EXPECT_EQ(stored->Movements()->Item(1)->BalancingAccountID(), 0);
    while (stored->Movements()->Count() > 0)
        stored->Movements()->RemoveAt(1);
    stored->Movements()->Add(rent->ID(), Variant::missing(), QString(), Currency(900), Currency());
    stored->Movements()->Add(bank->ID(), rent->ID(), QString(), Currency(-900), Currency());
    stored->setTag(QStringLiteral("NEW"));
    // Update replaces the lines, so the bank moves by 900 in total instead of 800 plus 900. The
    // re-read entry still shows the old tag.
    stored->Update();
    EXPECT_EQ(bank->Balance(), bankBefore - Currency(900));
    EXPECT_EQ(entries->Item(entry->ID())->Tag(), QStringLiteral("AUTO-1"));
    // The number taken before the Add is used up.
    EXPECT_EQ(entries->NewEntry(), Variant(number.integralValue() + 1));
    EXPECT_EQ(errorOf([&] { entries->Item("ID999999"); }), value::err::InvalidProcedureCall);
    // An entry never added to a collection cannot be updated.
    EXPECT_EQ(errorOf([&] { std::make_shared<suite::BookEntry>()->Update(); }), value::err::ObjectVariableNotSet);
}

TEST_F(FinanceEngineTest, BookingsThatBreakTheRulesAreNotStored)
{
    const auto engine = openYear(2026);
    const auto accounts = engine->Accounts();
    const int bank = accounts->Item("1020")->ID();
    const int rent = accounts->Item("6000")->ID();
    struct Case {
        const char* what;
        Date date;
        std::vector<std::pair<int, int>> movements; // account ID, amount
        const char* message;
    } cases[] = {
        {"one movement", Date::fromYmd(2026, 11, 2), {{rent, 0}}, "mindestens zwei Bewegungen"},
        {"not balanced", Date::fromYmd(2026, 11, 2), {{rent, 100}, {bank, -99}}, "nicht ausgeglichen (Differenz 1)"},
        {"outside the year", Date::fromYmd(2027, 1, 1), {{rent, 100}, {bank, -100}}, "nicht im Geschäftsjahr"},
        {"unknown account", Date::fromYmd(2026, 11, 2), {{4711, 100}, {bank, -100}}, "ID 4711 besteht nicht"},
        {"group account", Date::fromYmd(2026, 11, 2), {{1, 100}, {bank, -100}}, "Sammelkonto B Bilanz"},
        {"collective account", Date::fromYmd(2026, 11, 2), {{accounts->Item("2030")->ID(), 100}, {bank, -100}},
            "Sammelkonto 2030"},
        // The demo posted the first three quarters: each definitive journal covers the days up to its
        // last date from the day after the one before.
        {"first definitive journal", Date::fromYmd(2026, 1, 1), {{rent, 100}, {bank, -100}},
            "Das Datum 01.01.2026 liegt im definitiven Journal 1 (01.01.2026 - "},
        {"second definitive journal", Date::fromYmd(2026, 5, 1), {{rent, 100}, {bank, -100}},
            "Das Datum 01.05.2026 liegt im definitiven Journal 2 ("},
        {"last definitive day", Date::fromYmdHms(2026, 9, 30, 18, 0, 0), {{rent, 100}, {bank, -100}},
            "Das Datum 30.09.2026 liegt im definitiven Journal 3 ("},
    };
    const auto entries = engine->BookEntries();
    const Variant next = entries->NewEntry();
    for (const Case& c : cases) {
        auto entry = std::make_shared<suite::BookEntry>();
        entry->setDate(c.date);
        for (const auto& [account, amount] : c.movements)
            entry->Movements()->Add(account, 0, QString(), Currency(amount), Currency());
        try {
            entries->Add(entry);
            ADD_FAILURE() << c.what << " was stored";
        } catch (const value::Error& e) {
            EXPECT_EQ(e.number(), value::err::InvalidProcedureCall) << c.what;
            EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.message)))
                << c.what << ": " << e.description().toStdString();
        }
    }
    // Refused entries use up no number.
    EXPECT_EQ(entries->NewEntry(), next);

    // Posted bookings and closed years are not changed.
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    // The lowest entry marked definitive, i.e. posted.
    const int posted
        = int(db.scalarInt(QStringLiteral("SELECT MIN(ID) FROM BookEntries WHERE Definitive IS NOT NULL")));
    EXPECT_EQ(errorOf([&] { entries->Item(posted)->Update(); }), value::err::InvalidProcedureCall);
    // Entries of the closed 2025 year cannot be updated.
    const auto closed = openYear(2025)->BookEntries();
    EXPECT_EQ(errorOf([&] { closed->Item(1)->Update(); }), value::err::InvalidProcedureCall);
}

TEST_F(FinanceEngineTest, DeletingABookingTakesItsMovementsOffTheBalancesAndRefusesPostedOnesAndClosedYears)
{
    const auto engine = openYear(2026);
    const auto entries = engine->BookEntries();
    SqliteDb db(files[1], SqliteDb::Mode::ReadOnly);
    // The lowest open entry with a movement on 1020, so deleting it must change the bank balance.
    const int open = int(db.scalarInt(QStringLiteral(
        "SELECT MIN(b.ID) FROM BookEntries b JOIN Movements m ON m.EntryID = b.ID JOIN Accounts a ON a.ID = "
        "m.AccountID WHERE b.Definitive IS NULL AND a.Code = '1020'")));
    const Currency bank = engine->Accounts()->Item("1020")->Balance();
    entries->Delete(open);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM BookEntries WHERE ID = %1").arg(open)), 0);
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE EntryID = %1").arg(open)), 0);
    EXPECT_NE(engine->Accounts()->Item("1020")->Balance(), bank);
    EXPECT_EQ(engine->Accounts()->Item("1020")->Balance(), expectedBalance(QStringLiteral("1020")));

    // Deleting an entry a second time raises.
    EXPECT_EQ(errorOf([&] { entries->Delete(open); }), value::err::InvalidProcedureCall);
    const int posted
        = int(db.scalarInt(QStringLiteral("SELECT MIN(ID) FROM BookEntries WHERE Definitive IS NOT NULL")));
    EXPECT_EQ(errorOf([&] { entries->Delete(posted); }), value::err::InvalidProcedureCall);
    // A refused delete leaves the posted entry's movements in place.
    EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE EntryID = %1").arg(posted)) > 0, true);
    const auto closed = openYear(2025)->BookEntries();
    EXPECT_EQ(errorOf([&] { closed->Delete(1); }), value::err::InvalidProcedureCall);
}

TEST_F(FinanceEngineTest, AFileThatDoesNotOpenLeavesNoYearOpenAndIsReported)
{
    // Three kinds of unusable file are tried: one that does not exist, a text file, and an SQLite
    // file without the expected tables.
    QFile text(folder.filePath(QStringLiteral("Notiz.tdb5f")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("keine Datenbank");
    text.close();
    {
        SqliteDb other(folder.filePath(QStringLiteral("Andere.tdb5f")), SqliteDb::Mode::Create);
        other.exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    }
    const auto engine = openYear(2026);
    for (const QString& name :
        {QStringLiteral("Fehlt.tdb5f"), QStringLiteral("Notiz.tdb5f"), QStringLiteral("Andere.tdb5f")}) {
        // Clearing the captured boxes before each attempt lets the test expect exactly one message
        // per file.
        boxes.clear();
        suite->DatabaseOpen(folder.filePath(name));
        // The failed open leaves no year open, even though 2026 was open before.
        EXPECT_EQ(engine->Database(), nullptr) << name.toStdString();
        ASSERT_EQ(boxes.shown().size(), 1) << name.toStdString();
        EXPECT_EQ(boxes.shown()[0].request.title, QStringLiteral("Tarvel Suite 5"));
        EXPECT_TRUE(boxes.shown()[0].request.text.startsWith(
            QStringLiteral("Die Datenbankdatei konnte nicht geöffnet werden:\r\n") + folder.filePath(name)));
    }
    // A file that failed to open is not added to the recent files.
    EXPECT_FALSE(suite->RecentFiles()->Items().contains(folder.filePath(QStringLiteral("Notiz.tdb5f"))));
}

TEST_F(FinanceEngineTest, WithoutAPathTheUserChoosesTheFile)
{
    // With no path, the file is asked for through the scripted UI, which answers with the 2025
    // file.
    ui.answer(QStringLiteral("DatabaseOpen"), {{QStringLiteral("Path"), files[0]}});
    suite->DatabaseOpen();
    EXPECT_EQ(suite->FinanceEngine()->DatabaseName(), files[0]);
    EXPECT_EQ(suite->RecentFiles()->Items().first(), files[0]);

    // A cancelled request leaves the open year as it was.
    ui.cancel(QStringLiteral("DatabaseOpen"));
    suite->DatabaseOpen(QString());
    EXPECT_EQ(suite->FinanceEngine()->DatabaseName(), files[0]);
    EXPECT_EQ(ui.callsOf(QStringLiteral("DatabaseOpen")).size(), 2);

    // With the second argument true, the file opens without entering the recent list.
    suite->DatabaseOpen(files[1], true);
    EXPECT_EQ(suite->RecentFiles()->Items(), QStringList {files[0]});
    suite->setRecentFiles(nullptr);
    // With no recent-files list set, opening still succeeds and no list is created.
    suite->DatabaseOpen(files[0]);
    EXPECT_EQ(suite->RecentFiles(), nullptr);
}

} // namespace
