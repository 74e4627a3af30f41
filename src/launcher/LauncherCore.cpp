#include "launcher/LauncherCore.h"

#include "value/Error.h"

namespace launcher {

namespace {

LauncherCore* g_core = nullptr;

} // namespace

LauncherCore& launcherCore()
{
    if (!g_core)
        throw value::Error(value::err::ObjectVariableNotSet);
    return *g_core;
}

void setLauncherCore(LauncherCore* core)
{
    g_core = core;
}

} // namespace launcher
