#include "launcher/LauncherGlobals.h"

#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "foundation/Config.h"
#include "jet/Database.h"
#include "launcher/LauncherCore.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/FinanceEngine.h"

namespace launcher {

bool financeDatabaseOpen()
{
    return core::goFinanceEngine && core::goFinanceEngine->Database();
}

QString financeDatabaseName()
{
    return core::goFinanceEngine ? core::goFinanceEngine->DatabaseName() : QString();
}

QString financeConnectionName()
{
    return financeDatabaseOpen() ? core::goFinanceEngine->Database()->Name() : QString();
}

void CoreDatabaseOpen(const QString& databaseName, bool noRecentFiles)
{
    if (!databaseName.isEmpty())
        launcherCore().FinanceDatabaseOpen(databaseName, noRecentFiles);
    else
        launcherCore().FinanceDatabaseOpen(value::Variant::missing(), false);
}

void LoadOpenYearNeighbours(YearNeighbours& years)
{
    years.previous.clear();
    years.next.clear();
    if (!financeDatabaseOpen())
        return;
    const auto list = core::goFinanceEngine->BusinessYears();
    years = list ? LoadYearNeighbours(ReadYearRows(*list), core::goFinanceEngine->YearEnd()) : YearNeighbours {};
}

QString YearOpenIn(core::LauncherWindow& window, const QString& fileName, bool openIt)
{
    if (!fileName.isEmpty() && openIt && financeDatabaseOpen()) {
        QString path = YearPath(financeConnectionName(), fileName);
        window.DataBaseOpen(path, true);
    }
    return fileName;
}

value::Variant ConfigRead(const QString& key, const value::Variant& typeHint)
{
    if (core::goConfig)
        return core::goConfig->Item(key, typeHint);
    foundation::Config config;
    return config.Item(key, typeHint);
}

void ConfigWrite(const QString& key, const value::Variant& value)
{
    if (core::goConfig) {
        core::goConfig->setItem(key, value);
    } else {
        foundation::Config config;
        config.setItem(key, value);
    }
}

} // namespace launcher
