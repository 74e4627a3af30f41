// A module's database is checked when it is opened: a file that is no database of the module, or
// one of a newer schema version, is refused with a message naming it and what is wrong, and stays
// byte for byte; an older payment-import file is brought up to date.

#include "suite/SuiteTest.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "support/TestFiles.h"

#include <QFile>

namespace {

class ModuleDatabaseCheck : public suitetest::SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        const QStringList modules = testsupport::copyDemoModules(suitetest::demoFiles(), folder.path());
        reportingFile = modules.value(0);
        remitexFile = modules.value(1);
    }
    QString written(const QString& name, const QByteArray& content)
    {
        return testsupport::writtenFile(folder.filePath(name), content);
    }
    QString copied(const QString& from, const QString& name)
    {
        const QString to = folder.filePath(name);
        EXPECT_TRUE(QFile::copy(from, to));
        return to;
    }

    QString reportingFile;
    QString remitexFile;
};

TEST_F(ModuleDatabaseCheck, AFileThatIsNoDatabaseOfTheModuleIsRefusedNamingItAndStaysUnchanged)
{
    const QString foreign = folder.filePath("Fremd.tdb5x");
    suite::SqliteDb(foreign, suite::SqliteDb::Mode::Create).exec("CREATE TABLE Kunden (ID INTEGER PRIMARY KEY)");
    const QString newer = copied(remitexFile, "Neuer.tdb5x");
    suite::SqliteDb(newer).exec("UPDATE Setup SET SchemaVersion = 999");
    const QString unversioned = copied(remitexFile, "OhneVersion.tdb5x");
    suite::SqliteDb(unversioned).exec("DELETE FROM Setup");
    const QString remitexTables = "es fehlen die Tabellen Sender, Receiver, ImportData, PayData, BookedData.";
    const struct {
        QString path;
        bool reporting;
        QString why;
    } cases[] = {
        {written("Leer.tdb5x", ""), false, "sie enthält keine Tabellen."},
        {written("Text.tdb5x", "Zahlungen April"), false, "Die Datei ist keine Datenbank"},
        {files[0], false, remitexTables},
        {reportingFile, false, remitexTables},
        {remitexFile, true, "es fehlen die Tabellen LiegTenant, LiegAddress, Person, "},
        {foreign, false, "es fehlen die Tabellen Setup, Sender, "},
        {unversioned, false, "sie hat keine Schemaversion."},
        {newer, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = testsupport::fileBytes(c.path);
        std::shared_ptr<suite::DatabaseModule> module;
        if (c.reporting)
            module = std::make_shared<suite::ReportingModule>();
        else
            module = std::make_shared<suite::RemitexModule>();
        module->DatabaseOpen(c.path);
        EXPECT_FALSE(module->DatabaseIsOpen());
        const QString name = c.reporting ? "Reporting" : "Remitex";
        const QString head = "Die Datenbankdatei konnte nicht geöffnet werden:\r\n" + c.path + "\r\n\r\n";
        const QString text = boxes.shown().last().request.text;
        EXPECT_EQ(boxes.shown().last().request.title, name);
        if (c.why.isEmpty())
            EXPECT_EQ(text,
                head + "Die Datei \"" + c.path + "\" hat die Schemaversion 999 einer neueren Version; diese liest "
                    + name + " Datenbanken bis zur Schemaversion 2. Die Datei wird weder geöffnet noch verändert.");
        else
            EXPECT_TRUE(text.startsWith(head + "Die Datei \"" + c.path + "\" ist keine " + name + " Datenbank: " + c.why))
                << text.toStdString();
        EXPECT_EQ(testsupport::fileBytes(c.path), before);
    }
}

TEST_F(ModuleDatabaseCheck, ARefusedFileLeavesTheOpenDatabaseOpen)
{
    suite::RemitexModule module;
    module.DatabaseOpen(remitexFile);
    ASSERT_TRUE(module.DatabaseIsOpen());
    module.DatabaseOpen(reportingFile);
    EXPECT_EQ(module.DatabaseName(), remitexFile);
    module.Terminate();
}

TEST_F(ModuleDatabaseCheck, AnOlderPaymentImportFileIsBroughtUpToDate)
{
    {
        suite::SqliteDb db(remitexFile);
        db.exec("ALTER TABLE ImportData DROP COLUMN ReceiverName; UPDATE Setup SET SchemaVersion = 1");
    }
    suite::RemitexModule module;
    module.DatabaseOpen(remitexFile);
    ASSERT_TRUE(module.DatabaseIsOpen());
    module.Terminate();
    suite::SqliteDb db(remitexFile, suite::SqliteDb::Mode::ReadOnly);
    EXPECT_EQ(db.scalarInt("SELECT SchemaVersion FROM Setup"), 2);
    EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM pragma_table_info('ImportData') WHERE name = 'ReceiverName'"), 1);
    EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM ImportData"), 2);
}

} // namespace
