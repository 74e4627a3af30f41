#pragma once
// A module object with a database of its own that the user opens, creates and maintains (the
// Reporting and Remitex modules): the maintenance members the launcher windows call.
//
// Opening or creating without a path asks the user for the file through the current SuiteUi
// (kinds "<module>DatabaseOpen" and "<module>DatabaseNew"); cancelling changes nothing. Failures are
// told in message boxes titled with the module's name; none of these members raises.

#include "suite/modules/InterfaceModule.h"

#include <QString>

namespace suite {

class DatabaseUsers;

class DatabaseModule : public InterfaceModule {
public:
    // moduleName: "Reporting", "Remitex"; fileFilter as Qt's file dialogs take it.
    DatabaseModule(QString moduleName, QString fileFilter);

    // Opens the file (the open database is closed first). A file that is no database of the module, or
    // one of a newer schema version (ModuleSchema::checkFile), is refused with a message naming it and
    // what is wrong; it stays unchanged and the open database stays open. A file brought up from an
    // older schema version is told in the suite's trace.
    virtual void DatabaseOpen(const value::Variant& path = value::Variant::missing());
    virtual void DatabaseClose();
    // Creates the module's database file with its schema (the module's extension added when the name
    // lacks it) and opens it; an existing file is not replaced.
    virtual void DatabaseNew(const value::Variant& path = value::Variant::missing());
    // Checks the open database's file and tells the outcome; nothing while none is open.
    virtual void DatabaseVerify();
    // Rebuilds the open database's file (closed meanwhile and opened again); False when it failed or
    // none is open.
    virtual bool DatabaseCompact(const value::Variant& options = value::Variant::missing());
    virtual std::shared_ptr<DatabaseUsers> Users() const;

    const QString& moduleName() const { return m_moduleName; }

private:
    QString m_moduleName;
    QString m_fileFilter;
};

} // namespace suite
