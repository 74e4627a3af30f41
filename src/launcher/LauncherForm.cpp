/*
 * Base of both launcher windows: the first use loads the subclass through ensureLoaded, and the
 * single Unload runs the subclass's UnloadWindow and then the handler's Kill. m_loaded and
 * m_unloaded order every step: a window unloaded once never loads again, and a second Unload
 * returns at once. Database opening, the spreadsheet hand-over and the shut-down go only through
 * launcherCore(). LoadYearNeighbours fills m_years, from which the four DatabaseOpen methods take
 * their file names.
 */
#include "launcher/LauncherForm.h"

#include "core/Globals.h"
#include "foundation/Wait.h"
#include "launcher/LauncherCore.h"
#include "launcher/LauncherGlobals.h"
#include "launcher/ModuleDatabases.h"
#include "platform/EventPump.h"
#include "suite/engine/BusinessYearList.h"
#include "suite/engine/FinanceEngine.h"
#include "ui/MousePointer.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>

namespace launcher {

LauncherForm::LauncherForm()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
}

void LauncherForm::ensureLoaded()
{
    // A window unloaded before its first use stays unloaded, and Load never runs for it.
    if (m_loaded || m_unloaded)
        return;
    // The flag is set before Load, so a call from inside Load that reaches ensureLoaded again does
    // not load a second time.
    m_loaded = true;
    Load();
}

void LauncherForm::ShowIt(bool excelGo)
{
    ensureLoaded();
    if (excelGo)
        launcherCore().MainFormHide();
    else
        Show();
}

void LauncherForm::Show()
{
    ensureLoaded();
    show();
    raise();
}

void LauncherForm::Hide()
{
    hide();
}

void LauncherForm::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A strong reference is held for the rest of Unload, since HandlerKill can make the core let
    // go of its reference while this call still runs.
    const auto self = weak_from_this().lock();
    hide();
    if (m_loaded)
        UnloadWindow();
    try {
        launcherCore().HandlerKill();
    } catch (...) {
        // Errors of the shut-down are ignored here.
    }
}

void LauncherForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    Unload();
}

void LauncherForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double-clicks that land on a child control do not switch the launcher window.
    if (childAt(event->position().toPoint()))
        return;
    // Both keys flip together: from a window whose isOld() is true, UseOld becomes False and
    // UseNew True, and the reverse from the other window.
    ConfigWrite(QStringLiteral("UseOld"), !isOld());
    ConfigWrite(QStringLiteral("UseNew"), isOld());
}

void LauncherForm::ExcelHandOver(bool force)
{
    if (force || !core::gbExcelManual) {
        hide();
        launcherCore().MainFormHide();
    }
}

void LauncherForm::busyBegin()
{
    ensureLoaded();
    setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void LauncherForm::busyEnd()
{
    setEnabled(true);
    ui::MousePointerDefault();
    platform::eventPump().processEvents();
}

bool LauncherForm::DatabaseOpenBegin(const QString& databaseName, bool noRecentFiles)
{
    busyBegin();
    // An empty name passes Missing with noRecentFiles false, so the suite interface asks the user
    // for the file.
    if (!databaseName.isEmpty())
        launcherCore().FinanceDatabaseOpen(databaseName, noRecentFiles);
    else
        launcherCore().FinanceDatabaseOpen(value::Variant::missing(), false);
    foundation::Wait();
    // The window can be unloaded during the open or the Wait, and then only the pointer is
    // restored; the window stays disabled because it is going away.
    if (m_unloaded) {
        ui::MousePointerDefault();
        return false;
    }
    ModuleDatabasesOpen();
    return true;
}

void LauncherForm::LoadYearNeighbours()
{
    m_years.previous.clear();
    m_years.next.clear();
    // Without an open Finance database, previous and next stay empty, so DatabaseOpenPrevious and
    // DatabaseOpenNext return "".
    if (!financeDatabaseOpen())
        return;
    const auto list = core::goFinanceEngine->BusinessYears();
    // A null year list gives empty neighbours rather than the old ones.
    m_years = list ? launcher::LoadYearNeighbours(ReadYearRows(*list), core::goFinanceEngine->YearEnd())
                   : YearNeighbours {};
}

QString LauncherForm::YearOpen(const QString& fileName, bool openIt)
{
    ensureLoaded();
    // The name comes back even when nothing opens (openIt false or no open database), so a caller
    // can ask for the name alone.
    if (!fileName.isEmpty() && openIt && financeDatabaseOpen()) {
        // The year's file is resolved against the folder of the open connection's name.
        QString path = YearPath(financeConnectionName(), fileName);
        DataBaseOpen(path, true);
    }
    return fileName;
}

QString LauncherForm::DatabaseOpenPrevious(bool openIt)
{
    return YearOpen(m_years.previous, openIt);
}

QString LauncherForm::DatabaseOpenNext(bool openIt)
{
    return YearOpen(m_years.next, openIt);
}

QString LauncherForm::DatabaseOpenFirst(bool openIt)
{
    return YearOpen(m_years.first, openIt);
}

QString LauncherForm::DatabaseOpenLast(bool openIt)
{
    return YearOpen(m_years.last, openIt);
}

} // namespace launcher
