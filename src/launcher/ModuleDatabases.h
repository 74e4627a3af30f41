#pragma once
// The module databases the launcher opens with a Finance year: the Reporting module's (time and fees,
// billing, rent table) and the Remitex module's (payment import), as the suite's settings name them.

#include <QString>
#include <QStringList>
#include <memory>

namespace suite {
class DatabaseModule;
}

namespace launcher {

// "Reporting", "Remitex".
QStringList ModuleDatabaseNames();
// The module object of that name in the core's slots (the name compared without regard to case);
// null for another name or while the add-in is not started.
std::shared_ptr<suite::DatabaseModule> ModuleDatabaseObject(const QString& module);
// While a Finance year is open: opens the database the suite's settings name for each module whose
// database is not open yet. A file that does not open is told by the module; the rest goes on.
void ModuleDatabasesOpen();

} // namespace launcher
