// The maintenance members the launcher windows call: the Finance year's properties, verify and
// compact; the Reporting and Remitex databases; the recent files' rows; the spreadsheet settings.

#include "suite/SuiteTest.h"
#include "suite/engine/ClientInfo.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/ExcelSettings.h"
#include "suite/interface/RecentFiles.h"
#include "suite/modules/DatabaseUsers.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"

#include <QFile>

using suitetest::SuiteTest;

// Uses the suite fixture unchanged.
class Maintenance : public SuiteTest { };

TEST_F(Maintenance, FinanceYearIsVerifiedCompactedAndItsClientEdited)
{
    const auto engine = openYear(2026);
    // Emptied first, so the check after compacting shows that neither verify nor compact adds a
    // recent-file row.
    suite->RecentFiles()->Clear();
    suite->DatabaseVerify();
    // Verifying shows exactly one box, the report that no errors were found.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown()[0].request.text.startsWith("Die Datenbank wurde überprüft, es wurden keine Fehler"));

    // Compacting returns -1 and leaves the engine on the same file.
    EXPECT_EQ(suite->DatabaseCompact(), -1);
    EXPECT_EQ(engine->DatabaseName(), files[1]);
    EXPECT_TRUE(suite->RecentFiles()->Items().isEmpty());

    ui.answer("DatabaseProperties", {{"Name", "Alpenblick Treuhand GmbH"}, {"City", "Winterthur"}});
    suite->DatabasePropertiesEdit();
    EXPECT_EQ(engine->Client()->Name(), "Alpenblick Treuhand GmbH");
    // A cancelled edit keeps the name set by the answered one.
    ui.cancel("DatabaseProperties");
    suite->DatabasePropertiesEdit();
    EXPECT_EQ(engine->Client()->Name(), "Alpenblick Treuhand GmbH");

    EXPECT_EQ(engine->Users()->UserList(), QStringList {"Luca D'Angelo"});
    suite->DatabaseClose();
    // Closing empties the user list.
    EXPECT_TRUE(engine->Users()->UserList().isEmpty());
}

TEST_F(Maintenance, ModuleDatabasesAreCreatedOpenedAndCompacted)
{
    auto reporting = std::make_shared<suite::ReportingModule>();
    reporting->setInterface(suite);
    const QString file = folder.filePath("Zeiten.tdb5r");
    // A cancelled new-database dialog leaves the module without a database.
    ui.cancel("ReportingDatabaseNew");
    reporting->DatabaseNew();
    EXPECT_EQ(reporting->Database(), nullptr);

    ui.answer("ReportingDatabaseNew", {{"Path", file}});
    reporting->DatabaseNew();
    EXPECT_EQ(reporting->DatabaseName(), file);
    EXPECT_EQ(reporting->Users()->UserList(), QStringList {"Luca D'Angelo"});
    EXPECT_TRUE(reporting->DatabaseCompact());
    EXPECT_EQ(reporting->DatabaseName(), file);

    // An existing file is not replaced.
    reporting->DatabaseClose();
    // The file already exists, so only a box titled Reporting is shown; it is the first box of
    // this test.
    reporting->DatabaseNew(file);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.title, "Reporting");

    auto remitex = std::make_shared<suite::RemitexModule>();
    const QString payments = folder.filePath("Zahlungen.tdb5x");
    remitex->DatabaseNew(payments);
    ui.answer("RemitexDatabaseOpen", {{"Path", payments}});
    remitex->DatabaseOpen();
    EXPECT_EQ(remitex->DatabaseName(), payments);
    remitex->DatabaseVerify();
    EXPECT_TRUE(boxes.shown().last().request.text.startsWith("Die Datenbank wurde überprüft"));
    remitex->DatabaseClose();
    // Compacting after the close returns false.
    EXPECT_FALSE(remitex->DatabaseCompact());
}

TEST_F(Maintenance, RecentFilesRowsKeepFixedEntriesOnTop)
{
    const auto recent = suite->RecentFiles();
    recent->Clear();
    for (const char* path : {"/a", "/b", "/c"})
        recent->Add(path); // c b a
    recent->setFixed(3, true);
    recent->MoveUp(3);
    // /a is fixed at 3, then moved up twice to the top.
    recent->MoveUp(2); // a c b, a fixed
    EXPECT_EQ(recent->Items(), (QStringList {"/a", "/c", "/b"}));
    EXPECT_TRUE(recent->IsFixed(1));
    recent->Add("/d");
    // /A matches the fixed /a, so no row is added and /a stays first; /d went in below the fixed
    // row.
    recent->Add("/A"); // a fixed entry keeps its place
    EXPECT_EQ(recent->Items(), (QStringList {"/a", "/d", "/c", "/b"}));
    EXPECT_TRUE(recent->IsFirst(1));
    EXPECT_TRUE(recent->IsLast(4));
    // Position 5 is past the four rows, so it is not last.
    EXPECT_FALSE(recent->IsLast(5));
    // /b is already last, so MoveDown leaves the order; Delete(2) then removes /d.
    recent->MoveDown(4);
    recent->Delete(2);
    EXPECT_EQ(recent->Items(), (QStringList {"/a", "/c", "/b"}));
    // A position past the end gives an empty path.
    EXPECT_EQ(recent->Path(4), "");
    EXPECT_TRUE(recent->IsFixed(1));
    EXPECT_FALSE(recent->IsFixed(2));

    EXPECT_FALSE(suite->ExcelSettings()->ExcelManual());
    suite->ExcelSettings()->setExcelManual(true);
    EXPECT_TRUE(suite->ExcelSettings()->ExcelManual());
}
