#pragma once
// frmTLX5h1: the launcher window ("TLX5 - Tarvelo Suite 5 - Hauptprogramm"), in use while the Config
// key UseOld is not set. It lists the recently used Finance databases (its own list, RecentList),
// opens, closes and creates the Finance database through launcherCore(), shows the open database,
// business year and client, moves between the client's business years, opens the extras and
// details dialogs, and hands over to the spreadsheet.
//
// Modeless; made by create() and owned by the core's slot gfrmMain. It loads at the first member
// call (starting the update checker quietly and reading the recent list) and unloads once, through
// Unload (Handler.Kill), "Beenden" or the close box: the list is written, then Handler.Kill runs with
// its errors ignored. The object is deleted later from the event loop, never inside its own handlers.

#include "launcher/LauncherForm.h"
#include "launcher/RecentList.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace foundation {
class Opt;
}
namespace ui {
class PopupMenu;
}

namespace launcher {

class frmTLX5h1 : public LauncherForm {
    Q_OBJECT

public:
    static std::shared_ptr<frmTLX5h1> create() { return LauncherForm::create<frmTLX5h1>(); }
    ~frmTLX5h1() override;

    // core::LauncherWindow
    bool isOld() const override { return false; }
    void FilesRefresh() override;
    void DatabaseOpenYear() override;
    void DataBaseOpen(QString& databaseName, bool noRecentFiles) override;
    void DataBaseClose() override;

    // The recent list (Part of the window's public members).
    void DeleteAll();
    void FileAdd(const QString& DataBasePath);
    void FileRemove(const QString& DataBasePath);
    // Switches between the display states "no database" and "database open".
    void FileOpen(bool IsOpen);
    void BusinessYears();
    void Extras();
    void Details();

    const RecentList& recentList() const { return m_recent; }

protected:
    void Load() override;
    void UnloadWindow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class LauncherForm;
    frmTLX5h1();
    void ArrangeLayout();
    void CreateRecentButtons();
    void BuildRecentPopup();
    void RecentButtonsRefresh();
    void ShowCurrentDatabase();
    void DataBaseCreate();
    void RecentClicked(int index);
    void RecentPopup(int index);
    void RecentPopupClick(const QString& key);
    void RecentDragStart(int index);
    // The events of recent button `index` the window handles itself (right button, focus, drops).
    bool RecentButtonEvent(int index, QEvent* event);
    int recentIndexOf(QObject* object) const;

    RecentList m_recent;
    bool mbIsOpen = false;
    int miRecentSelected = 0;
    std::shared_ptr<ui::PopupMenu> moPopUp;
    std::unique_ptr<foundation::Opt> moRecentStore;

    QGroupBox* fraActual = nullptr;
    QGroupBox* fraFinance = nullptr;
    QGroupBox* fraAction = nullptr;
    QLabel* imgTLX5 = nullptr;
    QLabel* imgTLX52 = nullptr;
    QLabel* lblActual = nullptr;
    QPushButton* btnBusinessYears = nullptr;
    QPushButton* btnDetails = nullptr;
    std::array<QPushButton*, RecentList::MaxCount + 1> btnRecent {};
    QPushButton* btnOpen = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnExtras = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnQuit = nullptr;
};

} // namespace launcher
