#include "launcher/LauncherGlobals.h"

#include "core/Globals.h"
#include "foundation/Config.h"
#include "jet/Database.h"
#include "suite/engine/FinanceEngine.h"

namespace launcher {

// Both the engine and its Database must be set; a missing engine reads as closed.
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
    // Goes through financeDatabaseOpen, so a null Database is never dereferenced.
    return financeDatabaseOpen() ? core::goFinanceEngine->Database()->Name() : QString();
}

value::Variant ConfigRead(const QString& key, const value::Variant& typeHint)
{
    if (core::goConfig)
        return core::goConfig->Item(key, typeHint);
    // Without goConfig, a Config made for this one read or write is used and then dropped.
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
