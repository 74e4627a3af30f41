/*
 * Checks the report helpers: account labels built from account objects and from a recordset row,
 * spreadsheet column letters, rounding, the client title cell, temporary query names, opening a
 * database beside the finance database, and resolving file paths. The SuiteFixture tests start
 * with no finance year open and call openFinanceYear only before the parts that need one. Several
 * of them first check what a helper does without that year: it raises ObjectVariableNotSet,
 * returns nullptr, or treats any name as free.
 */
#include "foundation/ReportHelpers.h"

#include "foundation/SuiteFixture.h"
#include "foundation/XLUtils.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/Recordset.h"
#include "suite/engine/EngineAccount.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

using namespace foundation;
using sheetstest::SuiteFixture;
using value::Variant;

namespace {

// Builds an account from a record that sets only the code, the name and the delete-on-cloture
// flag. A true deleted flag is what makes the labels add their deletion marks.
std::shared_ptr<suite::EngineAccount> account(const QString& code, const QString& name, bool deleted)
{
    suite::AccountRecord record;
    record.code = code;
    record.name = name;
    record.deleteOnCloture = deleted;
    return std::make_shared<suite::EngineAccount>(nullptr, record);
}

// Creates an empty file at path and fails the test if it cannot be opened for writing. QFile
// closes the file when it goes out of scope.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(ReportHelpers, AccountLabels)
{
    const auto kept = account("1000", "Kasse", false);
    const auto deleted = account("1090", "Durchlauf", true);
    // A kept code is padded with one trailing blank and a deleted code with an asterisk, so code
    // and name line up in both. A deleted name gets a suffix. AccountLabelMake with both flags
    // false gives an empty text, and a null account gives an empty label rather than an error.
    const std::pair<QString, QString> cases[] = {
        {AccountLabel(kept), "1000  Kasse"},
        {AccountLabelCode(kept), "1000 "},
        {AccountLabelName(kept), "Kasse"},
        {AccountLabel(deleted), "1090* Durchlauf (wird gelöscht)"},
        {AccountLabelCode(deleted), "1090*"},
        {AccountLabelName(deleted), "Durchlauf (wird gelöscht)"},
        {AccountLabelMake(deleted, false, false), ""},
        {AccountLabel(nullptr), ""},
    };
    for (const auto& [label, expected] : cases)
        EXPECT_EQ(label, expected);
}

TEST(ReportHelpers, ColumnsAndRounding)
{
    // Column numbers are 1-based letters in base 26 with no zero digit: 28 = 1·26 + 2 gives "AB",
    // and 702 = 26·26 + 26 gives "ZZ". ColumnRange takes a first column and a count, so (26, 2)
    // spans Z to AA.
    EXPECT_EQ(ColumnLetters(28), "AB");
    EXPECT_EQ(ColumnLetters(702), "ZZ");
    EXPECT_EQ(ColumnLetters(0), "");
    EXPECT_EQ(ColumnRange(1, 3), "A:C");
    EXPECT_EQ(ColumnRange(26, 2), "Z:AA");
    // 0.125 is exact in binary, so these are true halves. RoundTo takes them away from zero (2.5
    // to 3 and -2.5 to -3), not to the even neighbour.
    const std::tuple<double, int, double> cases[] = {
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {1234.5678, 1, 1234.6},
        {0.4, 0, 0},
    };
    for (const auto& [v, decimals, expected] : cases)
        EXPECT_DOUBLE_EQ(RoundTo(v, decimals), expected) << v << " to " << decimals;
}

TEST_F(SuiteFixture, AccountLabelFromARecordsetAndTheCounterAccountName)
{
    openFinanceYear();
    auto records = core::goFinanceEngine->Database()->OpenRecordset("SELECT * FROM Accounts WHERE ID = 1");
    const QString name = value::CStr(records->Fields("Name").Value());
    // A recordset row is labelled like a kept account: the code, two blanks, then the name.
    EXPECT_EQ(AccountLabel(*records), value::CStr(records->Fields("Code").Value()) + "  " + name);

    // NameOrDiverse prefers a non-null name. With a null name it looks up the second argument as
    // an account ID: ID 1 gives that account's name, and an ID with no account raises
    // ObjectVariableNotSet. With both null it returns "Diverse".
    EXPECT_EQ(NameOrDiverse("Bank", Variant::null()), "Bank");
    EXPECT_EQ(NameOrDiverse(Variant::null(), Variant::null()), "Diverse");
    EXPECT_EQ(NameOrDiverse(Variant::null(), 1.0), name);
    EXPECT_EQ(value::errorOf([] { NameOrDiverse(Variant::null(), 999999); }), value::err::ObjectVariableNotSet);
}

TEST_F(SuiteFixture, ClientTitleNamesTheClient)
{
    EXPECT_EQ(value::errorOf([&] { ClientTitleWrite(sheet()->Range("A1")); }), value::err::ObjectVariableNotSet);
    openFinanceYear();
    ClientTitleWrite(sheet()->Range("A1"));
    EXPECT_EQ(value::CStr(sheet()->Range("A1").Value()), "Muster AG");
    EXPECT_EQ(sheet()->Range("A1").Font().Bold(), Variant(true));
}

TEST_F(SuiteFixture, TemporaryQueryNames)
{
    // Each returned name is created as a query def before the next call, so every later name must
    // differ from all earlier ones. The lambda yields 3265 both when Item returns nothing and when
    // Item itself raises 3265, and either case means the name was still free.
    const QRegularExpression form("^\\d{6}temp$");
    EXPECT_TRUE(form.match(TempQueryNameGet()).hasMatch()); // no database: any name is free
    openFinanceYear();
    auto database = core::goFinanceEngine->Database();
    for (int i = 0; i < 20; ++i) {
        const QString name = TempQueryNameGet();
        ASSERT_TRUE(form.match(name).hasMatch()) << name.toStdString();
        EXPECT_EQ(value::errorOf([&] {
            if (!database->QueryDefs().Item(name))
                throw value::Error(3265);
        }),
            3265);
        database->CreateQueryDef(name, "SELECT ID FROM Accounts");
    }
}

TEST_F(SuiteFixture, DatabaseOpenBesideTheFinanceDatabase)
{
    // Only the base name of the argument is used. It is looked up in the open finance database's
    // folder with the .tdb5f extension, so "D:\Archiv\Muster 2024.mdb" opens "Muster 2024.tdb5f"
    // there, while a base name with no such file gives nullptr.
    EXPECT_EQ(DatabaseOpenBeside("2024"), nullptr); // no Finance database open
    const QString current = openFinanceYear();
    jet::DBEngine().CreateDatabase(folder.filePath("Muster 2024.tdb5f"));
    auto beside = DatabaseOpenBeside("D:\\Archiv\\Muster 2024.mdb");
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->Name(), folder.filePath("Muster 2024.tdb5f"));
    EXPECT_EQ(DatabaseOpenBeside("Muster 2023"), nullptr);
}

TEST_F(SuiteFixture, FilePathResolvePrefersTheDatabaseFolder)
{
    // The process ID keeps concurrent test runs from sharing the file written beside the program.
    const QString name = "tlx5-resolve-" + QString::number(QCoreApplication::applicationPid()) + ".png";
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/" + name;
    EXPECT_EQ(value::errorOf([&] { FilePathResolve(name); }), value::err::ObjectVariableNotSet);
    openFinanceYear();
    // Resolution order: with no file anywhere the result is empty. A file only beside the program
    // is found even with surrounding blanks. Once the database folder has it too, that copy wins.
    // An existing absolute path comes back unchanged, while a missing absolute path or a blank
    // name gives an empty text.
    EXPECT_EQ(FilePathResolve(name), "");
    touch(besideProgram);
    EXPECT_EQ(FilePathResolve(" " + name + " "), besideProgram);
    touch(folder.filePath(name));
    EXPECT_EQ(FilePathResolve(name), folder.filePath(name));
    QFile::remove(besideProgram);
    EXPECT_EQ(FilePathResolve(folder.filePath(name)), folder.filePath(name));
    EXPECT_EQ(FilePathResolve(folder.filePath("fehlt.png")), "");
    EXPECT_EQ(FilePathResolve("  "), "");
}
