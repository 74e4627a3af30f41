#pragma once
// The spreadsheet application's window for an xl::Application: a grid of the active sheet, a tab
// per sheet of the active workbook, the "Datei" and "Fenster" menus and the status bar.
//
// The model has no change signal, so the window polls it: every PollInterval milliseconds (a Qt
// timer, which also fires while the add-in pumps events) synchronize() compares the application's
// state, workbooks, sheets and the active sheet's revision with what it saw last and follows the
// changes. The window follows the state the way the spreadsheet's own window does: hidden while
// Visible is False, frozen while ScreenUpdating is False (the status bar still follows), a wait
// cursor while Cursor is xlWait, no input while Interactive is False (Esc still reaches the key
// state), and minimised, normal or maximised with WindowState; a user's minimise goes back into it.
//
// While a command runs (Interactive False) the status bar shows, beside the text the add-in set, which
// sheet is being written and how many rows it has, and that Esc stops it; it follows whenever the
// add-in lets events through. A sheet the command has not changed (yet) is not named: the active
// sheet an earlier command wrote stays as it was while a dialog of this one is open. A message of
// the host's own in the status bar (a print's "Seite n von N") stands alone: the rows of the sheet
// written before it are not shown beside it.
//
// Closing the window, or a workbook, first asks for each changed workbook whether to save it (Yes
// saves, No drops, Cancel keeps everything open); then it closes the workbooks; the window does not
// end the program: the host listens to closeRequested(). "Drucken..." prints the active sheet,
// "Seitenansicht" shows its pages and "Seite einrichten..." edits its page setup (PageSetupDialog);
// the sheets the add-in prints go through the print dialog (or the preview it asks for).

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;

namespace ui {
class PopupMenu;
}
namespace xl {
class Application;
class Workbook;
class Worksheet;
}  // namespace xl

namespace host {

class SheetGrid;
class SheetTabBar;

class SpreadsheetWindow : public QMainWindow {
    Q_OBJECT

public:
    // Reads a workbook file into the application; raises value::Error when it cannot.
    using WorkbookOpener = std::function<std::shared_ptr<xl::Workbook>(xl::Application&, const QString& fileName)>;

    static constexpr int PollInterval = 100;

    explicit SpreadsheetWindow(std::shared_ptr<xl::Application> application, QWidget* parent = nullptr);
    ~SpreadsheetWindow() override;

    SheetGrid& grid() const { return *m_grid; }
    SheetTabBar& tabs() const { return *m_tabs; }
    // The menu of a right-click on a cell that no subscriber cancelled.
    void setContextMenu(std::shared_ptr<ui::PopupMenu> menu);
    // How "Öffnen..." reads a file; without one it reports that opening is not available.
    void setWorkbookOpener(WorkbookOpener opener) { m_opener = std::move(opener); }
    // Asks for the file a workbook is saved as ("" cancels); a file dialog unless set (tests). A name
    // that does not end in ".xlsx" gets it: in the dialog before it asks whether to replace a file,
    // from a chooser (which stands for the dialog and its question) when it answers.
    using SaveFileChooser = std::function<QString(const QString& proposed)>;
    void setSaveFileChooser(SaveFileChooser chooser) { m_saveFileChooser = std::move(chooser); }
    // The folder "Öffnen" starts in, and "Speichern unter" for a workbook that is no file yet, as the
    // print dialog does (dialogStartFolder); the home folder while it is "".
    void setBooksFolder(const QString& folder) { m_booksFolder = folder; }

    // Follows the application now (the timer does it every PollInterval ms).
    void synchronize();

    // The commands of the "Datei" menu after their file dialogs; failures are reported in a message box.
    // False when the workbook was not saved (failure reported).
    bool saveActiveWorkbookAs(const QString& fileName);
    // Saves to its file, or asks for one first; false when not saved.
    bool saveWorkbook(const std::shared_ptr<xl::Workbook>& workbook);
    // Asks for every changed workbook whether to save it; false when the user cancelled or a save failed.
    bool askToSaveChanges(const std::vector<std::shared_ptr<xl::Workbook>>& workbooks);
    void printActiveSheet();
    // "Seite einrichten..." and "Seitenansicht" of the active sheet.
    void pageSetupActiveSheet();
    void previewActiveSheet();
    void openWorkbook(const QString& fileName);
    void closeActiveWorkbook();
    // Closes every workbook (each raises WorkbookBeforeClose); false when one stayed open.
    bool closeAllWorkbooks();

    // For placing forms beside the window: its identity (registered with the application as its
    // hwnd, together with its place in points) and its rectangle on the screen in pixels.
    qint64 windowIdentity() const;
    QRect screenRect() const { return frameGeometry(); }

    // Saves a picture of the window as it is now.
    bool saveScreenshot(const QString& fileName);

Q_SIGNALS:
    // The user closed the window and every workbook closed; the host decides whether the program ends.
    void closeRequested();
    // The user asked to print the active sheet ("Drucken...", Ctrl+P): a print of its own, which
    // asks for the printer.
    void printStarting();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A print of the active sheet, or its preview; a failure is reported, a cancel is not.
    void printOrPreviewActiveSheet(bool preview);
    struct SeenState {
        std::optional<bool> visible;
        std::optional<bool> screenUpdating;
        std::optional<int> cursor;
        std::optional<bool> interactive;
        std::optional<int> windowState;
    };

    void buildMenus();
    void fillWindowMenu();
    void followState();
    void followWorkbooks();
    void followStatusBar();
    void applyWindowState(int state);
    void registerHostWindow();
    bool blocksInput(QObject* watched, QEvent* event) const;
    void chooseFileToOpen();
    void chooseFileToSaveAs();
    void saveActiveWorkbook();
    QString askSaveFileName(const xl::Workbook& workbook);
    // Notes the active sheet and its revision as a command begins (Interactive turned False).
    void noteCommandStart();
    QString progressText() const;

    std::shared_ptr<xl::Application> m_application;
    SheetGrid* m_grid;
    SheetTabBar* m_tabs;
    QWidget* m_sheetArea;
    QLabel* m_status;
    QLabel* m_progress;
    QMenu* m_windowMenu = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_pageSetupAction = nullptr;
    QAction* m_previewAction = nullptr;
    QAction* m_closeAction = nullptr;
    QTimer m_poll;
    SeenState m_seen;
    // The active sheet as the running command found it: its rows are no progress of that command.
    struct CommandStart {
        std::weak_ptr<xl::Worksheet> sheet;
        std::uint64_t revision = 0;
    } m_commandStart;
    bool m_applyingWindowState = false;
    bool m_inputBlocked = false;
    std::weak_ptr<xl::Workbook> m_shownWorkbook;
    WorkbookOpener m_opener;
    SaveFileChooser m_saveFileChooser;
    QString m_booksFolder;
};

}  // namespace host
