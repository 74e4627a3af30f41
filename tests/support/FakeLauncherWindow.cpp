/*
 * Records each launcher call in the fake's own list and, when a log is shared, in that log with a
 * "Launcher." prefix, then does the launcher's part on the core side. DataBaseOpen opens the
 * Finance database through the core, waits and runs FilesRefresh, which hides this window and the
 * main form once a database is open and gbExcelManual is false. The four neighbour opens go
 * through neighbour, which reuses DataBaseOpen with recent files left out. m_shown follows Show,
 * Hide, ShowIt and Unload, so tests can ask whether the window is up.
 */
#include "support/FakeLauncherWindow.h"

#include "core/Globals.h"
#include "core/Handler.h"
#include "core/StartUp.h"
#include "foundation/Wait.h"

namespace addintest {

void FakeLauncherWindow::record(const QString& call)
{
    // The own list has no prefix, so calls() reads "Show" where the shared log reads
    // "Launcher.Show", which keeps launcher entries apart from the log's other entries.
    m_calls << call;
    if (m_log)
        m_log->append(QStringLiteral("Launcher.") + call);
}

void FakeLauncherWindow::FilesRefresh()
{
    record(QStringLiteral("FilesRefresh"));
    if (core::FinanceDatabaseIsOpen() && !core::gbExcelManual) {
        Hide();
        core::MainFormHide();
    }
}

void FakeLauncherWindow::ShowIt(bool excelGo)
{
    // Flags are written as "True"/"False", so a test compares texts such as "ShowIt(False)".
    record(QStringLiteral("ShowIt(%1)").arg(excelGo ? QStringLiteral("True") : QStringLiteral("False")));
    if (excelGo)
        core::MainFormHide();
    else
        m_shown = true;
}

void FakeLauncherWindow::Show()
{
    record(QStringLiteral("Show"));
    m_shown = true;
}

void FakeLauncherWindow::Hide()
{
    record(QStringLiteral("Hide"));
    m_shown = false;
}

void FakeLauncherWindow::Unload()
{
    record(QStringLiteral("Unload"));
    m_shown = false;
    // An error raised by Kill is caught and dropped, so it does not leave Unload.
    try {
        if (core::goHandler)
            core::goHandler->Kill();
    } catch (...) {
    }
}

void FakeLauncherWindow::ControlsRefresh(bool opening)
{
    record(QStringLiteral("ControlsRefresh(%1)").arg(opening ? QStringLiteral("True") : QStringLiteral("False")));
}

QString FakeLauncherWindow::neighbour(const QString& which, const QString& path, bool openIt)
{
    record(QStringLiteral("DatabaseOpen") + which);
    if (openIt && !path.isEmpty()) {
        // DataBaseOpen takes the name by non-const reference, so a copy is passed and the
        // configured path is returned as it was.
        QString name = path;
        DataBaseOpen(name, true);
    }
    return path;
}

void FakeLauncherWindow::DataBaseOpen(QString& databaseName, bool noRecentFiles)
{
    record(QStringLiteral("DataBaseOpen(") + databaseName + QLatin1Char(')'));
    // An empty name goes to the core as a missing argument, not as an empty text.
    core::FinanceDatabaseOpen(
        databaseName.isEmpty() ? value::Variant::missing() : value::Variant(databaseName), noRecentFiles);
    foundation::Wait(5);
    FilesRefresh();
}

void FakeLauncherWindow::DataBaseClose()
{
    record(QStringLiteral("DataBaseClose"));
    core::FinanceDatabaseClose();
}

} // namespace addintest
