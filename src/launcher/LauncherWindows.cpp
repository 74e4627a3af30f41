/*
 * Picks the launcher window class from useNew and installs that choice as the core's window
 * factory.
 */
#include "launcher/LauncherWindows.h"

#include "core/LauncherWindow.h"
#include "launcher/frmTLX5h.h"
#include "launcher/frmTLX5h1.h"

namespace launcher {

std::shared_ptr<core::LauncherWindow> CreateLauncherWindow(bool useNew)
{
    if (useNew)
        return frmTLX5h1::create();
    return frmTLX5h::create();
}

void InstallLauncherWindows()
{
    core::setLauncherWindowFactory(&CreateLauncherWindow);
}

} // namespace launcher
