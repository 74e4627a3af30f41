#pragma once
// DBEngine: opens and creates database files (SQLite files that this layer reads with the Access
// dialect). Each engine object is independent; nothing is global.

#include "value/Variant.h"

#include <QString>
#include <functional>
#include <memory>

namespace jet {

class Database;

class DBEngine {
public:
    DBEngine();
    ~DBEngine();
    DBEngine(const DBEngine&) = delete;
    DBEngine& operator=(const DBEngine&) = delete;

    // Opens an existing database file. `name` is kept as given and is the database's Name.
    // `options` True asks for exclusive use (accepted; SQLite locks per transaction anyway).
    // `readOnly` True opens the file read-only: nothing is ever written to it (no journal, no helper
    // table); saved queries created on it live on the connection only. Missing and Empty mean False.
    // A file that WriteProtection keeps from being written opens so whatever is asked, for the
    // superuser too; a change of it raises 3027 naming the file and the cause.
    // `connect` (a connect string such as ";PWD=...") is accepted and not used.
    // Errors: 3024 the file does not exist, 3045 it is locked by another connection, 3343 it is no
    // database, 3049 it is damaged, 3051 it cannot be opened (permissions).
    std::shared_ptr<Database> OpenDatabase(const QString& name,
        const value::Variant& options = value::Variant::missing(),
        const value::Variant& readOnly = value::Variant::missing(),
        const value::Variant& connect = value::Variant::missing());

    // Creates a new, empty database file and opens it for writing. Error 58 when the file exists,
    // 3051 when it cannot be created.
    std::shared_ptr<Database> CreateDatabase(const QString& name);

    // How long a statement waits for another connection's lock before it fails (default 2000 ms).
    void setBusyTimeoutMs(int ms);
    // The clock of the SQL functions Date() and Now(); platform::clock() when not set.
    void setClock(std::function<value::Date()> now);

private:
    struct Settings;
    std::shared_ptr<Settings> m_settings;
};

} // namespace jet
