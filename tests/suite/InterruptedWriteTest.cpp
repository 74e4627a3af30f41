// A write cut off before its commit (the process killed, a crash, a power loss) leaves its journal
// beside the file: the next open rolls it back, and the file opens as it was before that write. A
// write-protected file or folder is named so and left as it is, the journal too.

#include "suite/SuiteTest.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/store/SqliteDb.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process writes to the file as a long import or upgrade does, with a page cache so small
// that changed pages reach the file before the commit, and ends without committing.
void cutOffWrite(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        const bool written = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_exec(db,
                   "PRAGMA cache_size = 8; BEGIN; DELETE FROM Setup; CREATE TABLE Filler (Data BLOB); "
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                   "INSERT INTO Filler SELECT randomblob(1000) FROM n",
                   nullptr, nullptr, nullptr)
                == SQLITE_OK;
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Every row of every table, as text.
QStringList contentOf(const QString& path)
{
    suite::SqliteDb db(path, suite::SqliteDb::Mode::ReadOnly);
    QStringList tables;
    for (auto names = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); names.step();)
        tables << names.text(0);
    QStringList rows;
    for (const QString& table : tables) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db.handle(), ("SELECT * FROM \"" + table + "\"").toUtf8().constData(), -1,
                      &statement, nullptr),
            SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QString row = table;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row += '|' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            rows << row;
        }
        sqlite3_finalize(statement);
    }
    return rows;
}

class InterruptedWrite : public suitetest::SuiteTest {
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        modules = testsupport::copyDemoModules(suitetest::demoFiles(), folder.path());
        olderRemitexFile = folder.filePath("Alt.tdb5x");
        ASSERT_TRUE(QFile::copy(modules.value(1), olderRemitexFile));
        suite::SqliteDb(olderRemitexFile)
            .exec("ALTER TABLE ImportData DROP COLUMN ReceiverName; UPDATE Setup SET SchemaVersion = 1");
    }

    // Opens the file as the program does: the module's database or the Finance year; true when open.
    bool opened(const QString& path)
    {
        if (path.endsWith(".tdb5f")) {
            suite->DatabaseOpen(path);
            const bool open = !suite->FinanceEngine()->DatabaseName().isEmpty();
            suite->DatabaseClose();
            return open;
        }
        std::shared_ptr<suite::DatabaseModule> module;
        if (path.endsWith(".tdb5r"))
            module = std::make_shared<suite::ReportingModule>();
        else
            module = std::make_shared<suite::RemitexModule>();
        module->DatabaseOpen(path);
        const bool open = module->DatabaseIsOpen();
        module->Terminate();
        return open;
    }

    // The text of the last message box; a failure of the test when none was shown.
    QString lastBoxText()
    {
        if (boxes.shown().isEmpty()) {
            ADD_FAILURE() << "no message box was shown";
            return QString();
        }
        return boxes.shown().last().request.text;
    }

    QStringList modules; // the time-and-fee and the payment-import database
    QString olderRemitexFile;
};

TEST_F(InterruptedWrite, AFileCutOffInAWriteOpensAsItWasBefore)
{
    // A file of the module's schema, one the open brings up to it, and the Finance year.
    for (const QString& path : {modules[1], modules[0], olderRemitexFile, files[1]}) {
        SCOPED_TRACE(path.toStdString());
        const QString untouched = folder.filePath("Vorher " + QFileInfo(path).fileName());
        ASSERT_TRUE(QFile::copy(path, untouched));
        const QByteArray before = testsupport::fileBytes(path);
        cutOffWrite(path);
        // The write reached the file; its journal holds what it overwrote.
        ASSERT_NE(testsupport::fileBytes(path), before);
        ASSERT_GT(QFileInfo(path + "-journal").size(), 0);

        ASSERT_TRUE(opened(path)) << boxes.shown().value(0).request.text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
        ASSERT_TRUE(opened(untouched));
        EXPECT_EQ(contentOf(path), contentOf(untouched));
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
    suite::SqliteDb older(olderRemitexFile, suite::SqliteDb::Mode::ReadOnly);
    EXPECT_EQ(older.scalarInt("SELECT SchemaVersion FROM Setup"), 6);
}

// The rollback writes the file and deletes the journal in its folder: a file or a folder without
// write permission (kept so from the superuser too) is named with the cause, and nothing changes.
TEST_F(InterruptedWrite, ACutOffWriteThatCannotBeRolledBackIsNamedWithItsCauseAndStaysAsItIs)
{
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto folderReadOnly = readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QString interrupted = "\" wurde beim Schreiben unterbrochen. Bevor sie gelesen werden kann, muss die "
                                "unvollständige Änderung zurückgenommen werden; ";
    for (const bool folderProtected : {false, true})
        for (const QString& path : {modules[1], files[1]}) {
            SCOPED_TRACE(QString("%1, %2").arg(folderProtected ? "folder" : "file", path).toStdString());
            cutOffWrite(path);
            const QString protectedPath = folderProtected ? folder.path() : path;
            const auto permissions = QFileInfo(protectedPath).permissions();
            ASSERT_TRUE(QFile::setPermissions(protectedPath, folderProtected ? folderReadOnly : readOnly));
            const QByteArray before = testsupport::fileBytes(path);
            const QByteArray journal = testsupport::fileBytes(path + "-journal");

            EXPECT_FALSE(opened(path));
            const QString cause = folderProtected
                ? "dabei wird die Datei \"" + QFileInfo(path).fileName() + "-journal\" gelöscht, ihr Ordner \""
                    + folder.path()
                    + "\" kann aber nicht geschrieben werden. Geben Sie den Ordner zum Schreiben frei und öffnen "
                      "Sie die Datei noch einmal."
                : "die Datei ist aber schreibgeschützt. Heben Sie den Schreibschutz auf und öffnen Sie sie noch "
                  "einmal.";
            EXPECT_EQ(lastBoxText(),
                "Die Datenbankdatei konnte nicht geöffnet werden:\r\n" + path + "\r\n\r\nDie Datei \"" + path
                    + interrupted + cause);
            EXPECT_EQ(testsupport::fileBytes(path), before);
            EXPECT_EQ(testsupport::fileBytes(path + "-journal"), journal);

            // Made writable again, it opens.
            ASSERT_TRUE(QFile::setPermissions(protectedPath, permissions));
            EXPECT_TRUE(opened(path));
        }
}

// Another program's write still under way keeps its journal: readers see the file as it was, and
// the writer commits; a write-protected file (written by the superuser) is not refused for it.
TEST_F(InterruptedWrite, AWriteUnderWayIsLeftToItsWriter)
{
    for (const bool writeProtected : {false, true}) {
        SCOPED_TRACE(writeProtected);
        const QString path = modules[1];
        suite::SqliteDb writer(path);
        writer.exec("BEGIN; DELETE FROM Setup");
        ASSERT_GT(QFileInfo(path + "-journal").size(), 0);
        if (writeProtected) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }

        EXPECT_EQ(suite::SqliteDb(path, suite::SqliteDb::Mode::ReadOnly).scalarInt("SELECT COUNT(*) FROM Setup"), 1);
        writer.exec("INSERT INTO Setup (ID, SchemaVersion) VALUES (7, 3); COMMIT");
        EXPECT_EQ(suite::SqliteDb(path, suite::SqliteDb::Mode::ReadOnly).scalarInt("SELECT ID FROM Setup"), 7);
    }
}

} // namespace
