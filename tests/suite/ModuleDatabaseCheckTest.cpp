// A module's database is checked when it is opened: a file that is no database of the module (a
// table or column missing, two Setup rows), or one of a newer schema version, is refused with a
// message naming it and what is wrong, and stays byte for byte; an older file is brought up to date.

#include "suite/SuiteTest.h"
#include "platform/EventPump.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/schema/ModuleSchema.h"
#include "suite/store/SqliteDb.h"
#include "support/TestFiles.h"
#include "ui/ScriptedProgressWindow.h"
#include "value/Conversions.h"
#include "value/Date.h"
#include "value/Today.h"
#include "xl/Application.h"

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

    // The module object of the time-and-fee database, or of the payment-import one.
    static std::shared_ptr<suite::DatabaseModule> moduleOf(bool reporting)
    {
        if (reporting)
            return std::make_shared<suite::ReportingModule>();
        return std::make_shared<suite::RemitexModule>();
    }

    // The first column of a query about a table (?1) of the file.
    static QStringList aboutTable(const QString& file, const QString& table, const QString& sql)
    {
        suite::SqliteDb db(file, suite::SqliteDb::Mode::ReadOnly);
        auto s = db.prepare(sql);
        s.bind(1, table);
        QStringList values;
        while (s.step())
            values << s.text(0);
        return values;
    }
    // The indexes of a table of the file, by name.
    static QStringList indexesOf(const QString& file, const QString& table)
    {
        return aboutTable(file, table,
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL ORDER BY name");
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
    const QString letters = copied(remitexFile, "Buchstaben.tdb5x");
    suite::SqliteDb(letters).exec("UPDATE Setup SET SchemaVersion = '2abc'");
    const QString longText = copied(remitexFile, "Lang.tdb5x");
    suite::SqliteDb(longText).exec("UPDATE Setup SET SchemaVersion = 'v' || hex(zeroblob(500000))");
    // Files of the module's own version that miss columns, or hold a second Setup row.
    const QString withoutColumn = copied(remitexFile, "OhneSpalte.tdb5x");
    suite::SqliteDb(withoutColumn).exec("ALTER TABLE ImportData DROP COLUMN ReceiverName");
    const QString withoutColumns = copied(remitexFile, "OhneSpalten.tdb5x");
    suite::SqliteDb(withoutColumns).exec(
        "ALTER TABLE PayData DROP COLUMN BookedDataID; ALTER TABLE Sender DROP COLUMN AccountName");
    // An older file whose upgrade does not add what is missing is refused as it was.
    const QString olderWithoutColumn = copied(remitexFile, "AltOhneSpalte.tdb5x");
    suite::SqliteDb(olderWithoutColumn)
        .exec("ALTER TABLE PayData DROP COLUMN BookedDataID; ALTER TABLE ImportData DROP COLUMN ReceiverName; "
              "UPDATE Setup SET SchemaVersion = 1");
    const QString twoSetups = copied(remitexFile, "ZweiSetup.tdb5x");
    suite::SqliteDb(twoSetups).exec("INSERT INTO Setup (ID, SchemaVersion) VALUES (2, 2)");
    const QString reportingWithoutColumn = copied(reportingFile, "OhneSpalte.tdb5r");
    suite::SqliteDb(reportingWithoutColumn)
        .exec("DROP INDEX BesrDataUpgradedPayment; ALTER TABLE BesrData DROP COLUMN PaymentDate");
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
        {letters, false, "ihre Schemaversion \"2abc\" ist keine ganze Zahl."},
        {longText, false, "ihre Schemaversion \"v0000000000000000000...\" ist keine ganze Zahl."},
        {newer, false, ""},
        {withoutColumn, false, "es fehlt die Spalte ImportData.ReceiverName."},
        {withoutColumns, false, "es fehlen die Spalten Sender.AccountName, PayData.BookedDataID."},
        {olderWithoutColumn, false, "es fehlt die Spalte PayData.BookedDataID."},
        {twoSetups, false, "die Tabelle Setup hat 2 Zeilen statt einer."},
        {reportingWithoutColumn, true, "es fehlt die Spalte BesrData.PaymentDate."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray before = testsupport::fileBytes(c.path);
        const auto module = moduleOf(c.reporting);
        module->DatabaseOpen(c.path);
        EXPECT_FALSE(module->DatabaseIsOpen());
        const QString name = c.reporting ? "Reporting" : "Remitex";
        const QString head = "Die Datenbankdatei konnte nicht geöffnet werden:\r\n" + c.path + "\r\n\r\n";
        const QString text = boxes.shown().last().request.text;
        EXPECT_EQ(boxes.shown().last().request.title, name);
        if (c.why.isEmpty())
            EXPECT_EQ(text,
                head + "Die Datei \"" + c.path + "\" hat die Schemaversion 999 einer neueren Version; diese liest "
                    + name + " Datenbanken bis zur Schemaversion " + QString::number(suite::ModuleSchema::version(name))
                    + ". Die Datei wird weder geöffnet noch verändert.");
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
    const QStringList sent {
        "ImportData.SentSenderKey", "ImportData.SentReceiverKey", "ImportData.SentBookDate", "ImportData.SentAmount"};
    const QString withColumn = copied(remitexFile, "MitSpalte.tdb5x");
    testsupport::makeOlderModuleFile(withColumn, 1, sent);
    testsupport::makeOlderModuleFile(remitexFile, 1, QStringList(sent) << "ImportData.ReceiverName");
    // Without the new column, and with it already there.
    for (const QString& file : {remitexFile, withColumn}) {
        suite::RemitexModule module;
        module.DatabaseOpen(file);
        ASSERT_TRUE(module.DatabaseIsOpen()) << boxes.shown().value(0).request.text.toStdString();
        module.Terminate();
        suite::SqliteDb db(file, suite::SqliteDb::Mode::ReadOnly);
        EXPECT_EQ(db.scalarInt("SELECT SchemaVersion FROM Setup"), 6);
        EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM pragma_table_info('ImportData') WHERE name IN ('ReceiverName', "
                               "'MessageId')"),
            2);
        EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM ImportData"), 2);
        // The file's own values of the payments imported before are not known: Null marks them.
        EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM ImportData WHERE SentSenderKey IS NULL AND SentReceiverKey IS "
                               "NULL AND SentBookDate IS NULL AND SentAmount IS NULL"),
            2);
    }
}

// A time-and-fee file of version 1 gets the columns of the bank's own values of its ESR records, Null
// (not known): they mark the records as imported before; its other rows stay.
TEST_F(ModuleDatabaseCheck, AnOlderTimeAndFeeFileGetsTheBanksValuesOfItsEsrRecords)
{
    {
        suite::SqliteDb db(reportingFile);
        // The table as version 1 wrote it.
        db.exec("UPDATE Setup SET SchemaVersion = 1; "
                "CREATE TABLE Version1 (ID INTEGER PRIMARY KEY, SystemID LONG NOT NULL, BesrIndex LONG NOT NULL, "
                "BillingNr LONG, PaymentDate DATETIME, BookDate DATETIME, Amount CURRENCY NOT NULL DEFAULT 0, "
                "BookingState SHORT NOT NULL DEFAULT 0, AccountClient TEXT); "
                "INSERT INTO Version1 SELECT ID, SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, "
                "BookingState, AccountClient FROM BesrData; "
                "DROP TABLE BesrData; ALTER TABLE Version1 RENAME TO BesrData");
    }
    suite::SqliteDb(reportingFile).exec("DROP INDEX BesrItemBillingNr");
    ASSERT_EQ(indexesOf(reportingFile, "BesrData"), QStringList());
    suite::ReportingModule module;
    module.DatabaseOpen(reportingFile);
    ASSERT_TRUE(module.DatabaseIsOpen()) << boxes.shown().value(0).request.text.toStdString();
    module.Terminate();
    // With the indexes of the schema it lacked.
    EXPECT_EQ(indexesOf(reportingFile, "BesrData"),
        QStringList(
            {"BesrDataBookedPayment", "BesrDataInvoice", "BesrDataUpgradedCredit", "BesrDataUpgradedInvoice",
                "BesrDataUpgradedPayment"}));
    EXPECT_EQ(indexesOf(reportingFile, "BesrItem"), QStringList({"BesrItemBesrRunID", "BesrItemBillingNr"}));
    suite::SqliteDb db(reportingFile, suite::SqliteDb::Mode::ReadOnly);
    EXPECT_EQ(db.scalarInt("SELECT SchemaVersion FROM Setup"), 5);
    EXPECT_EQ(db.scalarInt("SELECT COUNT(*) FROM BesrData"), 1);
    EXPECT_EQ(
        db.scalarInt("SELECT COUNT(*) FROM BesrData WHERE SentSystemID IS NULL AND SentBesrIndex IS NULL AND "
                     "SentBillingNr IS NULL AND SentPaymentDate IS NULL AND SentBookDate IS NULL AND SentAmount IS "
                     "NULL AND SentAccountClient IS NULL AND HeldFor IS NULL AND Amount = 691.35"),
        1);
}

// The upgrade keeps the last day its payments from before carry (the ESR credit date, else the payment
// date; the pain.001 execution day), as a whole day, and says what it did: marked the payments, or, on a
// file upgraded before, only worked out that day. Clearing the list afterwards does not move it.
TEST_F(ModuleDatabaseCheck, TheUpgradeKeepsTheLastDayOfThePaymentsFromBeforeItAndSaysWhatItDid)
{
    const value::Today::Scope today(QDate(2026, 12, 16));
    const double early = value::Date::serial(2026, 12, 2).serial() + 0.75;
    const double last = value::Date::serial(2026, 12, 8).serial();
    {
        // Credit dates with a time, and one record known by its payment date only.
        suite::SqliteDb db(reportingFile);
        db.prepare("UPDATE BesrData SET BookDate = ?1, PaymentDate = ?1").bind(1, early).run();
        db.prepare("INSERT INTO BesrData (SystemID, BesrIndex, BillingNr, PaymentDate, BookDate, Amount, BookingState, "
                   "SentSystemID, SentBesrIndex, SentBillingNr, SentPaymentDate, SentAmount) SELECT SystemID, BesrIndex, "
                   "BillingNr, ?1, NULL, Amount, 0, SystemID, BesrIndex, BillingNr, ?1, Amount FROM BesrData")
            .bind(1, last + 0.5)
            .run();
        suite::SqliteDb payments(remitexFile);
        payments.prepare("UPDATE ImportData SET BookDate = ?1").bind(1, early).run();
        payments.prepare("UPDATE ImportData SET BookDate = ?1 WHERE ID = (SELECT MAX(ID) FROM ImportData)")
            .bind(1, last)
            .run();
    }
    const QStringList besrSent {"BesrData.SentSystemID", "BesrData.SentBesrIndex", "BesrData.SentBillingNr",
        "BesrData.SentPaymentDate", "BesrData.SentBookDate", "BesrData.SentAmount", "BesrData.SentAccountClient"};
    const QStringList importSent {
        "ImportData.SentSenderKey", "ImportData.SentReceiverKey", "ImportData.SentBookDate", "ImportData.SentAmount"};
    const QString marked = "Setup.UpgradedUntil";
    const qint64 records = suite::SqliteDb(reportingFile).scalarInt("SELECT COUNT(*) FROM BesrData");
    const qint64 payments = suite::SqliteDb(remitexFile).scalarInt("SELECT COUNT(*) FROM ImportData");
    ASSERT_GT(records, 1);
    ASSERT_GT(payments, 1);
    const struct {
        bool reporting;
        int version;
        QStringList lacking;
        QString sentNull; // the payments an earlier upgrade marked, for a file that had its Sent* values
        QString said;
        bool withDay;
    } cases[] = {
        {true, 1, QStringList(besrSent) << "BesrData.HeldFor" << marked, "",
            QString("; %1 Zahlungen sind als vor der Umstellung eingelesen markiert, die letzte vom 08.12.2026.")
                .arg(records),
            true},
        {true, 3, {marked}, "BesrData",
            "; keine Zahlung wurde neu als vor der Umstellung eingelesen markiert, die früher markierten reichen bis "
            "zum 08.12.2026.",
            true},
        {true, 3, {marked}, "", ".", false},
        {false, 2, QStringList(importSent) << "ImportData.MessageId" << marked, "",
            QString("; %1 Zahlungen sind als vor der Umstellung eingelesen markiert, die letzte vom 08.12.2026.")
                .arg(payments),
            true},
        {false, 4, {marked}, "ImportData",
            "; keine Zahlung wurde neu als vor der Umstellung eingelesen markiert, die früher markierten reichen bis "
            "zum 08.12.2026.",
            true},
        {false, 4, {marked}, "", ".", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = copied(c.reporting ? reportingFile : remitexFile,
            QString("Fall%1%2").arg(++n).arg(c.reporting ? ".tdb5r" : ".tdb5x"));
        SCOPED_TRACE(file.toStdString());
        if (!c.sentNull.isEmpty())
            suite::SqliteDb(file).exec("UPDATE " + c.sentNull + " SET SentAmount = NULL");
        testsupport::makeOlderModuleFile(file, c.version, c.lacking);
        const QString name = c.reporting ? "Reporting" : "Remitex";
        EXPECT_EQ(suite::ModuleSchema::checkFile(file, name),
            "Die Datei \"" + file + "\" wurde von der Schemaversion " + QString::number(c.version) + " auf "
                + QString::number(suite::ModuleSchema::version(name)) + " gebracht" + c.said);
        // Kept when the list is cleared and the file opened again.
        suite::SqliteDb(file).exec(c.reporting ? "DELETE FROM BesrData" : "DELETE FROM ImportData");
        const auto module = moduleOf(c.reporting);
        module->DatabaseOpen(file);
        ASSERT_TRUE(module->DatabaseIsOpen());
        module->Terminate();
        suite::SqliteDb db(file, suite::SqliteDb::Mode::ReadOnly);
        const auto until = suite::ModuleSchema::upgradedUntil(db);
        ASSERT_EQ(until.has_value(), c.withDay);
        if (c.withDay) {
            EXPECT_EQ(*until, last);
        }
    }
}

// The last day counts no day a correction made before the upgrade may have put where no payment of that
// time can be: an ESR credit after the day of the upgrade, a pain.001 execution day more than 90 days
// after it. Each day left out is named; without any day the day of the upgrade stands. A file that the
// version before upgraded gets the same rules from its rows and the day it kept.
TEST_F(ModuleDatabaseCheck, TheLastDayOfThePaymentsFromBeforeTheUpgradeCountsNoDayBeyondTheirTime)
{
    const value::Today::Scope today(QDate(2026, 12, 16));
    const auto day = [](int y, int m, int d) { return value::Date::serial(y, m, d).serial(); };
    // The columns of the payments and of Setup each version added.
    const std::vector<std::pair<QString, int>> added {{"BesrData.SentSystemID", 2}, {"BesrData.SentBesrIndex", 2},
        {"BesrData.SentBillingNr", 2}, {"BesrData.SentPaymentDate", 2}, {"BesrData.SentBookDate", 2},
        {"BesrData.SentAmount", 2}, {"BesrData.SentAccountClient", 2}, {"BesrData.HeldFor", 3},
        {"BesrData.BookedDebit", 5}, {"BesrData.BookedCredit", 5}, {"BesrData.ReversalOf", 5},
        {"ImportData.SentSenderKey", 3}, {"ImportData.SentReceiverKey", 3}, {"ImportData.SentBookDate", 3},
        {"ImportData.SentAmount", 3}, {"ImportData.MessageId", 4}, {"ImportData.HeldReason", 6}};
    const auto lackingAfter = [&added](bool reporting, int version) {
        QStringList lacking {"Setup.UpgradedOn"};
        if (version < (reporting ? 4 : 5))
            lacking << "Setup.UpgradedUntil";
        for (const auto& [column, since] : added)
            if (column.startsWith(reporting ? "BesrData." : "ImportData.") && since > version)
                lacking << column;
        return lacking;
    };
    const struct {
        const char* what;
        bool reporting;
        int version;
        QString planted; // on the file before it is set back; ?1 08.12.2026, ?2 01.01.2062, ?3 15.02.2027
        QString said; // after "auf N gebracht"
        double until; // 0: none
    } cases[] = {
        {"an ESR credit typed 2062", true, 1,
            "UPDATE BesrData SET BookDate = ?1, PaymentDate = ?1; INSERT INTO BesrData (ID, SystemID, BesrIndex, "
            "BillingNr, PaymentDate, BookDate, Amount) VALUES (9, 1, 1, 4, ?1, ?2, 200)",
            "; 2 Zahlungen sind als vor der Umstellung eingelesen markiert, die letzte vom 08.12.2026. Nicht gezählt, "
            "weil nach dem Tag der Umstellung (16.12.2026): Zahlung 9 vom 01.01.2062.",
            day(2026, 12, 8)},
        {"ESR records without a day", true, 1, "UPDATE BesrData SET BookDate = NULL, PaymentDate = NULL",
            "; 1 Zahlung ist als vor der Umstellung eingelesen markiert; keine trägt einen Tag: es gilt der Tag der "
            "Umstellung, der 16.12.2026.",
            day(2026, 12, 16)},
        {"ESR, upgraded before, the list cleared, the day kept 2062", true, 4,
            "DELETE FROM BesrData; UPDATE Setup SET UpgradedUntil = ?2",
            "; keine Zahlung wurde neu als vor der Umstellung eingelesen markiert, die früher markierten stehen nicht "
            "mehr in der Liste: es gilt der Tag der Umstellung, der 16.12.2026. Nicht gezählt, weil nach dem Tag der "
            "Umstellung (16.12.2026): der früher bestimmte letzte Tag 01.01.2062.",
            day(2026, 12, 16)},
        {"pain.001 days ahead: within 90 days and 2062", false, 2,
            "UPDATE ImportData SET BookDate = ?1; UPDATE ImportData SET BookDate = ?3 WHERE ID = 1; "
            "UPDATE ImportData SET BookDate = ?2 WHERE ID = 2",
            "; 2 Zahlungen sind als vor der Umstellung eingelesen markiert, die letzte vom 15.02.2027. Nicht gezählt, "
            "weil mehr als 90 Tage nach dem Tag der Umstellung (16.12.2026): Zahlung 2 vom 01.01.2062.",
            day(2027, 2, 15)},
        {"pain.001, upgraded before: the rows and the day kept", false, 5,
            "UPDATE ImportData SET BookDate = ?1; UPDATE Setup SET UpgradedUntil = ?3; "
            "UPDATE ImportData SET SentAmount = NULL WHERE ID <= 3",
            "; keine Zahlung wurde neu als vor der Umstellung eingelesen markiert, die früher markierten reichen bis "
            "zum 15.02.2027.",
            day(2027, 2, 15)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = copied(c.reporting ? reportingFile : remitexFile,
            QString("Grenze%1%2").arg(++n).arg(c.reporting ? ".tdb5r" : ".tdb5x"));
        {
            suite::SqliteDb db(file);
            for (const QString& sql : c.planted.split("; ")) {
                auto s = db.prepare(sql);
                const double days[] = {day(2026, 12, 8), day(2062, 1, 1), day(2027, 2, 15)};
                for (int p = 1; p <= 3; ++p)
                    if (sql.contains(QString("?%1").arg(p)))
                        s.bind(p, days[p - 1]);
                s.run();
            }
        }
        testsupport::makeOlderModuleFile(file, c.version, lackingAfter(c.reporting, c.version));
        const QString name = c.reporting ? "Reporting" : "Remitex";
        EXPECT_EQ(suite::ModuleSchema::checkFile(file, name),
            "Die Datei \"" + file + "\" wurde von der Schemaversion " + QString::number(c.version) + " auf "
                + QString::number(suite::ModuleSchema::version(name)) + " gebracht" + c.said);
        suite::SqliteDb db(file, suite::SqliteDb::Mode::ReadOnly);
        const auto until = suite::ModuleSchema::upgradedUntil(db);
        const auto on = suite::ModuleSchema::upgradedOn(db);
        if (c.until == 0) {
            EXPECT_FALSE(until.has_value());
            EXPECT_FALSE(on.has_value());
        } else {
            EXPECT_EQ(until.value_or(0), c.until);
            EXPECT_EQ(on.value_or(0), day(2026, 12, 16));
        }
    }
}

// A file of the module's version made before indexes came into its schema gets them when it opens;
// a write-protected one is read without them and stays as it is.
TEST_F(ModuleDatabaseCheck, AFileOfTheCurrentVersionGetsTheIndexesItLacksWhenItCanBeWritten)
{
    const QString writeProtected = copied(reportingFile, "Schreibgeschuetzt.tdb5r");
    for (const QString& file : {reportingFile, writeProtected})
        suite::SqliteDb(file).exec("DROP INDEX BesrDataUpgradedInvoice; DROP INDEX BesrItemBillingNr");
    ASSERT_TRUE(QFile::setPermissions(writeProtected, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = testsupport::fileBytes(writeProtected);
    for (const QString& file : {reportingFile, writeProtected}) {
        suite::ReportingModule module;
        module.DatabaseOpen(file);
        EXPECT_TRUE(module.DatabaseIsOpen()) << boxes.shown().value(0).request.text.toStdString();
        module.Terminate();
    }
    const QStringList all {"BesrDataBookedPayment", "BesrDataInvoice", "BesrDataUpgradedCredit",
        "BesrDataUpgradedInvoice", "BesrDataUpgradedPayment"};
    EXPECT_EQ(indexesOf(reportingFile, "BesrData"), all);
    EXPECT_EQ(indexesOf(reportingFile, "BesrItem"), QStringList({"BesrItemBesrRunID", "BesrItemBillingNr"}));
    EXPECT_EQ(indexesOf(writeProtected, "BesrData"),
        QStringList({"BesrDataBookedPayment", "BesrDataInvoice", "BesrDataUpgradedCredit", "BesrDataUpgradedPayment"}));
    EXPECT_EQ(testsupport::fileBytes(writeProtected), before);
}

// The indexes of the payments imported before the upgrade cover those rows alone (WHERE SentAmount IS
// NULL): in a new file, in one brought up from an older version, and in one that holds an index of a
// schema name with another definition (other columns or order, no condition), which is made again
// as the schema has it. An index written otherwise but the same is left, and the file with it.
TEST_F(ModuleDatabaseCheck, EveryFileGetsTheSchemasIndexesByTheirDefinitionPartialWhereTheSchemaSays)
{
    const QStringList reportingSent {"BesrData.SentSystemID", "BesrData.SentBesrIndex", "BesrData.SentBillingNr",
        "BesrData.SentPaymentDate", "BesrData.SentBookDate", "BesrData.SentAmount", "BesrData.SentAccountClient",
        "BesrData.HeldFor"};
    const QStringList remitexSent {"ImportData.SentSenderKey", "ImportData.SentReceiverKey", "ImportData.SentBookDate",
        "ImportData.SentAmount", "ImportData.MessageId"};
    const QStringList besrPartial {
        "BesrDataBookedPayment", "BesrDataUpgradedCredit", "BesrDataUpgradedInvoice", "BesrDataUpgradedPayment"};
    const QStringList importPartial {
        "ImportDataUpgradedAccounts", "ImportDataUpgradedMessage", "ImportDataUpgradedReference"};
    const struct {
        const char* file;
        bool reporting;
        int version; // 0: a new file
        QString planted; // run on the file before it opens
    } cases[] = {
        {"new", true, 0, ""},
        {"columns in another order, no condition", true, 5,
            "DROP INDEX BesrDataUpgradedPayment; DROP INDEX BesrDataUpgradedInvoice; "
            "CREATE INDEX BesrDataUpgradedPayment ON BesrData(Amount, PaymentDate, BookDate) WHERE SentAmount IS NULL; "
            "CREATE INDEX BesrDataUpgradedInvoice ON BesrData(SystemID, BesrIndex, BillingNr)"},
        {"upgraded, one index planted without its condition", true, 1,
            "CREATE INDEX besrdataupgradedinvoice ON BesrData(SystemID, BesrIndex, BillingNr)"},
        {"new", false, 0, ""},
        {"no condition", false, 6,
            "DROP INDEX ImportDataUpgradedMessage; CREATE INDEX ImportDataUpgradedMessage ON ImportData(MessageId)"},
        {"upgraded, one index planted without its condition", false, 2,
            "CREATE INDEX ImportDataUpgradedReference ON ImportData(Reference)"},
    };
    // Each index of a table with the statement that made it.
    const auto indexSql = [](const QString& file, const QString& table) {
        return aboutTable(file, table,
            "SELECT name || ': ' || sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL "
            "ORDER BY name");
    };
    const auto partialIndexes = [](const QString& file, const QString& table) {
        return aboutTable(file, table, "SELECT name FROM pragma_index_list(?1) WHERE partial = 1 ORDER BY name");
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.reporting ? "Reporting" : "Remitex", c.file).toStdString());
        const QString module = c.reporting ? "Reporting" : "Remitex";
        const QString table = c.reporting ? "BesrData" : "ImportData";
        const QString extension = c.reporting ? ".tdb5r" : ".tdb5x";
        const QString reference = folder.filePath(QString("Neu%1%2").arg(++n).arg(extension));
        suite::ModuleSchema::createFile(reference, module);
        QString file = reference;
        if (c.version > 0) {
            file = copied(c.reporting ? reportingFile : remitexFile, QString("Datei%1%2").arg(n).arg(extension));
            if (c.version < suite::ModuleSchema::version(module))
                testsupport::makeOlderModuleFile(file, c.version, c.reporting ? reportingSent : remitexSent);
            suite::SqliteDb(file).exec(c.planted);
            const auto opener = moduleOf(c.reporting);
            opener->DatabaseOpen(file);
            ASSERT_TRUE(opener->DatabaseIsOpen()) << boxes.shown().value(0).request.text.toStdString();
            opener->Terminate();
        }
        EXPECT_EQ(partialIndexes(file, table), c.reporting ? besrPartial : importPartial);
        EXPECT_EQ(indexSql(file, table), indexSql(reference, table));
    }

    // The same index in other spacing and letter case is not made again.
    suite::SqliteDb(reportingFile)
        .exec("DROP INDEX BesrItemBillingNr; CREATE INDEX besritembillingnr ON BesrItem ( BillingNr ,BesrSetID )");
    const QByteArray before = testsupport::fileBytes(reportingFile);
    suite::ReportingModule module;
    module.DatabaseOpen(reportingFile);
    ASSERT_TRUE(module.DatabaseIsOpen());
    module.Terminate();
    EXPECT_TRUE(testsupport::fileBytes(reportingFile) == before);
}

// Making the indexes of a large file takes seconds: meanwhile the status bar says what is done
// while the spreadsheet shows (the host's window follows it when events are processed), and
// afterwards it shows what it showed before; while the spreadsheet is hidden behind the launcher
// windows, a progress window says it instead, closed afterwards.
TEST_F(ModuleDatabaseCheck, WhileTheIndexesAreMadeTheStatusBarOrAProgressWindowSaysSo)
{
    const auto app = xl::Application::create();
    suite->setExcelApp(app);
    app->setStatusBar("2026-Alpenblick Treuhand AG");
    ui::ScopedScriptedProgressWindow progress;
    struct StatusRecorder : platform::EventPump {
        std::shared_ptr<xl::Application> app;
        const ui::ScriptedProgressWindow* progress = nullptr;
        QStringList seen;
        void processEvents() override
        {
            seen << "Statusleiste: " + value::CStr(app->StatusBar());
            if (progress->isOpen())
                seen << "Fenster " + progress->shown().last();
        }
    } recorder;
    recorder.app = app;
    recorder.progress = &progress;
    platform::setEventPump(&recorder);
    const struct PumpGivenBack {
        ~PumpGivenBack() { platform::setEventPump(nullptr); }
    } givenBack;
    const QString older = copied(remitexFile, "Alt.tdb5x");
    testsupport::makeOlderModuleFile(older, 2,
        {"ImportData.SentSenderKey", "ImportData.SentReceiverKey", "ImportData.SentBookDate", "ImportData.SentAmount"});
    const QString olderBehindLauncher = copied(older, "AltHinterStarter.tdb5x");
    suite::SqliteDb(reportingFile).exec("DROP INDEX BesrDataUpgradedInvoice");
    const QString lackingBehindLauncher = copied(reportingFile, "OhneIndexHinterStarter.tdb5r");
    const struct {
        QString file;
        bool reporting;
        bool indexesMade;
        bool spreadsheetShows;
    } cases[] = {
        {reportingFile, true, true, true}, // of the module's version, without an index
        {reportingFile, true, false, true}, // the same again: it has them now
        {older, false, true, true}, // brought up to the module's version
        {lackingBehindLauncher, true, true, false},
        {olderBehindLauncher, false, true, false},
        {lackingBehindLauncher, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        recorder.seen.clear();
        app->setVisible(c.spreadsheetShows);
        const qsizetype shownBefore = progress.shown().size();
        const auto module = moduleOf(c.reporting);
        module->setInterface(suite);
        module->DatabaseOpen(c.file);
        ASSERT_TRUE(module->DatabaseIsOpen()) << boxes.shown().value(0).request.text.toStdString();
        module->Terminate();
        const QString told = "Indizes der Datei \"" + c.file + "\" werden erstellt...";
        const QString window = QString(c.reporting ? "Reporting" : "Remitex") + ": " + told;
        EXPECT_EQ(recorder.seen.contains("Statusleiste: " + told), c.indexesMade && c.spreadsheetShows)
            << recorder.seen.join(" | ").toStdString();
        EXPECT_EQ(recorder.seen.contains("Fenster " + window), c.indexesMade && !c.spreadsheetShows)
            << recorder.seen.join(" | ").toStdString();
        EXPECT_EQ(progress.shown().mid(shownBefore),
            c.indexesMade && !c.spreadsheetShows ? QStringList {window} : QStringList());
        EXPECT_FALSE(progress.isOpen());
        EXPECT_EQ(app->StatusBar(), value::Variant("2026-Alpenblick Treuhand AG"));
    }
}

// An older file that lacks a column its upgrade does not add, whether the upgrade would read it or
// not, is refused naming the column before anything is written.
TEST_F(ModuleDatabaseCheck, AnOlderFileMissingAColumnIsRefusedBeforeItsUpgrade)
{
    const QStringList reportingSent {"BesrData.SentSystemID", "BesrData.SentBesrIndex", "BesrData.SentBillingNr",
        "BesrData.SentPaymentDate", "BesrData.SentBookDate", "BesrData.SentAmount", "BesrData.SentAccountClient"};
    const QStringList remitexSent {
        "ImportData.SentSenderKey", "ImportData.SentReceiverKey", "ImportData.SentBookDate", "ImportData.SentAmount"};
    const struct {
        bool reporting;
        int version;
        QString dropped; // Table.Column
    } cases[] = {
        {true, 1, "BesrData.AccountClient"},
        {true, 1, "BesrData.Amount"},
        {true, 1, "BesrItem.PaymentAmount"},
        {false, 1, "ImportData.SenderKey"},
        {false, 2, "ImportData.Amount"},
        {false, 2, "ImportData.ReceiverName"},
        {false, 2, "PayData.BookedDataID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped.toStdString());
        const QString name = c.reporting ? "Reporting" : "Remitex";
        const QString file = copied(c.reporting ? reportingFile : remitexFile,
            QStringLiteral("Alt%1%2%3").arg(c.version).arg(c.dropped, c.reporting ? ".tdb5r" : ".tdb5x"));
        QStringList lacking = c.reporting ? reportingSent : remitexSent;
        if (!c.reporting && c.version < 2)
            lacking << "ImportData.ReceiverName";
        testsupport::makeOlderModuleFile(file, c.version, lacking << c.dropped);
        const QByteArray before = testsupport::fileBytes(file);
        const auto module = moduleOf(c.reporting);
        module->DatabaseOpen(file);
        ASSERT_FALSE(module->DatabaseIsOpen());
        EXPECT_EQ(boxes.shown().last().request.text,
            "Die Datenbankdatei konnte nicht geöffnet werden:\r\n" + file + "\r\n\r\nDie Datei \"" + file
                + "\" ist keine " + name + " Datenbank: es fehlt die Spalte " + c.dropped + ".");
        EXPECT_EQ(testsupport::fileBytes(file), before);
    }
}

// Files the module cannot open now, though they are its own: told so, and left byte for byte.
TEST_F(ModuleDatabaseCheck, ALockedOrWriteProtectedOlderFileIsNamedForWhatItIs)
{
    const QString older = copied(remitexFile, "Alt.tdb5x");
    suite::SqliteDb(older).exec("UPDATE Setup SET SchemaVersion = 1");
    ASSERT_TRUE(QFile::setPermissions(older, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString head = "Die Datenbankdatei konnte nicht geöffnet werden:\r\n";
    const QByteArray olderBefore = testsupport::fileBytes(older);
    suite::RemitexModule module;
    module.DatabaseOpen(older);
    EXPECT_FALSE(module.DatabaseIsOpen());
    EXPECT_EQ(boxes.shown().last().request.text,
        head + older + "\r\n\r\nDie Datei \"" + older
            + "\" hat die Schemaversion 1 und muss für diese Version auf die Schemaversion 6 gebracht werden; die "
              "Datei ist aber schreibgeschützt. Heben Sie den Schreibschutz auf und öffnen Sie sie noch einmal.");
    EXPECT_EQ(testsupport::fileBytes(older), olderBefore);

    const QByteArray before = testsupport::fileBytes(remitexFile);
    {
        suite::SqliteDb writer(remitexFile);
        writer.exec("BEGIN EXCLUSIVE");
        module.DatabaseOpen(remitexFile);
        writer.exec("ROLLBACK");
    }
    EXPECT_FALSE(module.DatabaseIsOpen());
    const QString text = boxes.shown().last().request.text;
    EXPECT_TRUE(text.startsWith(head + remitexFile + "\r\n\r\nDie Datenbank " + remitexFile
                    + " ist von einem anderen Vorgang gesperrt"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("keine Remitex Datenbank")) << text.toStdString();
    EXPECT_EQ(testsupport::fileBytes(remitexFile), before);
    module.Terminate();
}

} // namespace
