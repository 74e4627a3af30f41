// The demo firm's module databases: beside the Finance years, named by the suite folder's settings,
// and answering through the database layer the Access SQL the module views send, under the names
// they read.

#include "jet/Constants.h"
#include "jet/DBEngine.h"
#include "jet/Database.h"
#include "jet/Field.h"
#include "jet/Recordset.h"
#include "suite/SuiteTest.h"
#include "suite/demo/DemoModuleWriter.h"
#include "suite/interface/SuiteFolderSettings.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/ReportingEntryEditor.h"
#include "suite/modules/ReportingModule.h"
#include "suite/reporting/EntryMarker.h"
#include "suite/store/SqliteDb.h"
#include "support/ValueTesting.h"
#include "value/Conversions.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using value::Variant;

// Finds a demo module database by its file name alone, searching only the demo's module file list;
// an unknown name gives an empty QString, which the tests then pass straight to OpenDatabase.
QString moduleFile(const char* name)
{
    for (const QString& file : suitetest::demoFiles().moduleFiles)
        if (QFileInfo(file).fileName() == QLatin1String(name))
            return file;
    return QString();
}

// The tests in this fixture open the demo module databases through one DBEngine they all share.
class DemoModuleDatabases : public ::testing::Test {
protected:
    // The first row's fields by name, and the row count.
    int read(jet::Database& db, const QString& sql, const QStringList& names, QList<Variant>* first = nullptr)
    {
        // A forward-only snapshot is read once, top to bottom, which is all this helper needs.
        auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbForwardOnly);
        int n = 0;
        for (; !rs->Eof(); rs->MoveNext()) {
            // Field values are taken only while the cursor is on the first row, and only when a
            // list is passed; the loop still walks every row to count them. On an empty result
            // nothing is appended and 0 comes back, so indexing the list afterwards would fail.
            if (n++ == 0 && first)
                for (const QString& name : names)
                    first->append(rs->Fields(name).Value());
        }
        // The recordset is closed before the count is returned, so no cursor stays open on the
        // database.
        rs->Close();
        return n;
    }

    jet::DBEngine engine;
};

TEST_F(DemoModuleDatabases, LieBesideTheYearsAndTheFolderSettingsNameThem)
{
    const auto& demo = suitetest::demoFiles();
    const QString folder = QFileInfo(demo.files[0]).absolutePath();
    // The demo writes exactly two module databases into the folder of its first Finance year file:
    // the one ending in tdb5r is for Reporting and the one ending in tdb5x is for Remitex.
    ASSERT_EQ(demo.moduleFiles.size(), 2);
    EXPECT_EQ(demo.moduleFiles[0], QDir(folder).filePath("Alpenblick.tdb5r"));
    EXPECT_EQ(demo.moduleFiles[1], QDir(folder).filePath("Alpenblick.tdb5x"));
    const suite::SuiteFolderSettings settings(folder);
    EXPECT_EQ(settings.moduleDatabase("Reporting"), demo.moduleFiles[0]);
    EXPECT_EQ(settings.moduleDatabase("Remitex"), demo.moduleFiles[1]);
    // A module the settings do not name, and settings built on an empty folder, both give an empty
    // path rather than an error.
    EXPECT_EQ(settings.moduleDatabase("Vavurazediz"), "");
    EXPECT_EQ(suite::SuiteFolderSettings(QString()).moduleDatabase("Reporting"), "");

    // A second run into the same folder refuses before it writes anything.
    EXPECT_EQ(value::errorOf([&] { suite::DemoModuleWriter::write(folder); }), 58);
    // The file from the first run is still there after the refused write.
    EXPECT_TRUE(QFileInfo::exists(demo.moduleFiles[0]));
}

TEST_F(DemoModuleDatabases, ReportingAnswersTheEntriesBillingAndMasterQueries)
{
    const auto db = engine.OpenDatabase(moduleFile("Alpenblick.tdb5r"), false, true);
    // The stored entries query with the person's initials; joined as the entries builder joins it.
    QList<Variant> entry;
    // Sixteen entries are not archived, and rows come ordered by BookDate and then ID. The entry
    // list holds the first row's values in the order of the names asked for: ItemCode, ItemShort,
    // Charges and BookDate.
    EXPECT_EQ(
        read(*db,
            "SELECT Project.ID AS ItemID, Project.AccountCode AS ItemCode, vEntry.ID AS EntryID, "
            "vEntry.PersonNameShort AS ItemShort, vEntry.Charges AS Charges, vEntry.BookDate AS BookDate "
            "FROM Person RIGHT JOIN (Project INNER JOIN vEntry ON Project.ID = vEntry.ProjectID) "
            "ON Person.ID = Project.PersonID WHERE (TRUE AND (vEntry.Archive=0)) ORDER BY vEntry.BookDate, vEntry.ID;",
            {"ItemCode", "ItemShort", "Charges", "BookDate"}, &entry),
        16);
    EXPECT_EQ(value::CStr(entry[0]), "11001");
    EXPECT_EQ(value::CStr(entry[1]), "LD");
    EXPECT_EQ(entry[2], Variant(value::Currency::fromDouble(1665)));
    EXPECT_EQ(entry[3], Variant(value::Date::fromYmd(2025, 1, 20)));

    // Billing runs with their invoices and projects; the archive flag and dates of the run unqualified.
    QList<Variant> run;
    // BesrRunDate stands unqualified in the WHERE clause, as the view sends it. Three runs date
    // from 2026 onward, and the descending order on ID puts the newest run first.
    EXPECT_EQ(read(*db,
                  "SELECT BesrRun.ID as ID, First(BesrRun.BesrRunName) AS BesrRunName, Count(BesrItem.ID) AS Count, "
                  "Sum(BesrItem.AmountAccount) AS AmountAccount FROM BesrRun LEFT JOIN BesrItem ON BesrRun.ID = "
                  "BesrItem.BesrRunID WHERE (TRUE AND (BesrRunDate >= #01/01/2026#) AND (BesrRun.Archive=0)) "
                  "GROUP BY BesrRun.ID ORDER BY First(BesrRun.ID) DESC;",
                  {"BesrRunName", "Count", "AmountAccount"}, &run),
        3);
    // The newest run has no invoices yet.
    EXPECT_EQ(value::CStr(run[1]), "0");
    // The LEFT JOIN gives an invoiceless run one row whose BesrItem columns are null, so Count
    // gives 0 and Sum gives null.
    EXPECT_EQ(run[2], Variant::null());
    // The WHERE clause uses the output alias AccountCode rather than the column. With no names
    // passed, only the row count is checked.
    EXPECT_EQ(
        read(*db,
            "SELECT BesrItem.AccountClient AS AccountCode, Project.AccountName AS AccountName FROM BesrRun "
            "INNER JOIN (BesrItem LEFT JOIN Project ON BesrItem.AccountClient = Project.AccountCode) ON "
            "BesrRun.ID = BesrItem.BesrRunID WHERE (TRUE AND AccountCode=\"11001\") ORDER BY BesrRun.BesrRunDate;",
            {}),
        2);
    QList<Variant> payment;
    // BesrData.* and BesrSet.ID both yield an ID column, so the first one is read by its
    // table-qualified name. payment[3] is AccountBank, the fourth name asked for.
    EXPECT_EQ(read(*db,
                  "SELECT BesrData.*, BesrSet.ID, BesrSet.AccountBank, BesrSet.AccountNoClient FROM BesrData LEFT JOIN "
                  "BesrSet ON (BesrData.SystemID = BesrSet.SystemID) AND (BesrData.BesrIndex = BesrSet.BesrIndex);",
                  {"BesrData.ID", "BillingNr", "AccountClient", "AccountBank"}, &payment),
        1);
    EXPECT_EQ(value::CStr(payment[3]), "1020");

    // The master tables and the clients with their projects.
    for (const char* table : {"Person", "ProjectType", "Department", "Template", "TemplateFinance", "TypeCharges",
             "TypeExpenses", "BesrSet"})
        EXPECT_GT(read(*db, QStringLiteral("SELECT * FROM %1;").arg(QLatin1String(table)), {}), 0) << table;
    // The RIGHT JOIN keeps every project, even one without a client, so the five rows are the five
    // projects.
    EXPECT_EQ(read(*db,
                  "SELECT Client.*, Project.* FROM Client RIGHT JOIN Project ON Client.ID = Project.ClientID "
                  "ORDER BY Client.KeyName,Project.AccountCode;",
                  {"Client.ID", "KeyName", "Project.ID", "AccountCode", "AccountName"}),
        5);
    // The tenants' rent records start on seven dates, the adjustment date shared.
    EXPECT_EQ(read(*db, "SELECT F_DateStart From LiegFee GROUP BY F_DateStart;", {}), 7);

    // Every project but the internal one is an ordinary client account of the open business year, as
    // the entries builder's project condition asks.
    EXPECT_EQ(read(*db,
                  "SELECT Project.ID FROM [" + suitetest::demoFiles().files[1]
                      + "].Accounts RIGHT JOIN Project ON Accounts.Code = Project.AccountCode WHERE "
                        "(((Accounts.IsMaster)=False) AND ((Accounts.IsSum)=False) AND ((Accounts.MasterID)>0));",
                  {}),
        4);
    db->Close();
}

TEST_F(DemoModuleDatabases, RemitexAnswersTheViewerQueries)
{
    // The Remitex database is opened with the same flags as the Reporting one.
    const auto db = engine.OpenDatabase(moduleFile("Alpenblick.tdb5x"), false, true);
    QList<Variant> import;
    // With BookDate descending, import holds the newest import's Status, SenderKey, Amount and
    // ReceiverAccName, in that order.
    EXPECT_EQ(read(*db, "SELECT * From ImportData ORDER BY BookDate DESC;",
                  {"Status", "SenderKey", "Amount", "ReceiverAccName"}, &import),
        2);
    EXPECT_EQ(value::CStr(import[0]), "U");
    EXPECT_EQ(import[2], Variant(value::Currency::fromDouble(129.9)));
    // The demo books nothing, so the booked table is empty and read returns 0.
    EXPECT_EQ(read(*db, "SELECT * From BookedData ORDER BY BookedDate DESC;", {}), 0);
    // No output list is given, so the BookedDataID name is never read; only the two unbooked
    // payments are counted.
    EXPECT_EQ(read(*db, "SELECT * From PayData WHERE(Booked=False) ORDER BY BookDate, ID;", {"BookedDataID"}), 2);
    for (const char* table : {"Sender", "Receiver", "PayData"})
        EXPECT_GT(read(*db, QStringLiteral("SELECT * From %1;").arg(QLatin1String(table)), {"ID"}), 0) << table;
    db->Close();
}

// The suite interface and the scratch folder used below come from SuiteTest.
class ModuleDatabases : public suitetest::SuiteTest { };

TEST_F(ModuleDatabases, ANewDatabaseHasTheModulesSchemaAndBillingAndPropertyWorkOnIt)
{
    // Billing takes its database from Reporting, and Property takes its database from Billing, so
    // a single DatabaseNew on Reporting reaches all three modules.
    auto reporting = std::make_shared<suite::ReportingModule>();
    reporting->setInterface(suite);
    auto billing = std::make_shared<suite::BillingModule>();
    billing->setReporting(reporting);
    auto property = std::make_shared<suite::PropertyModule>();
    property->setBilling(billing);
    // Before Reporting has a database, Property reports none open.
    EXPECT_FALSE(property->DatabaseIsOpen());

    reporting->DatabaseNew(folder.filePath("Zeiten")); // the extension is added
    const QString file = folder.filePath("Zeiten.tdb5r");
    ASSERT_EQ(reporting->DatabaseName(), file);
    // Billing holds the very database object that Reporting opened, not a second one.
    EXPECT_EQ(billing->Database(), reporting->Database());
    EXPECT_TRUE(property->DatabaseIsOpen());
    EXPECT_EQ(property->DatabaseName(), file);
    // A fresh database has the vEntry view with no rows, yet its PersonNameShort column can be
    // looked up by name.
    auto rs = reporting->Database()->OpenRecordset(QStringLiteral("SELECT * FROM vEntry;"), jet::dbOpenSnapshot);
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(rs->Fields("PersonNameShort").Name(), "PersonNameShort");
    rs->Close();
    // Closing the database through Reporting also leaves Property with none open.
    reporting->DatabaseClose();
    EXPECT_FALSE(property->DatabaseIsOpen());
}

TEST_F(ModuleDatabases, TheEntryEditorDeletesAnEntryAndStoresItsArchiveFlag)
{
    auto reporting = std::make_shared<suite::ReportingModule>();
    reporting->setInterface(suite);
    reporting->DatabaseNew(folder.filePath("Zeiten"));
    const QString file = reporting->DatabaseName();
    // Two entries are written straight into the file, past the modules, so that the editor finds
    // rows it did not create.
    suite::SqliteDb(file).exec("INSERT INTO Entry (ID, BookDate, RecTypeText, ProjectID) VALUES (7, 46000, 'G', 1);"
                               "INSERT INTO Entry (ID, BookDate, RecTypeText, ProjectID) VALUES (8, 46000, 'G', 1)");
    const auto editor = reporting->EntryEditor();
    const auto marker = editor->Marker(7);
    EXPECT_FALSE(marker->Archive());
    marker->setArchive(true);
    marker->Store();
    // A true archive flag is stored as -1 in the file.
    EXPECT_EQ(suite::SqliteDb(file).scalarInt("SELECT Archive FROM Entry WHERE ID = 7"), -1);
    // A new marker reads the flag back from the file, not from the marker that stored it.
    EXPECT_TRUE(editor->Marker(7)->Archive());

    editor->Delete(8);
    // Only entry 7 is left.
    EXPECT_EQ(suite::SqliteDb(file).scalarInt("SELECT COUNT(*) FROM Entry"), 1);
    // An entry that is not there (any more) is told, not passed over.
    EXPECT_EQ(value::errorOf([&] { editor->Delete(8); }), value::err::NoCurrentRecord);
    EXPECT_EQ(value::errorOf([&] { editor->Marker(8); }), value::err::NoCurrentRecord);
    suite::SqliteDb(file).exec("DELETE FROM Entry");
    // The marker was fetched before its row was deleted; storing it now fails instead of writing
    // the row again.
    EXPECT_EQ(value::errorOf([&] { marker->Store(); }), value::err::NoCurrentRecord);
    reporting->DatabaseClose();
}

} // namespace
