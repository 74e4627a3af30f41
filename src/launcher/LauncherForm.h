#pragma once
// What the two launcher windows share: a top-level window implementing core::LauncherWindow that
// loads at its first use, shows modeless, hands over to the spreadsheet, moves between the business
// years of the open client and unloads once.
//
// Unloading (Unload from Handler.Kill, the window's own "Beenden", or the close box) hides the
// window, runs the window's own unload work and then Handler.Kill with its errors ignored; when the
// unload came from Handler.Kill that call returns at once. Windows are made by create<T>() and
// deleted later from the event loop, never inside their own handlers, since the core lets go of them
// while one of their handlers still runs.

#include "core/LauncherWindow.h"
#include "launcher/YearNavigation.h"

#include <QWidget>
#include <memory>

namespace launcher {

class LauncherForm : public QWidget, public core::LauncherWindow, public std::enable_shared_from_this<LauncherForm> {
    Q_OBJECT

public:
    template <typename T> static std::shared_ptr<T> create()
    {
        return std::shared_ptr<T>(new T, [](T* window) {
            window->hide();
            window->deleteLater();
        });
    }

    // True hands straight over (MainFormHide); False shows the window modeless.
    void ShowIt(bool excelGo) override;
    void Show() override;
    void Hide() override;
    void Unload() override;
    // The bare file name of that business year ("" when there is none); with openIt the window
    // opens it from the open database's folder without entering the recent files.
    QString DatabaseOpenPrevious(bool openIt) override;
    QString DatabaseOpenNext(bool openIt) override;
    QString DatabaseOpenFirst(bool openIt) override;
    QString DatabaseOpenLast(bool openIt) override;

    bool isLoaded() const { return m_loaded; }
    bool isUnloaded() const { return m_unloaded; }

protected:
    LauncherForm();

    // Loads the window at its first use (not after it was unloaded).
    void ensureLoaded();
    virtual void Load() = 0;
    // The window's own work when it unloads (only when it was loaded).
    virtual void UnloadWindow() = 0;

    // A database operation runs: the window disabled with the hourglass; and back: enabled, the
    // default pointer, pending events run.
    void busyBegin();
    void busyEnd();
    // Hands over to the spreadsheet when forced or unless "Excel manuell starten" is set.
    void ExcelHandOver(bool force);
    // The start of opening a Finance database: the window disabled with the hourglass, the core's
    // FinanceDatabaseOpen (the interface's file dialog for ""), Wait, then the module databases the
    // suite's settings name (ModuleDatabasesOpen). False when the window was unloaded meanwhile (the
    // pointer is then restored and nothing else may follow).
    bool DatabaseOpenBegin(const QString& databaseName, bool noRecentFiles);
    // The first, previous, next and last year around the open one, recomputed from the engine.
    void LoadYearNeighbours();

    void closeEvent(QCloseEvent* event) override;
    // On the window's own background: the next start uses the other launcher window.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString YearOpen(const QString& fileName, bool openIt);

    YearNeighbours m_years;
    bool m_loaded = false;
    bool m_unloaded = false;
};

} // namespace launcher
