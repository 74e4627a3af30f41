#include "suite/store/SqliteDb.h"

#include "jet/SqliteText.h"
#include "jet/WriteProtection.h"
#include "value/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <memory>
#include <sqlite3.h>

namespace suite {

namespace {

constexpr int BusyTimeoutMs = 2000;
constexpr const char* SchemaRead = "SELECT count(*) FROM sqlite_master";

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using OwnConnection = std::unique_ptr<sqlite3, ConnectionCloser>;

// The journal SQLite keeps beside the file while a write is under way, and leaves when it is cut off.
bool journalBeside(const QString& path)
{
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0 || QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

// The connection cannot read the file before a journal is rolled back, which it may not do itself.
bool needsRollback(sqlite3* db)
{
    const int code = sqlite3_extended_errcode(db);
    return code == SQLITE_READONLY_ROLLBACK || code == SQLITE_READONLY_RECOVERY;
}

// Error 3027: the journal beside the file cannot be rolled back, as the rule keeps the file from
// being written, or its folder, in which the rollback deletes the journal.
value::Error cannotRollBack(const QString& path, const jet::WriteProtection& protection)
{
    const QFileInfo file(path);
    const QString interrupted = QStringLiteral("Die Datei \"%1\" wurde beim Schreiben unterbrochen. Bevor sie gelesen "
                                               "werden kann, muss die unvollständige Änderung zurückgenommen werden; ")
                                    .arg(file.absoluteFilePath());
    if (protection.cause() == jet::WriteProtection::Cause::Folder)
        return value::Error(value::err::DatabaseReadOnly,
            interrupted
                + QStringLiteral("dabei wird die Datei \"%1\" gelöscht, %2. %3 und öffnen Sie die Datei noch einmal.")
                      .arg(file.fileName() + QStringLiteral("-journal"), protection.reason(true), protection.remedy()));
    return value::Error(value::err::DatabaseReadOnly,
        interrupted + protection.reason(true) + QStringLiteral(". ") + protection.remedy()
            + QStringLiteral(" und öffnen Sie sie noch einmal."));
}

struct ConnectionFile {
    const char* schema; // "main", or an attachment's name
    QString path;
};

// The files of the connection, the main one first; a database in memory has none.
QList<ConnectionFile> connectionFiles(sqlite3* db)
{
    QList<ConnectionFile> files;
    for (int i = 0; db; ++i) {
        const char* schema = sqlite3_db_name(db, i);
        if (!schema)
            break;
        const char* file = sqlite3_db_filename(db, schema);
        if (file && *file)
            files.append({schema, QString::fromUtf8(file)});
    }
    return files;
}

// The file of the connection that a write was refused in: one the rule keeps from being written,
// else one SQLite opened for reading only, else the main file.
QString refusedFile(sqlite3* db)
{
    QString readOnly;
    for (const ConnectionFile& file : connectionFiles(db)) {
        if (jet::WriteProtection(file.path).applies())
            return file.path;
        if (readOnly.isEmpty() && sqlite3_db_readonly(db, file.schema) == 1)
            readOnly = file.path;
    }
    return readOnly.isEmpty() ? jet::sqliteFileName(db) : readOnly;
}

} // namespace

void SqliteDb::recoverInterruptedWrite(const QString& path)
{
    if (!journalBeside(path))
        return;
    // A connection that only reads is refused a journal that needs its rollback, and touches nothing.
    const jet::WriteProtection protection(path);
    const bool writeProtected = protection.applies();
    sqlite3* opened = nullptr;
    const int flags = SQLITE_OPEN_NOMUTEX | (writeProtected ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    const int openCode = sqlite3_open_v2(path.toUtf8().constData(), &opened, flags, nullptr);
    const OwnConnection db(opened);
    if (openCode != SQLITE_OK)
        return; // the open that follows tells why
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);
    // The first read rolls a journal back that no writer holds, or, on a connection that only reads,
    // is refused: only SQLite tells a journal cut off from one under way.
    const int rc = sqlite3_exec(db.get(), SchemaRead, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK || (writeProtected && !needsRollback(db.get())))
        return;
    if (needsRollback(db.get()))
        throw cannotRollBack(path, protection.refused()); // SQLite opened the file for reading only
    raise(db.get(), rc, QString::fromLatin1(SchemaRead));
}

SqliteDb::SqliteDb(const QString& path, Mode mode)
    : m_path(path)
{
    const bool exists = QFileInfo::exists(path);
    if (mode == Mode::Create && exists)
        throw value::Error(value::err::FileAlreadyExists, QStringLiteral("Die Datei besteht bereits: %1").arg(path));
    if (mode != Mode::Create && !exists)
        throw value::Error(
            value::err::DatabaseFileNotFound, QStringLiteral("Die Datenbankdatei wurde nicht gefunden: %1").arg(path));
    if (mode != Mode::Create)
        recoverInterruptedWrite(path);
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadWrite:
        // A file the rule keeps from being written is read as it is; each write is refused, naming why.
        flags |= jet::WriteProtection(path).applies() ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        break;
    case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    // As a URI, so that an attachment can be opened for reading only (SqliteAttachment).
    const QByteArray name = path == QLatin1String(":memory:") ? path.toUtf8() : jet::sqliteFileUri(path);
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3* db = m_db;
        m_db = nullptr;
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw value::Error(value::err::DatabaseAccessDenied,
            QStringLiteral("Die Datenbankdatei kann nicht geöffnet werden: %1 (%2)").arg(path, message));
    }
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 0);
    if (mode != Mode::Create) {
        // Reading the schema tells a database from any other file.
        try {
            scalarInt(QString::fromLatin1(SchemaRead));
        } catch (...) {
            sqlite3_close(m_db);
            m_db = nullptr;
            throw;
        }
    }
}

SqliteDb::~SqliteDb()
{
    sqlite3_close_v2(m_db);
}

void SqliteDb::exec(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        raise(m_db, rc, sql);
}

SqliteStatement SqliteDb::prepare(const QString& sql)
{
    return SqliteStatement(m_db, sql);
}

std::int64_t SqliteDb::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

std::int64_t SqliteDb::scalarInt(const QString& sql)
{
    SqliteStatement statement(m_db, sql);
    return statement.step() ? statement.int64(0) : 0;
}

double SqliteDb::scalarReal(const QString& sql)
{
    SqliteStatement statement(m_db, sql);
    return statement.step() ? statement.real(0) : 0.0;
}

bool SqliteDb::hasTable(const QString& name)
{
    SqliteStatement statement(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    statement.bind(1, name);
    return statement.step();
}

QStringList SqliteDb::lockedFiles(sqlite3* db, bool withReaders)
{
    QStringList files;
    QStringList locked;
    for (const ConnectionFile& connected : connectionFiles(db)) {
        const QByteArray file = connected.path.toUtf8();
        files << connected.path;
        if (sqlite3_txn_state(db, connected.schema) == SQLITE_TXN_WRITE)
            continue; // this connection's own lock
        sqlite3* probe = nullptr;
        if (sqlite3_open_v2(file.constData(), &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
            == SQLITE_OK) {
            const int rc
                = sqlite3_exec(probe, withReaders ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
                locked << connected.path;
            else if (rc == SQLITE_OK)
                sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close(probe);
    }
    return locked.isEmpty() ? files : locked;
}

void SqliteDb::raiseLocked(sqlite3* db, const QString& message, bool withReaders)
{
    const QStringList files = lockedFiles(db, withReaders);
    if (files.size() > 1)
        throw value::Error(value::err::RecordLocked,
            QStringLiteral("Eine der Datenbanken %1 ist von einem anderen Vorgang gesperrt (SQLite: %2).")
                .arg(files.join(QStringLiteral(", ")), message));
    throw value::Error(value::err::RecordLocked,
        QStringLiteral("Die Datenbank %1 ist von einem anderen Vorgang gesperrt (SQLite: %2).").arg(files.value(0), message));
}

void SqliteDb::raise(sqlite3* db, int code, const QString& what)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    const QString file = jet::sqliteFileName(db);
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: raiseLocked(db, message, false);
    case SQLITE_NOTADB:
        throw value::Error(
            value::err::UnrecognizedDatabaseFormat, QStringLiteral("Die Datei ist keine Datenbank (SQLite: %1).").arg(message));
    case SQLITE_CORRUPT:
        throw value::Error(
            value::err::DatabaseCorrupt, QStringLiteral("Die Datenbank ist beschädigt (SQLite: %1).").arg(message));
    case SQLITE_CONSTRAINT:
        throw value::Error(value::err::DuplicateIndexValue,
            QStringLiteral("Die Änderung verletzt eine Regel der Datenbank: %1.").arg(jet::sqliteMessageText(message)));
    case SQLITE_READONLY: {
        const QString refused = refusedFile(db);
        const jet::WriteProtection protection(refused);
        if (protection.applies())
            throw value::Error(value::err::DatabaseReadOnly, protection.writeRefused());
        throw value::Error(value::err::DatabaseReadOnly,
            QStringLiteral("Die Datenbank \"%1\" kann nicht geändert werden (SQLite: %2).").arg(refused, message));
    }
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
        throw value::Error(value::err::DiskOrNetworkError,
            QStringLiteral("Die Datenbank %1 kann nicht gelesen oder geschrieben werden: %2")
                .arg(file, jet::sqliteFailureText(db, code)));
    default: throw jet::sqliteStatementError(message, what);
    }
}

} // namespace suite
