#pragma once
// What the suite's module objects share: their database (through the database layer) and the end of
// their life. A module's commands run only while its database is open.

#include "value/Variant.h"

#include <QString>
#include <memory>

namespace jet {
class DBEngine;
class Database;
} // namespace jet

namespace suite {

class ModuleObject : public value::Object {
public:
    ModuleObject();
    ~ModuleObject() override;

    // The module's database; null while closed.
    virtual std::shared_ptr<jet::Database> Database() const { return m_database; }
    // The full path of the open database; "" while closed.
    virtual QString DatabaseName() const;
    virtual bool DatabaseIsOpen() const { return m_database != nullptr; }
    // The suite's version.
    virtual QString Version() const;
    // Closes the database and lets go of the objects the module was joined to.
    virtual void Terminate();

    // Opens the module's database file, closing the open one first; the database layer's errors.
    void databaseOpen(const QString& path);
    void databaseClose();

private:
    std::unique_ptr<jet::DBEngine> m_dbEngine;
    std::shared_ptr<jet::Database> m_database;
};

} // namespace suite
