#pragma once
// frmTLX5h: the older, tabbed launcher window ("Tarvelo Suite"), in use while the Config key UseOld
// is set. Frame "Aktuell" shows the open client and year and the databases of the modules (their
// buttons run the module database actions); tab 1 the suite's recent files, tab 2 the client's
// business years (20 to a page), tab 3 versions, updates, remote support, the fee calculator and
// the options.
//
// Made by create() and owned by the core's slot gfrmMainOld; Init after the suite started, Tini at
// shut-down. It loads at its first use (starting the update checker quietly) and unloads once
// (Unload, "Beenden" or the close box): Tini, then Handler.Kill with its errors ignored. The object
// is deleted later from the event loop, never inside its own handlers.

#include "launcher/LauncherForm.h"
#include "launcher/ModuleActions.h"

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace suite {
class DatabaseModule;
class RecentFiles;
} // namespace suite

namespace launcher {

class ModuleActionDialog;

class frmTLX5h : public LauncherForm {
    Q_OBJECT

public:
    static constexpr int RowCount = 40; // rows 1 to 20 recent files, 21 to 40 business years

    static std::shared_ptr<frmTLX5h> create() { return LauncherForm::create<frmTLX5h>(); }
    ~frmTLX5h() override;

    // core::LauncherWindow
    bool isOld() const override { return true; }
    void Init() override;
    void Tini() override;
    void FilesRefresh() override;
    void ControlsRefresh(bool IsOpen) override;
    // Selects tab 2, the business years.
    void DatabaseOpenYear() override;
    void DataBaseOpen(QString& databaseName, bool noRecentFiles) override;
    void DataBaseClose() override;

    int yearOffset() const { return miYearOffset; }

protected:
    void Load() override;
    void UnloadWindow() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class LauncherForm;
    frmTLX5h();
    void Layout();
    void tabMainClick();
    void CurrentRefresh();
    void DataBaseCreate();
    void VersionsRefresh();

    // Rows of both lists.
    void RowLayout(int i, int left, int top, bool isYearRow);
    void RowSet(int i, int mask, const QString& text, bool archived);
    void RecentRefresh();
    void RecentClear();
    void YearsRefresh();
    void YearsClear();
    void rowFixClick(int i);
    void rowHideClick(int i);
    void rowPathClick(int i);
    // A change of the suite's recent files from a row button, then the rows anew.
    void recentChange(const std::function<void(suite::RecentFiles&)>& change);
    void yearPage(int step);

    // Module database buttons.
    int runActionDialog(ModuleActionDialog& dialog);
    bool financeRequired(DatabaseModule module);
    void afterModuleAction();
    // Open, close, new, verify and compact of a module with a database of its own.
    void moduleAction(suite::DatabaseModule& module, int action);
    void btnFinanceClick();
    void btnReportingClick();
    void btnRemitexClick();
    void btnVavurazedizClick();
    void btnSalaryClick();
    void btnReportingEditClick();

    std::shared_ptr<suite::RecentFiles> moRecentFiles;
    int miYearOffset = 0;

    QGroupBox* fraMandant = nullptr;
    QLabel* lblMandant = nullptr;
    QLabel* lblYear = nullptr;
    QPushButton* btnFinance = nullptr;
    QPushButton* btnReporting = nullptr;
    QPushButton* btnRemitex = nullptr;
    QPushButton* btnVavurazediz = nullptr;
    QPushButton* btnSalary = nullptr;
    QTabBar* tabMain = nullptr;
    std::array<QWidget*, 4> fraMain {}; // 1 to 3
    std::array<QPushButton*, RowCount + 1> btnFix {};
    std::array<QPushButton*, RowCount + 1> btnHide {};
    std::array<QPushButton*, RowCount + 1> btnPath {};
    std::array<QPushButton*, RowCount + 1> btnUp {};
    std::array<QPushButton*, RowCount + 1> btnDown {};
    std::array<QPushButton*, RowCount + 1> btnDel {};
    QPushButton* btnOpen = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnReportingEdit = nullptr;
    QPushButton* btnLeft = nullptr;
    QPushButton* btnRight = nullptr;
    QPlainTextEdit* txtVersions = nullptr;
    QPushButton* btnUpdater = nullptr;
    QPushButton* btnRemote = nullptr;
    QPushButton* btnCalculator = nullptr;
    QPushButton* btnOptions = nullptr;
    QLabel* imgTLX5 = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace launcher
