/*
 * Once a Finance database is open, opens the Reporting and Remitex databases whose files the suite
 * interface names. Modules that are missing, already open or have no file are skipped, and each
 * opening is traced.
 */
#include "launcher/ModuleDatabases.h"

#include "core/Globals.h"
#include "core/HandlerTrace.h"
#include "launcher/LauncherGlobals.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"

namespace launcher {

QStringList ModuleDatabaseNames()
{
    return {QStringLiteral("Reporting"), QStringLiteral("Remitex")};
}

std::shared_ptr<suite::DatabaseModule> ModuleDatabaseObject(const QString& module)
{
    // The comparison ignores case, so "reporting" matches too; any other name gives null.
    if (module.compare(QLatin1String("Reporting"), Qt::CaseInsensitive) == 0)
        return core::goReportingModule;
    if (module.compare(QLatin1String("Remitex"), Qt::CaseInsensitive) == 0)
        return core::goRemitexModule;
    return nullptr;
}

void ModuleDatabasesOpen()
{
    const auto suiteInterface = core::goSuiteInterface;
    // Nothing is opened without a suite interface or an open Finance database.
    if (!suiteInterface || !financeDatabaseOpen())
        return;
    for (const QString& name : ModuleDatabaseNames()) {
        const auto module = ModuleDatabaseObject(name);
        // Databases that are already open are left as they are, so calling this again does not
        // reopen them.
        if (!module || module->DatabaseIsOpen())
            continue;
        const QString file = suiteInterface->ModuleDatabase(name);
        // An empty name from the suite interface means that module has no database to open.
        if (file.isEmpty())
            continue;
        core::HandlerTrace(
            QStringLiteral("Launcher"), QStringLiteral("ModuleDatabasesOpen"), name + QLatin1Char('=') + file);
        module->DatabaseOpen(file);
    }
}

} // namespace launcher
