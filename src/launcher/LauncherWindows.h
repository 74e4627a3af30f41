#pragma once
// The launcher windows as the core makes them: Handler.Init asks core::createLauncherWindow for the
// window in use; the add-in's wiring installs this factory.

#include <memory>

namespace core {
class LauncherWindow;
}

namespace launcher {

// frmTLX5h1 for useNew, else frmTLX5h.
std::shared_ptr<core::LauncherWindow> CreateLauncherWindow(bool useNew);
// Installs CreateLauncherWindow as the core's factory (again, after a test replaced it).
void InstallLauncherWindows();

} // namespace launcher
