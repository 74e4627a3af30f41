#pragma once
// What the desktop knows the program by: its start entry (desktop/tarvelo-tlx5.desktop), whose
// StartupWMClass is the application name (the class of the windows' WM_CLASS, the app id on
// Wayland), and the entry's icon as the icon of every window.

namespace host {

// The start entry's base name, also the icon's name.
inline constexpr char DesktopEntryName[] = "tarvelo-tlx5";

// Sets the application and desktop file name and the window icon; before the first window.
// Needs the QApplication.
void presentAsDesktopProgram();

}  // namespace host
