#pragma once
// One open SQLite file: the handle, the engine's functions, the schema as the translator sees it,
// saved queries, files attached for [file].Table, and the statements that must end when it closes.

#include "jet/sql/Translator.h"
#include "value/Date.h"
#include "value/Error.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sqlite3.h>

namespace jet::detail {

struct EngineSettings {
    int busyTimeoutMs = 2000;
    std::function<value::Date()> now;
};

class Connection;
class SchemaCatalog;

// A prepared statement that belongs to a connection and ends with it.
class Statement {
public:
    Statement(std::shared_ptr<Connection> connection, sqlite3_stmt* stmt, QStringList databases);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // 3420 once the statement or its connection has ended.
    sqlite3_stmt* handle() const
    {
        if (!m_stmt)
            failEnded();
        return m_stmt;
    }
    [[noreturn]] static void failEnded();
    // True when a row is ready; raises the engine error of a failed step.
    bool step();
    void reset();
    // Ends the statement and lets go of its attached files; safe to repeat.
    void finalize();
    Connection& connection() const { return *m_connection; }

private:
    std::shared_ptr<Connection> m_connection;
    sqlite3_stmt* m_stmt;
    QStringList m_databases;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Raises the errors DBEngine::OpenDatabase documents.
    static std::shared_ptr<Connection> open(
        const QString& name, bool readOnly, bool create, std::shared_ptr<const EngineSettings> settings);
    ~Connection();

    const QString& name() const { return m_name; }
    // Opened for reading only: asked so, or kept from writing by WriteProtection.
    bool readOnly() const { return m_readOnly; }
    // Error 3027 of a change refused: WriteProtection's message naming the file and the cause, the
    // number's own text when the file was opened for reading only as asked.
    value::Error readOnlyError() const;
    bool isOpen() const { return m_db != nullptr; }
    void checkOpen() const;
    sqlite3* handle() const;
    void close();

    sql::Translation translate(const QString& accessSql);
    std::unique_ptr<Statement> prepare(const QString& sqliteSql, const QStringList& databases = {});
    // Runs SQLite SQL (one or more statements) unchanged.
    void execute(const QString& sqliteSql);
    int changes() const;
    value::Error error(int rc) const;
    const std::function<value::Date()>& clock() const { return m_settings->now; }

    // Saved queries: name and Access text; temporary ones (read-only databases) included.
    struct SavedQuery {
        QString name;
        QString sql;
    };
    std::vector<SavedQuery> savedQueries();
    std::optional<SavedQuery> savedQuery(const QString& name);
    // Translates and stores; replaces an existing query of that name when `replace`.
    void saveQuery(const QString& name, const QString& accessSql, bool replace);
    void deleteQuery(const QString& name);
    // A table or query of the database itself by name; nullptr when none.
    const sql::SourceInfo* source(const QString& name);
    // The columns of an index ("PrimaryKey", an index name or a column name); 3800 when none.
    std::vector<int> indexColumns(const QString& table, const QString& index);

    // [file].Table: the schema the file is attached as (attached on first use).
    QString attach(const QString& file);
    void retain(const QStringList& files);
    void release(const QStringList& files);

    void addStatement(Statement* s) { m_statements.insert(s); }
    void removeStatement(Statement* s) { m_statements.erase(s); }

private:
    Connection(QString name, bool readOnly, std::shared_ptr<const EngineSettings> settings);
    void detachUnused();
    void runChecked(const QString& sqliteSql);

    QString m_name;
    bool m_readOnly;
    std::shared_ptr<const EngineSettings> m_settings;
    sqlite3* m_db = nullptr;
    std::unique_ptr<SchemaCatalog> m_catalog;
    std::set<Statement*> m_statements;
    QHash<QString, SavedQuery> m_tempQueries; // by lower-case name

    struct Attachment {
        QString schema;
        int users = 0;
    };
    QHash<QString, Attachment> m_attachments; // by file as written in the statement
    int m_nextAttachment = 1;

    friend class SchemaCatalog;
};

} // namespace jet::detail
