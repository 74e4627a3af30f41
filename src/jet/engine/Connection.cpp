/*
 * Wraps one SQLite handle: opening with file checks, turning SQLite result codes into numbered
 * errors, preparing and running statements, keeping saved queries as views, resolving table
 * indexes and attaching other database files read-only. Each Statement holds a shared_ptr to its
 * Connection, registers itself and retains the attached databases its SQL reads; finalizing
 * releases them, and detachUnused drops attachments no statement holds. The SchemaCatalog is
 * refreshed before schema reads and cleared after anything that may change the schema. close()
 * finalizes the statements before closing the handle, so Statement objects may outlive it with a
 * null handle.
 */
#include "jet/engine/Connection.h"

#include "jet/SqliteText.h"
#include "jet/WriteProtection.h"
#include "jet/engine/SchemaCatalog.h"
#include "jet/engine/SqlFunctions.h"
#include "jet/engine/Values.h"
#include "jet/sql/SqlError.h"

#include <QDir>
#include <QFileInfo>

namespace jet::detail {

namespace {

QString errorText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

QString quotedFile(const QString& name)
{
    return QStringLiteral("'") + name + QStringLiteral("'");
}

} // namespace

// ----- Statement -----

Statement::Statement(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt, QStringList databases)
    : m_connection(std::move(connection))
    , m_stmt(stmt)
    , m_databases(std::move(databases))
{
    // Retained databases stay attached while this statement lives; registration lets
    // Connection::close finalize it.
    m_connection->retain(m_databases);
    m_connection->addStatement(this);
}

Statement::~Statement()
{
    // finalize releases the attachments; the statement is unregistered only afterwards.
    finalize();
    m_connection->removeStatement(this);
}

void Statement::failEnded()
{
    throw value::Error(value::err::ObjectInvalid);
}

// True for a row, false when done; any other code throws after resetting the statement so it can
// run again.
bool Statement::step()
{
    const int rc = sqlite3_step(handle());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // A statement that writes no database is full only where SQLite keeps its temporary files.
    value::Error e = (rc & 0xff) == SQLITE_FULL && sqlite3_stmt_readonly(m_stmt) ? tempFolderFull()
                                                                                 : m_connection->error(rc);
    sqlite3_reset(m_stmt);
    throw e;
}

void Statement::reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        // Clearing the bindings makes a parameter left unbound before the next step NULL rather
        // than its old value; after finalize this does nothing.
        sqlite3_clear_bindings(m_stmt);
    }
}

// May run twice: the handle is nulled and the database list cleared, so close and the destructor
// release the attachments only once.
void Statement::finalize()
{
    if (!m_stmt)
        return;
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_connection->release(m_databases);
    m_databases.clear();
}

// ----- Connection -----

Connection::Connection(QString name, bool readOnly, std::shared_ptr<const EngineSettings> settings)
    : m_name(std::move(name))
    , m_readOnly(readOnly)
    , m_settings(std::move(settings))
{
    m_catalog = std::make_unique<SchemaCatalog>(*this);
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(
    const QString& name, bool readOnly, bool create, std::shared_ptr<const EngineSettings> settings)
{
    // Checked before any handle exists: creating needs an absent file, opening an existing file
    // that is not a directory.
    const QFileInfo file(name);
    if (create && file.exists())
        throw value::Error(value::err::FileAlreadyExists,
            QStringLiteral("Die Datei ") + quotedFile(name) + QStringLiteral(" existiert bereits."));
    if (!create && !file.exists())
        throw value::Error(value::err::DatabaseFileNotFound,
            QStringLiteral("Die Datei ") + quotedFile(name) + QStringLiteral(" wurde nicht gefunden."));
    if (!create && file.isDir())
        throw value::Error(value::err::UnrecognizedDatabaseFormat,
            QStringLiteral("Nicht erkennbares Datenbankformat ") + quotedFile(name) + QStringLiteral("."));

    // A file the rule keeps from being written is read only, for the superuser too: its queries live
    // on the connection, and a change is refused naming the file and the cause.
    readOnly = readOnly || (!create && WriteProtection(name).applies());
    // The connection object exists before the handle so that close() can release the handle when
    // the first read fails.
    auto c = std::shared_ptr<Connection>(new Connection(name, readOnly, std::move(settings)));
    // One thread uses a connection: SQLite's own locking of the handle is not needed.
    const int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)
        | (create ? SQLITE_OPEN_CREATE : 0);
    // The URI mode matches the open flags: "ro" for read-only, "rwc" when creating, "rw"
    // otherwise.
    const QByteArray uri = sqliteFileUri(name, readOnly ? "ro" : (create ? "rwc" : "rw"));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle; sqlite3_close_v2 frees it and does nothing with
        // null.
        sqlite3_close_v2(db);
        throw value::Error(value::err::DatabaseAccessDenied,
            QStringLiteral("Die Datei ") + quotedFile(name) + QStringLiteral(" kann nicht geöffnet werden."));
    }
    c->m_db = db;
    // Extended codes let error() tell SQLITE_CONSTRAINT_NOTNULL and the unique and primary-key
    // cases apart; everywhere else the code is masked to its primary byte.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, c->m_settings->busyTimeoutMs);
    // The functions get a pointer into the settings, which the connection keeps alive through
    // m_settings.
    registerSqlFunctions(db, &c->m_settings->now);
    // The first read tells a locked, damaged or foreign file apart. Temporary storage stays in files
    // (no temp_store = MEMORY): only then does SQLite sort a large result in cache-sized runs that it
    // merges, which takes about a quarter less time than one sort of all its rows in memory.
    rc = sqlite3_exec(db, "SELECT count(*) FROM main.sqlite_master;", nullptr, nullptr, nullptr);
    // A file that is not a database gives SQLITE_NOTADB and UnrecognizedDatabaseFormat; one still
    // locked after the busy timeout gives DatabaseInUse.
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        QString text;
        int number;
        if (primary == SQLITE_NOTADB) {
            number = value::err::UnrecognizedDatabaseFormat;
            text = QStringLiteral("Nicht erkennbares Datenbankformat ") + quotedFile(name) + QStringLiteral(".");
        } else if (primary == SQLITE_CORRUPT) {
            number = value::err::DatabaseCorrupt;
            text = QStringLiteral("Die Datenbank ") + quotedFile(name)
                + QStringLiteral(" kann nicht geöffnet werden; die Datei ist beschädigt.");
        } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            number = value::err::DatabaseInUse;
            text = QStringLiteral("Die Datenbank ") + quotedFile(name)
                + QStringLiteral(" kann nicht verwendet werden; sie ist von einem anderen Benutzer gesperrt.");
        } else {
            number = value::err::DatabaseAccessDenied;
            text = QStringLiteral("Die Datei ") + quotedFile(name) + QStringLiteral(" kann nicht geöffnet werden: ")
                + sqliteFailureText(db, rc);
        }
        // Closing before the throw releases the handle; the connection object goes with c.
        c->close();
        throw value::Error(number, text);
    }
    return c;
}

void Connection::checkOpen() const
{
    // Every use after close raises ObjectInvalid.
    if (!m_db)
        throw value::Error(value::err::ObjectInvalid);
}

sqlite3* Connection::handle() const
{
    checkOpen();
    return m_db;
}

void Connection::close()
{
    if (!m_db)
        return;
    // Each registered statement is finalized before the handle closes; the Statement objects live
    // on with null handles, and their own finalize later does nothing.
    for (Statement* s : std::set<Statement*>(m_statements))
        s->finalize();
    m_statements.clear();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    // Attachments, temporary views and catalog entries belonged to the closed handle.
    m_attachments.clear();
    m_tempQueries.clear();
    m_catalog->clear();
}

value::Error Connection::error(int rc) const
{
    const QString message = m_db ? errorText(m_db) : QString();
    // A message "jet:<number>:<text>" carries its own error: "jet:3021:text" gives error 3021 with
    // the text after the second colon. colon > 0 rejects a message without a second colon.
    if (message.startsWith(QLatin1String("jet:"))) {
        const int colon = int(message.indexOf(u':', 4));
        bool ok = false;
        const int number = message.mid(4, colon - 4).toInt(&ok);
        if (ok && colon > 0)
            return value::Error(number, message.mid(colon + 1));
    }
    // Other messages map by primary code; only the constraint case looks at the extended code, and
    // other constraints fall through to the generic DatabaseEngine error.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return value::Error(value::err::RecordLocked);
    case SQLITE_READONLY: return readOnlyError();
    case SQLITE_CORRUPT:
        return value::Error(value::err::DatabaseCorrupt,
            QStringLiteral("Die Datenbank ") + quotedFile(m_name) + QStringLiteral(" ist beschädigt."));
    case SQLITE_NOTADB:
        return value::Error(value::err::UnrecognizedDatabaseFormat,
            QStringLiteral("Nicht erkennbares Datenbankformat (SQLite: ") + message + QStringLiteral(")."));
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
        return value::Error(value::err::DiskOrNetworkError,
            QStringLiteral("Die Datenbank ") + quotedFile(m_name)
                + QStringLiteral(" kann nicht gelesen oder geschrieben werden: ") + sqliteFailureText(m_db, rc));
    case SQLITE_CANTOPEN:
        return value::Error(value::err::DatabaseAccessDenied,
            QStringLiteral("Eine Datei der Datenbank ") + quotedFile(m_name) + QStringLiteral(": ")
                + sqliteFailureText(m_db, rc));
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            return value::Error(value::err::FieldRequired,
                QStringLiteral("Das Feld kann keinen Nullwert enthalten (SQLite: ") + message + QStringLiteral(")."));
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            return value::Error(value::err::DuplicateIndexValue);
        break;
    default: break;
    }
    return value::Error(value::err::DatabaseEngine,
        QStringLiteral("Fehler des Datenbankmoduls: ") + sqliteMessageText(message) + QStringLiteral("."));
}

sql::Translation Connection::translate(const QString& accessSql)
{
    checkOpen();
    m_catalog->refreshIfChanged();
    try {
        return sql::translate(accessSql, *m_catalog);
    } catch (...) {
        // Attachments no statement holds are detached before the error goes on.
        detachUnused();
        throw;
    }
}

std::unique_ptr<Statement> Connection::prepare(const QString& sqliteSql, const QStringList& databases)
{
    checkOpen();
    const QByteArray utf8 = sqliteSql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        // The error is read before detachUnused, whose DETACH would replace the connection's last
        // message.
        value::Error e = error(rc);
        detachUnused();
        throw e;
    }
    // SQLite returns no statement for text that is empty or only a comment.
    if (!stmt) {
        detachUnused();
        throw value::Error(value::err::InvalidSqlStatement);
    }
    return std::make_unique<Statement>(shared_from_this(), stmt, databases);
}

void Connection::runChecked(const QString& sqliteSql)
{
    const QByteArray utf8 = sqliteSql.toUtf8();
    // sqlite3_exec runs every statement of the script in turn and stops at the first failure.
    const int rc = sqlite3_exec(handle(), utf8.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw error(rc);
}

value::Error Connection::readOnlyError() const
{
    // The file's bits name the cause; when they allow writing, the error carries only its number.
    if (const WriteProtection protection(m_name); protection.applies())
        return value::Error(value::err::DatabaseReadOnly, protection.writeRefused());
    return value::Error(value::err::DatabaseReadOnly);
}

void Connection::execute(const QString& sqliteSql)
{
    // A read-only connection refuses before anything runs.
    if (m_readOnly)
        throw readOnlyError();
    try {
        runChecked(sqliteSql);
    } catch (...) {
        // The catalog is cleared on success and failure alike, since a script may have changed the
        // schema before it failed.
        m_catalog->clear();
        throw;
    }
    m_catalog->clear();
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

std::vector<Connection::SavedQuery> Connection::savedQueries()
{
    checkOpen();
    m_catalog->refreshIfChanged();
    std::vector<SavedQuery> list;
    for (const auto& [name, text] : m_catalog->savedQueries())
        list.push_back(SavedQuery {name, text});
    for (const SavedQuery& q : m_tempQueries)
        list.push_back(q);
    // Stored and temporary queries merge into one list sorted by name without regard to case.
    std::sort(list.begin(), list.end(),
        [](const SavedQuery& a, const SavedQuery& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    return list;
}

std::optional<Connection::SavedQuery> Connection::savedQuery(const QString& name)
{
    checkOpen();
    m_catalog->refreshIfChanged();
    // Keys are lower case; a temporary query shadows a stored one of the same name.
    if (auto it = m_tempQueries.find(name.toLower()); it != m_tempQueries.end())
        return *it;
    const auto& saved = m_catalog->savedQueries();
    if (auto it = saved.find(name.toLower()); it != saved.end())
        return SavedQuery {it->first, it->second};
    return std::nullopt;
}

void Connection::saveQuery(const QString& name, const QString& accessSql, bool replace)
{
    checkOpen();
    m_catalog->refreshIfChanged();
    const auto existing = savedQuery(name);
    // Without replace, a name already taken by any query, table or view is refused.
    if (!replace && (existing || m_catalog->find(QString(), name)))
        throw value::Error(value::err::ObjectExists,
            QStringLiteral("Das Objekt ") + sql::quoteFragment(name) + QStringLiteral(" existiert bereits."));
    const sql::Translation t = translate(accessSql);
    // A read-only connection, or replacing a temporary query, keeps the query as a TEMP view on
    // this connection only; only such a query may read another database.
    const bool temporary = m_readOnly || (existing && m_tempQueries.contains(name.toLower()));
    if (!temporary && !t.databases.isEmpty())
        throw value::Error(value::err::OperationNotSupported,
            QStringLiteral("Eine gespeicherte Abfrage kann keine Tabelle einer anderen Datenbank lesen."));
    const QString view = sql::quoteName(name);
    // Drop, create and the jet_queries row run inside one savepoint that any failure rolls back,
    // so a failed replace keeps the old definition. A translation that is not a SELECT gets no
    // view; only its text is kept.
    QString script = QStringLiteral("SAVEPOINT jet_save;");
    if (existing)
        script += QStringLiteral("DROP VIEW IF EXISTS ")
            + (temporary ? QStringLiteral("temp.") : QStringLiteral("main.")) + view + QStringLiteral(";");
    if (t.kind == sql::Translation::Kind::Select)
        script += (temporary ? QStringLiteral("CREATE TEMP VIEW ") : QStringLiteral("CREATE VIEW ")) + view
            + QStringLiteral(" AS ") + t.sql + QStringLiteral(";");
    if (!temporary)
        script += QStringLiteral("CREATE TABLE IF NOT EXISTS main.jet_queries (name TEXT PRIMARY KEY COLLATE NOCASE, "
                                 "sql TEXT NOT NULL);"
                                 "INSERT OR REPLACE INTO main.jet_queries (name, sql) VALUES (")
            + sql::quoteText(name) + QStringLiteral(", ") + sql::quoteText(accessSql) + QStringLiteral(");");
    script += QStringLiteral("RELEASE jet_save;");
    try {
        runChecked(script);
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO jet_save; RELEASE jet_save;", nullptr, nullptr, nullptr);
        m_catalog->clear();
        throw;
    }
    if (temporary)
        m_tempQueries.insert(name.toLower(), SavedQuery {existing ? existing->name : name, accessSql});
    m_catalog->clear();
}

void Connection::deleteQuery(const QString& name)
{
    const auto existing = savedQuery(name);
    if (!existing)
        throw value::Error(value::err::ItemNotFound,
            QStringLiteral("Element ") + sql::quoteFragment(name)
                + QStringLiteral(" in dieser Auflistung nicht gefunden."));
    const QString view = sql::quoteName(existing->name);
    // A temporary query is dropped even on a read-only connection; a stored one needs a writable
    // file, and its view and jet_queries row go together in one savepoint.
    if (m_tempQueries.contains(name.toLower())) {
        runChecked(QStringLiteral("DROP VIEW IF EXISTS temp.") + view);
        m_tempQueries.remove(name.toLower());
    } else {
        if (m_readOnly)
            throw readOnlyError();
        runChecked(QStringLiteral("SAVEPOINT jet_delete; DROP VIEW IF EXISTS main.") + view
            + QStringLiteral("; DELETE FROM main.jet_queries WHERE name = ") + sql::quoteText(existing->name)
            + QStringLiteral("; RELEASE jet_delete;"));
    }
    m_catalog->clear();
}

const sql::SourceInfo* Connection::source(const QString& name)
{
    checkOpen();
    m_catalog->refreshIfChanged();
    return m_catalog->find(QString(), name);
}

// Resolves an index name to column positions of the table: "PrimaryKey" gives the key columns in
// key order, an SQLite index its columns in seqno order, and otherwise a column of that name
// alone, matched without regard to case.
std::vector<int> Connection::indexColumns(const QString& table, const QString& index)
{
    const sql::SourceInfo* info = source(table);
    std::vector<int> columns;
    auto columnIndex = [&](const QString& name) {
        for (int i = 0; info && i < int(info->columns.size()); ++i)
            if (info->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    if (info && !info->isQuery) {
        const QString quotedTable = sql::quoteName(info->name);
        if (index.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0) {
            auto stmt = prepare(QStringLiteral("SELECT name FROM pragma_table_info(") + sql::quoteText(info->name)
                + QStringLiteral(") WHERE pk > 0 ORDER BY pk"));
            while (stmt->step())
                columns.push_back(columnIndex(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt->handle(), 0)))));
        } else {
            auto list = prepare(QStringLiteral("SELECT name FROM pragma_index_list(") + sql::quoteText(info->name)
                + QStringLiteral(") WHERE name = ?1 COLLATE NOCASE"));
            bindValue(list->handle(), 1, index);
            if (list->step()) {
                const QString indexName
                    = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list->handle(), 0)));
                auto cols = prepare(QStringLiteral("SELECT name FROM pragma_index_info(") + sql::quoteText(indexName)
                    + QStringLiteral(") ORDER BY seqno"));
                while (cols->step())
                    columns.push_back(columnIndex(
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cols->handle(), 0)))));
            } else if (columnIndex(index) >= 0) {
                columns.push_back(columnIndex(index));
            }
        }
        Q_UNUSED(quotedTable);
    }
    // A query, an unknown name, or an index entry with no matching column (-1), such as an
    // expression, throws NotAnIndex.
    if (columns.empty() || std::find(columns.begin(), columns.end(), -1) != columns.end())
        throw value::Error(
            value::err::NotAnIndex, sql::quoteFragment(index) + QStringLiteral(" ist kein Index in dieser Tabelle."));
    return columns;
}

QString Connection::attach(const QString& file)
{
    checkOpen();
    // Attachments are cached by the file text exactly as given.
    if (auto it = m_attachments.find(file); it != m_attachments.end())
        return it->schema;
    QString path = file;
    // Backslashes become slashes only when the name as given does not exist.
    if (!QFileInfo::exists(path) && path.contains(u'\\'))
        path.replace(u'\\', u'/');
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw value::Error(value::err::DatabaseFileNotFound,
            QStringLiteral("Die Datei ") + quotedFile(file) + QStringLiteral(" wurde nicht gefunden."));
    // The main database itself is recorded as "main" and not attached.
    if (info.canonicalFilePath() == QFileInfo(m_name).canonicalFilePath()) {
        m_attachments.insert(file, Attachment {QStringLiteral("main"), 0});
        return QStringLiteral("main");
    }
    const QString schema = QStringLiteral("jet_db") + QString::number(m_nextAttachment++);
    auto stmt = prepare(QStringLiteral("ATTACH DATABASE ?1 AS ") + sql::quoteName(schema));
    // The path goes in as a bound read-only URI, so quotes or question marks in it need no
    // escaping.
    bindValue(stmt->handle(), 1, QString::fromUtf8(sqliteFileUri(path, "ro")));
    try {
        stmt->step();
        stmt->finalize();
        // Reading sqlite_master checks that the file is a database; on failure the schema is
        // detached and the error names the file, with a generic engine error turned into
        // DatabaseAccessDenied.
        runChecked(QStringLiteral("SELECT count(*) FROM ") + sql::quoteName(schema) + QStringLiteral(".sqlite_master"));
    } catch (const value::Error& e) {
        stmt->finalize();
        sqlite3_exec(
            m_db, ("DETACH DATABASE " + sql::quoteName(schema).toUtf8()).constData(), nullptr, nullptr, nullptr);
        throw value::Error(e.number() == value::err::DatabaseEngine ? value::err::DatabaseAccessDenied : e.number(),
            QStringLiteral("Die Datei ") + quotedFile(file) + QStringLiteral(" kann nicht gelesen werden: ")
                + e.description());
    }
    // With no users yet, the attachment is detached by the next detachUnused unless a statement
    // retains it first.
    m_attachments.insert(file, Attachment {schema, 0});
    return schema;
}

void Connection::retain(const QStringList& files)
{
    for (const QString& f : files)
        if (auto it = m_attachments.find(f); it != m_attachments.end())
            ++it->users;
}

void Connection::release(const QStringList& files)
{
    for (const QString& f : files)
        if (auto it = m_attachments.find(f); it != m_attachments.end() && it->users > 0)
            --it->users;
    // Releasing any file checks for attachments now unused.
    if (!files.isEmpty())
        detachUnused();
}

void Connection::detachUnused()
{
    if (!m_db)
        return;
    bool changed = false;
    for (auto it = m_attachments.begin(); it != m_attachments.end();) {
        if (it->users > 0) {
            ++it;
            continue;
        }
        // The main entry needs no DETACH and is only removed from the map; an entry whose DETACH
        // fails is kept for a later try.
        if (it->schema != QLatin1String("main")) {
            const QByteArray sqlText = "DETACH DATABASE " + sql::quoteName(it->schema).toUtf8();
            if (sqlite3_exec(m_db, sqlText.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                ++it;
                continue;
            }
        }
        it = m_attachments.erase(it);
        changed = true;
    }
    // Detached schemas take their tables out of the catalog.
    if (changed)
        m_catalog->clear();
}

} // namespace jet::detail
