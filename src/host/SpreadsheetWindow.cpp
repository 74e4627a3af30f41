/*
 * Makes the window follow the xl::Application model. synchronize() runs on each poll tick, after a
 * tab choice and after the menu commands. It first applies the application's state flags, then the
 * status bar, then, unless screen updating is off, the active workbook, its tabs and the grid.
 * Each flag is compared with the last value kept in m_seen, so the window acts only on changes,
 * and the empty optionals make the first call apply every flag. An application-wide event filter
 * swallows input aimed at this window while Interactive is False, and moves, resizes and user
 * state changes are reported back to the application.
 */
#include "host/SpreadsheetWindow.h"

#include "host/SheetGrid.h"
#include "host/SheetTabBar.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace host {

namespace {

const QString ProgramTitle = QStringLiteral("tlx5");

// The event types counted as user input; blocksInput swallows only these, so paint, timer and
// state events still reach a blocked window.
bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

}  // namespace

SpreadsheetWindow::SpreadsheetWindow(std::shared_ptr<xl::Application> application, QWidget* parent)
    : QMainWindow(parent)
    , m_application(std::move(application))
    , m_grid(new SheetGrid)
    , m_tabs(new SheetTabBar)
    , m_sheetArea(new QWidget)
    , m_status(new QLabel)
    , m_progress(new QLabel)
{
    auto* column = new QVBoxLayout(m_sheetArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_grid, 1);
    column->addWidget(m_tabs);
    setCentralWidget(m_sheetArea);
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_progress);
    // A temporary status bar message (such as a print's page count) decides whether the progress
    // label shows, so each change re-runs followStatusBar.
    connect(statusBar(), &QStatusBar::messageChanged, this, &SpreadsheetWindow::followStatusBar);
    buildMenus();
    resize(1024, 720);

    connect(m_tabs, &SheetTabBar::sheetActivated, this, &SpreadsheetWindow::synchronize);
    connect(&m_poll, &QTimer::timeout, this, &SpreadsheetWindow::synchronize);
    m_poll.start(PollInterval);
    // Installed on the whole application so that input for any child widget of the window passes
    // through eventFilter.
    qApp->installEventFilter(this);
    registerHostWindow();
    synchronize();
}

SpreadsheetWindow::~SpreadsheetWindow()
{
    // Removes the application-wide filter so that events no longer reach this object once it is
    // destroyed.
    qApp->removeEventFilter(this);
}

void SpreadsheetWindow::setContextMenu(std::shared_ptr<ui::PopupMenu> menu)
{
    m_grid->setContextMenu(std::move(menu));
}

void SpreadsheetWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("Ö&ffnen..."), QKeySequence::Open, this, &SpreadsheetWindow::chooseFileToOpen);
    m_saveAction = file->addAction(
        QStringLiteral("&Speichern"), QKeySequence::Save, this, &SpreadsheetWindow::saveActiveWorkbook);
    m_saveAsAction = file->addAction(QStringLiteral("Speichern &unter..."),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, &SpreadsheetWindow::chooseFileToSaveAs);
    file->addSeparator();
    m_pageSetupAction = file->addAction(
        QStringLiteral("Seite ein&richten..."), this, &SpreadsheetWindow::pageSetupActiveSheet);
    m_previewAction = file->addAction(QStringLiteral("Seiten&ansicht"), this, &SpreadsheetWindow::previewActiveSheet);
    m_printAction
        = file->addAction(QStringLiteral("&Drucken..."), QKeySequence::Print, this, &SpreadsheetWindow::printActiveSheet);
    file->addSeparator();
    m_closeAction = file->addAction(QStringLiteral("S&chliessen"), QKeySequence(Qt::CTRL | Qt::Key_W), this,
        &SpreadsheetWindow::closeActiveWorkbook);
    file->addAction(QStringLiteral("&Beenden"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
    // The shortcuts work while the menu is closed, also when the grid has the focus.
    for (QAction* action : file->actions())
        addAction(action);
    // The enabled state is set each time the menu opens, from whether a workbook is active;
    // between openings the actions keep that state, and their shortcuts with them.
    connect(file, &QMenu::aboutToShow, this, [this] {
        const bool open = m_application->ActiveWorkbook() != nullptr;
        m_saveAction->setEnabled(open);
        m_saveAsAction->setEnabled(open);
        m_printAction->setEnabled(open);
        m_pageSetupAction->setEnabled(open);
        m_previewAction->setEnabled(open);
        m_closeAction->setEnabled(open);
    });
    m_windowMenu = menuBar()->addMenu(QStringLiteral("&Fenster"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &SpreadsheetWindow::fillWindowMenu);
    // F10 opens the menu bar, as in the spreadsheet program.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(Qt::Key_F10);
    connect(menuKey, &QAction::triggered, this, [this] {
        if (const auto actions = menuBar()->actions(); !actions.isEmpty()) {
            menuBar()->setFocus(Qt::ShortcutFocusReason);
            menuBar()->setActiveAction(actions.front());
        }
    });
    addAction(menuKey);
}

void SpreadsheetWindow::fillWindowMenu()
{
    // Rebuilt on every opening, so the list follows workbooks opened or closed since. Each entry
    // holds its workbook weakly, so an entry triggered later neither keeps the workbook alive nor
    // activates a closed one.
    m_windowMenu->clear();
    const std::shared_ptr<xl::Workbook> active = m_application->ActiveWorkbook();
    for (const std::shared_ptr<xl::Workbook>& workbook : m_application->Workbooks().items()) {
        QAction* action = m_windowMenu->addAction(workbook->Name());
        action->setCheckable(true);
        action->setChecked(workbook == active);
        const std::weak_ptr<xl::Workbook> weak = workbook;
        connect(action, &QAction::triggered, this, [this, weak] {
            if (const auto chosen = weak.lock(); chosen && chosen->isOpen())
                chosen->Activate();
            synchronize();
        });
    }
}

void SpreadsheetWindow::synchronize()
{
    followState();
    followStatusBar();
    // followState has just recorded the flag. While ScreenUpdating is False the tabs, grid and
    // title are not followed, but the state and the status bar still are.
    if (m_seen.screenUpdating.value_or(true))
        followWorkbooks();
}

void SpreadsheetWindow::followState()
{
    xl::Application& app = *m_application;
    const bool screenUpdating = app.ScreenUpdating();
    if (m_seen.screenUpdating != screenUpdating) {
        m_seen.screenUpdating = screenUpdating;
        // Frozen: nothing of the sheets is painted until it turns True again.
        m_sheetArea->setUpdatesEnabled(screenUpdating);
        // update() repaints what was skipped while painting was off.
        if (screenUpdating)
            m_sheetArea->update();
    }
    const int cursor = app.Cursor();
    if (m_seen.cursor != cursor) {
        m_seen.cursor = cursor;
        // Any cursor value other than xlWait restores the inherited cursor.
        if (cursor == xl::xlWait)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    }
    const bool interactive = app.Interactive();
    if (m_seen.interactive != interactive) {
        m_seen.interactive = interactive;
        // Read by blocksInput and closeEvent: while Interactive is False, input is swallowed and
        // close requests are ignored.
        m_inputBlocked = !interactive;
        // The turn to False marks the start of a command; the sheet and revision noted here decide
        // whether progressText names the sheet.
        if (!interactive)
            noteCommandStart();
    }
    const int windowState = app.WindowState();
    if (m_seen.windowState != windowState) {
        m_seen.windowState = windowState;
        applyWindowState(windowState);
    }
    const bool visible = app.Visible();
    if (m_seen.visible != visible) {
        m_seen.visible = visible;
        setVisible(visible);
    }
}

void SpreadsheetWindow::followStatusBar()
{
    xl::Application& app = *m_application;
    statusBar()->setVisible(app.DisplayStatusBar());
    const value::Variant text = app.StatusBar();
    // False: the status bar shows its own text.
    const QString shown = text.kind() == value::Variant::Kind::Boolean ? QStringLiteral("Bereit") : value::CStr(text);
    if (m_status->text() != shown)
        m_status->setText(shown);
    // While the status bar shows a temporary message the progress label is emptied, so the message
    // stands alone.
    const QString progress = statusBar()->currentMessage().isEmpty() ? progressText() : QString();
    if (m_progress->text() != progress)
        m_progress->setText(progress);
}

void SpreadsheetWindow::noteCommandStart()
{
    const std::shared_ptr<xl::Worksheet> sheet = m_application->ActiveSheet();
    // A missing or dead sheet is noted with revision 0.
    m_commandStart = {sheet, sheet && sheet->isAlive() ? sheet->revision() : 0};
}

QString SpreadsheetWindow::progressText() const
{
    // Empty while Interactive is True: progress is shown only while a command runs.
    if (m_application->Interactive())
        return QString();
    const std::shared_ptr<xl::Worksheet> sheet = m_application->ActiveSheet();
    // A sheet the command has not written to (yet) is not its progress: it may be the one an earlier
    // command left active, while this one shows a dialog.
    const bool untouched = sheet == m_commandStart.sheet.lock() && sheet && sheet->revision() == m_commandStart.revision;
    if (!sheet || !sheet->isAlive() || untouched)
        return QStringLiteral("Befehl läuft ... (Esc bricht ab)");
    QString rows = QString::number(sheet->store().rowCount());
    // Inserts apostrophes as thousands separators from the right. For "1234567", at is 4 and then
    // 1, giving "1'234'567"; with three digits or fewer at starts at 0 or below, and nothing is
    // inserted.
    for (qsizetype at = rows.size() - 3; at > 0; at -= 3)
        rows.insert(at, u'\'');
    return QStringLiteral("%1: %2 Zeilen ... (Esc bricht ab)").arg(sheet->Name(), rows);
}

void SpreadsheetWindow::followWorkbooks()
{
    const std::shared_ptr<xl::Workbook> workbook = m_application->ActiveWorkbook();
    // A different active workbook, including none, goes to the tabs through setWorkbook; the same
    // workbook only refreshes them.
    if (m_shownWorkbook.lock() != workbook) {
        m_shownWorkbook = workbook;
        m_tabs->setWorkbook(workbook);
    } else {
        m_tabs->refresh();
    }
    // The grid shows the active workbook's active sheet, or no sheet when no workbook is active.
    m_grid->setSheet(workbook ? workbook->ActiveSheet() : nullptr);
    m_grid->refresh();
    const QString title = workbook ? workbook->Name() + QStringLiteral(" - ") + ProgramTitle : ProgramTitle;
    if (windowTitle() != title)
        setWindowTitle(title);
}

void SpreadsheetWindow::applyWindowState(int state)
{
    // Keeps the other state bits; only the minimised and maximised bits are replaced, and xlNormal
    // leaves both cleared.
    Qt::WindowStates flags = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == xl::xlMinimized)
        flags |= Qt::WindowMinimized;
    else if (state == xl::xlMaximized)
        flags |= Qt::WindowMaximized;
    // The flag tells changeEvent that this state change comes from the model, so it is not
    // reported back to the application.
    m_applyingWindowState = true;
    setWindowState(flags);
    m_applyingWindowState = false;
}

void SpreadsheetWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_applyingWindowState)
        return;
    // The user minimised, maximised or restored the window: the application reports it.
    const int state = isMinimized() ? xl::xlMinimized : isMaximized() ? xl::xlMaximized : xl::xlNormal;
    // Recording the state in m_seen keeps the next followState from applying the same state back.
    if (m_seen.windowState != state) {
        m_seen.windowState = state;
        m_application->setWindowState(state);
    }
}

qint64 SpreadsheetWindow::windowIdentity() const
{
    return qint64(winId());
}

void SpreadsheetWindow::registerHostWindow()
{
    const QRect frame = frameGeometry();
    // Converts pixels to points at 72 points per inch; at 96 dpi a 1024-pixel-wide frame gives 768
    // points. max(1, ...) keeps a zero dpi from dividing by zero.
    const double pointsPerPixel = 72.0 / std::max(1, logicalDpiX());
    m_application->setHostWindow(windowIdentity(), frame.left() * pointsPerPixel, frame.top() * pointsPerPixel,
        frame.width() * pointsPerPixel, frame.height() * pointsPerPixel);
}

void SpreadsheetWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Each move and resize registers the frame again, so the application's position stays current.
    registerHostWindow();
}

void SpreadsheetWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    registerHostWindow();
}

bool SpreadsheetWindow::blocksInput(QObject* watched, QEvent* event) const
{
    if (!m_inputBlocked || !isInputEvent(event->type()))
        return false;
    // Esc goes on to the key state and to whatever waits for it.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        return false;
    // Walks up the parent chain, so only objects inside this window are blocked; an object with no
    // path up to this window, such as a parentless window, still gets input.
    for (QObject* object = watched; object; object = object->parent())
        if (object == this)
            return true;
    return false;
}

bool SpreadsheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the event before it reaches its target.
    return blocksInput(watched, event) || QMainWindow::eventFilter(watched, event);
}

bool SpreadsheetWindow::saveScreenshot(const QString& fileName)
{
    // Follows the model first so that the picture shows its current state.
    synchronize();
    return grab().save(fileName);
}

}  // namespace host
