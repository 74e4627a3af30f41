#pragma once
// The suite's outside programs, started by the launcher windows: the update checker, the suite's
// start program and the remote-support page. Each program and the page's address is a setting of
// the section "Interface\Options" (written with its default at first use):
//   "UpdateChecker"    default "TLX5Check"
//   "StartProgram"     default "tlx5h"
//   "RemoteSupportUrl" default "https://www.tarvelo.ch/fernwartung"
// A program named without folder is taken from the add-in library's folder when it lies there, else
// from the PATH. Programs start through platform::programStarter() with an argument list.
//
// A program that cannot be found or started is told in a message box (title "Tarvel Suite 5"),
// except for the checker's quiet start when the launcher loads; nothing here raises an error.

#include <QString>

namespace launcher {

// Opens the remote-support download page in the desktop's browser.
void RemoteSupportOpen();
// Starts the suite's start program without arguments; when it is not installed, opens the help page
// that comes with this program (HelpPageFile) in the desktop's browser, and says what is missing when
// neither works.
void StartProgramRun();
// share/tarvelo/help/index.html beside the templates (xl::templateFolder()).
QString HelpPageFile();
// Starts the update checker with the parameter as its one argument ("check" when the launcher
// loads; none when it is ""). The parameter is returned unchanged.
void CheckerStart(QString& parameter);
// The launcher's start of the checker with "check": a checker that cannot be started is skipped
// without a message, so that a missing checker never stops the start-up.
void CheckerStartQuiet();

// The add-in library's own file (for the file-date message of the version lists).
QString AddinLibraryFile();
// The text of that message: "File=" path CRLF "Date=" and the file's last change ("" when missing).
QString LibraryDateText(const QString& path);
// Shows it in an information box titled "FileDateLastModified".
void LibraryDateShow();

} // namespace launcher
