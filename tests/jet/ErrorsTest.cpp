// Files that cannot be used, read-only files that stay untouched, and errors raised while a
// statement runs.

#include "Fixture.h"

#include "jet/Constants.h"
#include "jet/Field.h"
#include "jet/QueryDef.h"
#include "jet/SqliteText.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace jet;

namespace {

// Runs the action and returns the value::Error it threw. Other exception types are not caught and
// pass through. When nothing is thrown, it returns an error with number 0, so the caller's check
// on number() fails instead of passing.
value::Error errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const value::Error& e) {
        return e;
    }
    return value::Error(0, QStringLiteral("kein Fehler"));
}

// The ASSERT returns from this void function on failure, so nothing is written when the file
// cannot be opened.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Names, sizes, times and contents of the files in a folder.
QString folderState(const QString& folder)
{
    // One line for each file: name, modification time in milliseconds, and a SHA-1 of the
    // contents. Hidden files are listed too, so any file that appears, or is rewritten even with
    // the same bytes, changes the result.
    QStringList state;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        state << info.fileName() + QStringLiteral(" ") + QString::number(info.lastModified().toMSecsSinceEpoch())
                + QStringLiteral(" ")
                + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return state.join(u'\n');
}

} // namespace

// Each kind of unusable file must raise its own error number.
TEST(Errors, FilesThatCannotBeUsedSayWhy)
{
    test::Fixture f;
    const QString missing = f.path(QStringLiteral("missing.tdb5f"));
    value::Error e = errorOf([&] { f.engine.OpenDatabase(missing); });
    // A missing file is an error, not a reason to create a new one, as the check on QFile::exists
    // below shows.
    EXPECT_EQ(e.number(), value::err::DatabaseFileNotFound);
    EXPECT_TRUE(e.description().contains(missing));
    EXPECT_FALSE(QFile::exists(missing));

    const QString text = f.path(QStringLiteral("text.tdb5f"));
    // Plain text repeated 200 times: a file the engine must reject as not being a database.
    writeFile(text, QByteArray("Dies ist keine Datenbank, nur ein Text.\n").repeated(200));
    EXPECT_EQ(errorOf([&] { f.engine.OpenDatabase(text); }).number(), value::err::UnrecognizedDatabaseFormat);

    // A damaged file: the first page after the header overwritten.
    const QString damaged = f.path(QStringLiteral("damaged.tdb5f"));
    // A copy, so the fixture's own Finance file stays intact for the later checks.
    QFile::copy(f.financePath(), damaged);
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(100);
        file.write(QByteArray(3000, '\x7f'));
    }
    EXPECT_EQ(errorOf([&] { f.engine.OpenDatabase(damaged); }).number(), value::err::DatabaseCorrupt);

    // A file that another program holds locked for writing.
    sqlite3* other = nullptr;
    // A separate raw SQLite connection outside the engine takes the lock.
    ASSERT_EQ(sqlite3_open(f.financePath().toUtf8().constData(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE plus a write keeps the file locked until ROLLBACK.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE Accounts SET Name = Name;", nullptr, nullptr, nullptr), SQLITE_OK);
    // A short busy timeout, so the open gives up after 50 ms instead of waiting.
    f.engine.setBusyTimeoutMs(50);
    EXPECT_EQ(errorOf([&] { f.engine.OpenDatabase(f.financePath(), value::Variant::missing(), true); }).number(),
        value::err::DatabaseInUse);
    // Rollback and close release the lock; the same open then succeeds, which shows the error was
    // caused by the lock.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NO_THROW(f.engine.OpenDatabase(f.financePath(), value::Variant::missing(), true));

    // Creating a database over an existing file is refused.
    EXPECT_EQ(errorOf([&] { f.engine.CreateDatabase(f.financePath()); }).number(), value::err::FileAlreadyExists);
}

TEST(Errors, ReadingAReadOnlyFileWritesNothing)
{
    test::Fixture f;
    const QString folder = QFileInfo(f.financePath()).absolutePath();
    // State of the folder before anything is opened; it must match again both while the files are
    // open and after they are closed.
    const QString before = folderState(folder);
    {
        auto db = f.open(true);
        auto reporting = f.engine.OpenDatabase(f.reportingPath(), value::Variant::missing(), true);
        // A query defined on the read-only file; its later deletion must leave the folder
        // unchanged as well.
        db->CreateQueryDef(QStringLiteral("~TMP"), QStringLiteral("SELECT ID FROM Accounts WHERE Class = 1"));
        // Joins the saved query and searches in the result, so reads go through a temporary name.
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM viewAccountsRecursive INNER JOIN [~TMP] ON "
                                                   "viewAccountsRecursive.Accounts_1.ID = [~TMP].ID"),
            dbOpenSnapshot);
        rs->FindFirst(QStringLiteral("Accounts.ID = 10"));
        // A cross-file join from the Reporting file into the Finance file by its path, read to the
        // end.
        auto joined = reporting->OpenRecordset(QStringLiteral("SELECT Project.ID FROM Project INNER JOIN [")
                + f.financePath() + QStringLiteral("].Accounts ON Project.AccountCode = Accounts.Code"),
            dbOpenSnapshot, dbForwardOnly);
        while (!joined->Eof())
            joined->MoveNext();
        db->QueryDefs().Delete(QStringLiteral("~TMP"));
        // A write is refused whether the statement goes through the engine's translation or is
        // passed through unchanged.
        EXPECT_EQ(errorOf([&] { db->Execute(QStringLiteral("UPDATE Accounts SET Name = 'x'")); }).number(),
            value::err::DatabaseReadOnly);
        EXPECT_EQ(errorOf([&] { db->Execute(QStringLiteral("DELETE FROM Accounts"), dbSQLPassThrough); }).number(),
            value::err::DatabaseReadOnly);
        EXPECT_EQ(folderState(folder), before); // no journal while open
    }
    // The databases are released at the end of the scope; closing them must not write anything
    // either.
    EXPECT_EQ(folderState(folder), before);
}

TEST(Errors, StatementsReportWhatWentWrong)
{
    test::Fixture f;
    auto db = f.open();
    // Reads every row, because some errors arise only while rows are computed, not when the
    // statement is opened.
    auto run = [&](const char* sql) {
        return errorOf([&] {
            auto rs = db->OpenRecordset(QString::fromUtf8(sql), dbOpenSnapshot);
            test::rowsText(*rs);
        });
    };
    // Account 11 makes the divisor ID - 11 zero.
    value::Error e = run("SELECT ID / (ID - 11) AS X FROM Accounts");
    EXPECT_EQ(e.number(), value::err::DivisionByZero);
    EXPECT_EQ(run("SELECT Year('kein Datum') AS X FROM Accounts").number(), value::err::DataTypeMismatch);
    EXPECT_EQ(run("SELECT Left(Name, -1) AS X FROM Accounts").number(), value::err::InvalidProcedureCall);
    // An unknown table is named in quotes in the description.
    e = run("SELECT * FROM Konten");
    EXPECT_EQ(e.number(), value::err::InputTableNotFound);
    EXPECT_TRUE(e.description().contains(QStringLiteral("'Konten'")));
    // An unknown column is treated as a missing parameter, named in quotes.
    e = run("SELECT * FROM Accounts WHERE Code = '1' AND Saldo > 0");
    EXPECT_EQ(e.number(), value::err::TooFewParameters);
    EXPECT_TRUE(e.description().contains(QStringLiteral("'Saldo'")));
    // An unreachable file used as a qualifier in WHERE counts as an unknown parameter, while the
    // same file in FROM is reported as missing, with its path.
    e = run("SELECT ID FROM Accounts WHERE [/nowhere/missing.tdb5f].Accounts.ID = 1");
    EXPECT_EQ(e.number(), value::err::TooFewParameters);
    e = run("SELECT ID FROM [/nowhere/missing.tdb5f].Accounts");
    EXPECT_EQ(e.number(), value::err::DatabaseFileNotFound);
    EXPECT_TRUE(e.description().contains(QStringLiteral("/nowhere/missing.tdb5f")));
}

TEST(Errors, SqlitesMessagesAreToldInGermanWithTheirOwnTextAsDetail)
{
    // Each SQLite message maps to a German sentence followed by the original message in
    // parentheses; an unknown message gets the general sentence, and an empty one gets no
    // parentheses.
    const struct {
        const char* message;
        const char* text;
    } cases[] = {
        {"no such table: Konten", "die Tabelle Konten gibt es nicht (SQLite: no such table: Konten)"},
        {"no such column: Saldo", "das Feld Saldo gibt es nicht (SQLite: no such column: Saldo)"},
        {"near \"FORM\": syntax error", "Syntaxfehler bei \"FORM\" (SQLite: near \"FORM\": syntax error)"},
        {"UNIQUE constraint failed: Journals.Code",
            "der Wert von Journals.Code kommt schon vor (SQLite: UNIQUE constraint failed: Journals.Code)"},
        {"table Accounts already exists",
            "die Tabelle Accounts besteht bereits (SQLite: table Accounts already exists)"},
        {"database is locked",
            "die Datenbank ist von einem anderen Vorgang gesperrt (SQLite: database is locked)"},
        {"something new", "die Datenbank hat die Anweisung abgelehnt (SQLite: something new)"},
        {"", "die Datenbank hat die Anweisung abgelehnt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jet::sqliteMessageText(QString::fromUtf8(c.message)), QString::fromUtf8(c.text)) << c.message;

    // A statement passed through to the engine as it stands.
    test::Fixture f;
    auto db = f.open(false);
    const value::Error e = errorOf([&] { db->Execute(QStringLiteral("DELETE FROM Konten"), dbSQLPassThrough); });
    // A passed-through statement reports the engine-module error number, with a prefix and a final
    // period around the translated text.
    EXPECT_EQ(e.number(), value::err::DatabaseEngine);
    EXPECT_EQ(e.description(),
        QStringLiteral("Fehler des Datenbankmoduls: die Tabelle Konten gibt es nicht (SQLite: no such table: Konten)."));
}

namespace {

// A file system on which SQLite's temporary files cannot be written: they fail as on a full disk.
sqlite3_vfs* realVfs = nullptr;

// Fails every open without a name or flagged as temporary journal, temporary database or transient
// database with SQLITE_FULL; setting pMethods to null tells SQLite there is no file to close.
// Every other open goes to the real file system.
int openFull(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    if (!name || (flags & (SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB)) != 0) {
        file->pMethods = nullptr;
        return SQLITE_FULL;
    }
    return realVfs->xOpen(realVfs, name, file, flags, outFlags);
}

// While an instance lives, it registers a copy of the default file system, differing only in
// xOpen, as the new default. The global realVfs is shared with openFull, so only one instance may
// exist at a time.
class FullTempFolder {
public:
    FullTempFolder()
    {
        realVfs = sqlite3_vfs_find(nullptr);
        // The copy keeps every other method and setting of the real file system.
        m_vfs = *realVfs;
        m_vfs.zName = "fulltemp";
        m_vfs.xOpen = openFull;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FullTempFolder()
    {
        // Removes the replacement and makes the real file system the default again.
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(realVfs, 1);
    }

private:
    sqlite3_vfs m_vfs {};
};

} // namespace

// A large sort must spill to temporary files, and their failure must name the temporary folder.
TEST(Errors, AFullTemporaryFolderIsNamedNotTheDatabase)
{
    test::Fixture f;
    const QString path = f.path(QStringLiteral("gross.tdb5f"));
    {
        sqlite3* db = nullptr;
        // The table is built with a raw connection before the failing file system is installed.
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // About 6 MB to sort: more than SQLite sorts in memory.
        sqlite3_exec(db,
            "CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Text TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
            "SELECT i + 1 FROM n WHERE i < 30000) INSERT INTO Notes (Text) SELECT hex(randomblob(100)) FROM n",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Installed only now, so the database file itself still opens normally.
    const FullTempFolder full;
    const auto database = f.engine.OpenDatabase(path, false, true);
    const value::Error e = errorOf([&] {
        // Sorting on the long random texts is what needs temporary files.
        const auto rs = database->OpenRecordset(QStringLiteral("SELECT Text FROM Notes ORDER BY Text"));
        while (!rs->Eof())
            rs->MoveNext();
    });
    EXPECT_EQ(e.number(), value::err::DiskOrNetworkError);
    EXPECT_EQ(e.description(),
        "Der Ordner für temporäre Dateien " + sqliteTempFolder()
            + " ist voll; die Datenbank braucht ihn für grosse Abfragen. Schaffen Sie dort Platz oder setzen Sie "
              "TMPDIR auf einen Ordner mit genug Platz, und wiederholen Sie den Vorgang.");
    // The description must not mislead by naming the database file.
    EXPECT_FALSE(e.description().contains(path));
    // Closed while the failing file system is still in place; the destructor restores the real one
    // afterwards.
    database->Close();
}
