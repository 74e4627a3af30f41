/*
 * Forwards each launcher call to the core's StartUp functions or to goHandler, and keeps a
 * replaceable pointer to the core in use that falls back to one static AddinCore.
 */
#include "launcher/LauncherCore.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/StartUp.h"

namespace launcher {

namespace {

LauncherCore* g_core = nullptr;

} // namespace

void AddinCore::FinanceDatabaseOpen(const value::Variant& path, bool noRecentFiles)
{
    core::FinanceDatabaseOpen(path, noRecentFiles);
}

void AddinCore::FinanceDatabaseNew()
{
    core::FinanceDatabaseNew();
}

void AddinCore::FinanceDatabaseClose()
{
    core::FinanceDatabaseClose();
}

void AddinCore::MainFormHide()
{
    core::MainFormHide();
}

void AddinCore::HandlerKill()
{
    // Without a handler there is nothing to kill, so the call does nothing.
    if (core::goHandler)
        core::goHandler->Kill();
}

LauncherCore& launcherCore()
{
    static AddinCore addinCore;
    // A null g_core means the add-in core, which is why setLauncherCore(nullptr) restores it.
    return g_core ? *g_core : addinCore;
}

void setLauncherCore(LauncherCore* core)
{
    g_core = core;
}

} // namespace launcher
