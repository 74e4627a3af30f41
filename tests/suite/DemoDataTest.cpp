// The demo data generator: its files hold what a new user runs everything on, and they keep the
// rules of the books.

#include "suite/SuiteTest.h"
#include "suite/demo/DemoModuleWriter.h"
#include "suite/store/SqliteDb.h"
#include "suite/store/StoredValues.h"
#include "support/ValueTesting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

namespace {

using suite::SqliteDb;
using value::Currency;

// Runs a query that yields a single integer, such as a COUNT, an ID or a MAX, and returns it as
// the test's number to compare.
std::int64_t count(SqliteDb& db, const char* sql)
{
    return db.scalarInt(QString::fromUtf8(sql));
}

// Sums of Currency columns, read exactly.
std::map<QString, Currency> sums(SqliteDb& db, const char* sql)
{
    // Groups the query's rows by the text in column 0 and adds up the Currency in column 1 for
    // each key. A key's first row adds to a default-constructed Currency. For example, rows ("5",
    // 120.00) and ("5", -120.00) give {"5": 0}. The keys are text, so the map iterates "10" before
    // "2".
    std::map<QString, Currency> result;
    auto query = db.prepare(QString::fromUtf8(sql));
    while (query.step())
        result[query.text(0)] += suite::stored::currencyAt(query, 1);
    return result;
}

// The generator writes the two years into one folder under fixed names, and each file knows both
// years and the stored queries the views need.
TEST(DemoData, BothYearsLieSideBySideAndListEachOther)
{
    const auto& demo = suitetest::demoFiles();
    // This is an ASSERT rather than an EXPECT so that the indexing into files[0] and files[1]
    // below cannot run past a shorter list.
    ASSERT_EQ(demo.files.size(), 2);
    EXPECT_EQ(QFileInfo(demo.files[0]).fileName(), QStringLiteral("Alpenblick 2025.tdb5f"));
    EXPECT_EQ(QFileInfo(demo.files[1]).fileName(), QStringLiteral("Alpenblick 2026.tdb5f"));
    EXPECT_EQ(QFileInfo(demo.files[0]).path(), QFileInfo(demo.files[1]).path());
    for (int i = 0; i < 2; ++i) {
        SqliteDb db(demo.files[i], SqliteDb::Mode::ReadOnly);
        // Each file lists both years, not only its own, so the other year can be opened from
        // either file.
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM BusinessYears"), 2);
        // The current year in Setup follows the file. The 2025 file (i = 0) points at year 1 and
        // the 2026 file (i = 1) points at year 2.
        EXPECT_EQ(count(db, "SELECT BusinessYearID FROM Setup"), i + 1);
        // step() returning true only shows that a row with ID 2 exists; the dbname value itself is
        // not compared.
        EXPECT_EQ(db.prepare(QStringLiteral("SELECT dbname FROM BusinessYears WHERE ID = 2")).step(), true);
        EXPECT_EQ(count(db,
                      "SELECT COUNT(*) FROM jet_queries WHERE name IN ('viewBookEntries', "
                      "'viewAccountsRecursive')"),
            2);
    }
    // With DemoBookings at 300, two-line bookings in both years would give 2 × 300 × 2 = 1200
    // movements. The total must be larger than that.
    EXPECT_GT(demo.movements, 2 * suitetest::DemoBookings * 2);
}

// Each file is checked on its own against the double-entry rules.
TEST(DemoData, EveryBookingBalancesAndEveryMovementHasItsAccounts)
{
    for (const QString& file : suitetest::demoFiles().files) {
        SqliteDb db(file, SqliteDb::Mode::ReadOnly);
        // Keyed by EntryID as text, so every booking's movements sum to exactly zero. One failure
        // is reported per unbalanced booking.
        for (const auto& [entry, total] :
            sums(db, "SELECT CAST(EntryID AS TEXT), Amount FROM Movements ORDER BY EntryID"))
            EXPECT_TRUE(total.isZero()) << "booking " << entry.toStdString() << " in " << file.toStdString();
        // No booking may exist without at least one movement.
        EXPECT_EQ(count(db,
                      "SELECT COUNT(*) FROM BookEntries b WHERE NOT EXISTS "
                      "(SELECT 1 FROM Movements m WHERE m.EntryID = b.ID)"),
            0);
        // Every movement must point at an existing account that is neither a sum account nor a
        // master account, so the balances only land on posting accounts.
        EXPECT_EQ(count(db,
                      "SELECT COUNT(*) FROM Movements m LEFT JOIN Accounts a ON a.ID = m.AccountID "
                      "WHERE a.ID IS NULL OR a.IsSum <> 0 OR a.IsMaster <> 0"),
            0);
        // A counter account may be absent (NULL), but when one is set it must exist.
        EXPECT_EQ(count(db,
                      "SELECT COUNT(*) FROM Movements m LEFT JOIN Accounts a ON a.ID = m.BalancingAccountID "
                      "WHERE m.BalancingAccountID IS NOT NULL AND a.ID IS NULL"),
            0);
        // Bookings of one to three lines: two to four movements, some without a counter account.
        EXPECT_EQ(count(db,
                      "SELECT COUNT(*) FROM (SELECT COUNT(*) n FROM Movements GROUP BY EntryID "
                      "HAVING n < 2 OR n > 4)"),
            0);
        // At least one movement without a counter account, so the split-booking shape is present
        // in the data.
        EXPECT_GT(count(db, "SELECT COUNT(*) FROM Movements WHERE BalancingAccountID IS NULL"), 0);
        // At least one booking with exactly four movements, which is the three-line maximum
        // allowed above.
        EXPECT_GT(count(db,
                      "SELECT COUNT(*) FROM (SELECT EntryID FROM Movements GROUP BY EntryID "
                      "HAVING COUNT(*) = 4)"),
            0);
        // Dates inside the year.
        EXPECT_EQ(count(db,
                      "SELECT COUNT(*) FROM BookEntries b, Setup s JOIN BusinessYears y ON "
                      "y.ID = s.BusinessYearID WHERE b.Date < y.Beginn OR b.Date > y.Ende"),
            0);
    }
}

// Both years' opening balances net to zero, and the 2025 closing flows into the 2026 opening
// account by account.
TEST(DemoData, OpeningBalancesBalanceAndTheClosingCarriesIntoTheNextYear)
{
    const auto& files = suitetest::demoFiles().files;
    SqliteDb first(files[0], SqliteDb::Mode::ReadOnly);
    SqliteDb second(files[1], SqliteDb::Mode::ReadOnly);
    // The same zero-sum check runs on each year's file.
    for (SqliteDb* db : {&first, &second}) {
        Currency total;
        // Only non-sum accounts are summed, so group totals are not counted twice.
        for (const auto& [code, opening] : sums(*db, "SELECT Code, OpeningBalance FROM Accounts WHERE IsSum = 0"))
            total += opening;
        EXPECT_TRUE(total.isZero()) << total.toInvariantString().toStdString();
    }
    // Closing balances of 2025 are the opening balances of 2026, except the retained earnings, which
    // take the year's result, and the accounts deleted at the closing.
    const auto closing = sums(first,
        "SELECT a.Code, a.OpeningBalance FROM Accounts a WHERE a.IsSum = 0 AND "
        "a.Class = 1 UNION ALL SELECT a.Code, m.Amount FROM Movements m JOIN Accounts a "
        "ON a.ID = m.AccountID WHERE a.Class = 1");
    // The 2026 opening balances of Class 1 accounts, keyed by code, to match against the 2025
    // closings built just above.
    const auto opening = sums(second, "SELECT Code, OpeningBalance FROM Accounts WHERE IsSum = 0 AND Class = 1");
    // Every Class 2 movement of 2025 is summed under the single key 'result'. result.at("result")
    // below throws if 2025 has no such movement.
    const auto result = sums(first,
        "SELECT 'result', m.Amount FROM Movements m JOIN Accounts a ON a.ID = "
        "m.AccountID WHERE a.Class = 2");
    for (const auto& [code, balance] : closing) {
        // For account 2900 the opening is the closing plus the year's result. For example, a
        // closing of 40000.00 with a result of 2500.00 must open at 42500.00.
        if (code == QLatin1String("2900"))
            EXPECT_EQ(opening.at(code), balance + result.at(QStringLiteral("result")));
        else if (opening.count(code))
            EXPECT_EQ(opening.at(code), balance) << code.toStdString();
        else
            EXPECT_TRUE(balance.isZero()) << "deleted account " << code.toStdString() << " is not empty";
    }
    // Five 2025 accounts are marked to be deleted at the closing.
    EXPECT_EQ(count(first, "SELECT COUNT(*) FROM Accounts WHERE DeleteOnCloture <> 0"), 5);
    // The new year marks none, so its next closing keeps every account.
    EXPECT_EQ(count(second, "SELECT COUNT(*) FROM Accounts WHERE DeleteOnCloture <> 0"), 0);
    // These codes must be gone from the 2026 accounts.
    EXPECT_EQ(count(second, "SELECT COUNT(*) FROM Accounts WHERE Code IN ('1099', '6599', '11008')"), 0);
}

// The 2026 file holds the master data that the views and dialogs read.
TEST(DemoData, MasterDataCoversWhatTheViewsRead)
{
    SqliteDb db(suitetest::demoFiles().files[1], SqliteDb::Mode::ReadOnly);
    // The roots, nested groups, a collective account whose client codes keep their leading zeros.
    EXPECT_EQ(
        db.prepare(QStringLiteral("SELECT 1 FROM Accounts WHERE ID = 1 AND IsSum <> 0 AND Class = 1")).step(), true);
    EXPECT_EQ(
        db.prepare(QStringLiteral("SELECT 1 FROM Accounts WHERE ID = 2 AND IsSum <> 0 AND Class = 2")).step(), true);
    // There are six client accounts under master 2030. typeof = 'text' matters because SQLite
    // would drop the leading zeros of a code stored as an integer.
    EXPECT_EQ(count(db,
                  "SELECT COUNT(*) FROM Accounts c JOIN Accounts m ON m.ID = c.MasterID "
                  "WHERE m.Code = '2030' AND c.Code LIKE '00%' AND typeof(c.Code) = 'text'"),
        6);
    // 6900 has both a parent and a grandparent, so the recursive account view meets at least two
    // levels of nesting.
    EXPECT_EQ(count(db,
                  "SELECT COUNT(*) FROM Accounts a JOIN Accounts p ON p.ID = a.ParentID "
                  "JOIN Accounts g ON g.ID = p.ParentID WHERE a.Code = '6900'"),
        1);
    EXPECT_EQ(count(db, "SELECT COUNT(DISTINCT CreatedBy) FROM BookEntries"), 2);
    // The doubled quote is how SQL writes the apostrophe in the name; the user must exist exactly
    // once.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Users WHERE Name = 'Luca D''Angelo'"), 1);
    // Both provisional (Definitive NULL) and posted bookings must be present.
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM BookEntries WHERE Definitive IS NULL"), 0);
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM BookEntries WHERE Definitive IS NOT NULL"), 0);
    EXPECT_GE(count(db, "SELECT COUNT(DISTINCT JournalID) FROM BookEntries"), 4);
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM Movements WHERE TaxID IS NOT NULL"), 0);
    // At least one booking carries a key=value tag.
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM BookEntries WHERE Tags LIKE '%=%'"), 0);
    // Rate histories exist for exactly two foreign currencies.
    EXPECT_EQ(count(db, "SELECT COUNT(DISTINCT ForeinCurrencyID) FROM ForeinCurrencyHistories"), 2);
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM Movements WHERE FCAmount <> 0"), 0);
    // Three entries wait in the clipboard, which the clipboard dialog tests open with.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM ClipboardEntries"), 3);
}

// An invoice's amount is the balance carried from its client account with its fees, expenses and VAT,
// and nothing is paid beyond it; a payment without a client account is booked on a ledger account that
// both years hold.
TEST(DemoData, InvoicesAddUpAndTheEsrSetsBookPaymentsWithoutAClientOnALedgerAccount)
{
    // The first module file, read here as the reporting database with the invoices and payment
    // sets.
    const auto& demo = suitetest::demoFiles();
    SqliteDb reporting(demo.moduleFiles.front(), SqliteDb::Mode::ReadOnly);
    // Six invoices; ASSERT because the checks below assume the table is filled.
    ASSERT_EQ(count(reporting, "SELECT COUNT(*) FROM BesrItem"), 6);
    // Each invoice's Amount minus its account, charges, expenses and VAT parts must leave exactly
    // zero.
    for (const auto& [invoice, rest] : sums(reporting,
             "SELECT CAST(ID AS TEXT), Amount - AmountAccount - AmountCharges - AmountExpenses - AmountVat "
             "FROM BesrItem"))
        EXPECT_TRUE(rest.isZero()) << "invoice " << invoice.toStdString();
    EXPECT_EQ(count(reporting, "SELECT COUNT(*) FROM BesrItem WHERE PaymentAmount > Amount"), 0);

    // COALESCE folds NULL and '' into one value, so that DISTINCT returns a single row when all
    // payment sets agree.
    auto sets = reporting.prepare(QStringLiteral("SELECT DISTINCT COALESCE(AccountNoClient, '') FROM BesrSet"));
    // There must be exactly one row: one ledger account for payments without a client, shared by
    // every set.
    ASSERT_TRUE(sets.step());
    const QString substitute = sets.text(0);
    EXPECT_FALSE(sets.step());
    for (const QString& file : demo.files) {
        SqliteDb year(file, SqliteDb::Mode::ReadOnly);
        // The account must be a plain posting account that is not under a master and is not
        // deleted at the closing, so that it exists in both years.
        auto account = year.prepare(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE Code = ?1 AND IsSum = 0 AND "
                                                   "IsMaster = 0 AND MasterID = 0 AND DeleteOnCloture = 0"));
        account.bind(1, substitute);
        ASSERT_TRUE(account.step());
        // Exactly one such account in each file.
        EXPECT_EQ(account.int64(0), 1) << substitute.toStdString() << " in " << file.toStdString();
    }
}

// Generating twice with the same options gives the same rows, and the generator refuses both
// existing files and counts out of range.
TEST(DemoData, TheSameArgumentsGiveTheSameData)
{
    // A fresh folder, because generating into the folder of the shared demo files would hit
    // FileAlreadyExists.
    QTemporaryDir folder;
    suite::DemoDataOptions options;
    options.folder = folder.path();
    options.bookingsPerYear = suitetest::DemoBookings;
    const auto again = suite::DemoDataGenerator::generate(options);
    // Hashes the first eight columns of every row, ordered by ID, for four tables. Any difference
    // in those columns changes the digest.
    auto digest = [](const QString& file) {
        SqliteDb db(file, SqliteDb::Mode::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const char* table : {"BookEntries", "Movements", "Accounts", "ForeinCurrencyHistories"}) {
            auto query = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QString::fromLatin1(table)));
            while (query.step())
                for (int c = 0; c < 8; ++c)
                    hash.addData(query.text(c).toUtf8());
        }
        return hash.result();
    };
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(digest(again.files[i]), digest(suitetest::demoFiles().files[i]));
    // Files that exist are never overwritten.
    EXPECT_EQ(value::errorOf([&] { suite::DemoDataGenerator::generate(options); }), value::err::FileAlreadyExists);
    // Both 0 and MaxBookings + 1 are refused, so a valid count lies in 1..MaxBookings. The folder
    // already holds files here, so the count is checked before the files are.
    for (int bookings : {0, suite::DemoDataGenerator::MaxBookings + 1}) {
        options.bookingsPerYear = bookings;
        EXPECT_EQ(value::errorOf([&] { suite::DemoDataGenerator::generate(options); }), value::err::InvalidProcedureCall);
    }
}

// Extra entries come after the fixed reporting entries, are repeatable, and keep the type rules.
TEST(DemoData, ScaledEntriesFollowTheFixedOnesTheSameEveryTime)
{
    constexpr int PerYear = 300;
    // Generates into the folder with one booking per year and perYear extra entries, then returns
    // every Entry row, ordered by ID, as its first 24 columns joined with '|'.
    auto entries = [](const QString& folder, int perYear) {
        suite::DemoDataOptions options;
        options.folder = folder;
        // One booking, the smallest count accepted, keeps each run's ledger small; only the Entry
        // table is compared.
        options.bookingsPerYear = 1;
        options.entriesPerYear = perYear;
        const auto result = suite::DemoDataGenerator::generate(options);
        SqliteDb db(result.moduleFiles.front(), SqliteDb::Mode::ReadOnly);
        QStringList rows;
        auto query = db.prepare(QStringLiteral("SELECT * FROM Entry ORDER BY ID"));
        while (query.step()) {
            QStringList row;
            for (int c = 0; c < 24; ++c)
                row << query.text(c);
            rows << row.join(u'|');
        }
        return rows;
    };
    // Three folders, because each generate refuses files that already exist.
    QTemporaryDir plain, scaled, again;
    const QStringList fixed = entries(plain.path(), 0);
    const QStringList more = entries(scaled.path(), PerYear);
    // The extra entries come in once per year: 2 × 300 = 600 rows on top of the fixed ones.
    ASSERT_EQ(more.size(), fixed.size() + 2 * PerYear);
    // The fixed entries stay as they are, the new ones follow them, and the same count gives the same rows.
    EXPECT_EQ(more.mid(0, fixed.size()), fixed);
    EXPECT_EQ(entries(again.path(), PerYear), more);
    {
        SqliteDb db(QDir(scaled.path()).filePath(suite::DemoModuleWriter::ReportingFile), SqliteDb::Mode::ReadOnly);
        // The new rows are taken as the last 600 IDs. For example, a MAX(ID) of 650 gives firstNew
        // 51.
        const qint64 firstNew = count(db, "SELECT MAX(ID) FROM Entry") - 2 * PerYear + 1;
        // Each year gets its share, every fee has its times and hours, every entry a project.
        EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE ID >= %1 AND BookDate < "
                                              "julianday('2026-01-01') - 2415018.5").arg(firstNew)), PerYear);
        // Generated work time must end after it starts and must charge more than zero in total.
        EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Entry WHERE ID >= %1 AND RecTypeText = 'A Arbeitszeit' "
                                              "AND (TimeTo <= TimeFrom OR Charges + Charges1 <= 0)").arg(firstNew)), 0);
        // The LEFT JOIN leaves p.ID NULL for an entry whose project is missing. There must be
        // none.
        EXPECT_EQ(db.scalarInt(QStringLiteral("SELECT COUNT(*) FROM Entry e LEFT JOIN Project p ON p.ID = e.ProjectID "
                                              "WHERE e.ID >= %1 AND p.ID IS NULL").arg(firstNew)), 0);
        // The type letters mean what the entry search's types say, fixed and generated entries alike:
        // work time (A) has its times and no expenses, expenses are charges (G), invoices R.
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Entry WHERE substr(RecTypeText, 1, 1) NOT IN ('G', 'R', 'A')"), 0);
        // Work time must have a start time and no expenses, and this holds for every row, fixed or
        // generated.
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Entry WHERE RecTypeText = 'A Arbeitszeit' "
                            "AND (TimeFrom IS NULL OR Expenses <> 0 OR Expenses1 <> 0)"), 0);
        // Expenses appear only on 'G Gebühren' rows.
        EXPECT_EQ(count(db, "SELECT COUNT(*) FROM Entry WHERE (Expenses <> 0 OR Expenses1 <> 0) "
                            "AND RecTypeText <> 'G Gebühren'"), 0);
        // The IDs below 100 include work time, so the type checks are not met only by generated
        // rows.
        EXPECT_GT(count(db, "SELECT COUNT(*) FROM Entry WHERE RecTypeText = 'A Arbeitszeit' AND ID < 100"), 0);
    }
    // A path that does not exist yet, so the negative entry count alone is what makes the call
    // fail.
    suite::DemoDataOptions refused;
    refused.folder = QDir(plain.path()).filePath(QStringLiteral("refused"));
    refused.entriesPerYear = -1;
    EXPECT_EQ(value::errorOf([&] { suite::DemoDataGenerator::generate(refused); }), value::err::InvalidProcedureCall);
}

} // namespace
