/*
 * Drives a SpreadsheetWindow from the WindowFixture against its xl::Application. Most tests either
 * change application, workbook or sheet state and call synchronize() so the window takes it up, or
 * act on the widgets and check the application, its events and the scripted message box. Writing,
 * reading, opening, choosing a file and printing are replaced by lambdas set on the application or
 * window, so a test sees each request as it is made. The two helpers poll every 20 ms for a modal
 * file dialog, because the dialog's own event loop blocks the call that opened it. Tests that send
 * keystrokes to the grid first show the window and wait until it is active.
 */
#include "host/HostPlatform.h"
#include "host/SheetTabBar.h"
#include "host/WindowFixture.h"
#include "platform/QtGermanTexts.h"
#include "xl/PrintCanceled.h"
#include "xl/Sheets.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

using namespace host;
using SpreadsheetWindowTest = WindowFixture;

namespace {

// Reads the first QLabel found among the status bar's children; the tests show it carries the
// application's status text, and "Bereit" when none is set.
QString statusText(const SpreadsheetWindow& window)
{
    return window.statusBar()->findChild<QLabel*>()->text();
}

// What a file dialog showed: its folder, and for one file its type and the type column's room, and
// the room of the name column and what its names take.
struct ShownFileDialog {
    // Absolute path of the folder the dialog had open when it was first found.
    QString folder;
    // Text of the type column (column 2) in the row of the file looked for; empty when no detail
    // view or no such row was found.
    QString type;
    // Pixel width of the type column's header section.
    int typeColumn = 0;
    // Pixel width the type text needs in the view's font; the column holds it whole when
    // typeColumn is at least this.
    int typeText = 0;
    // Width the view itself would give column 2 for its contents.
    int typeHint = 0;
    // Pixel width of the name column's header section (column 0).
    int nameColumn = 0;
    // Width the view would give column 0 for its contents.
    int nameHint = 0;
    // True when the date column (section 3) ends inside the viewport, so it is seen without
    // scrolling sideways.
    bool dateInView = false;
};

// Runs `ask`, looks at the file dialog it opens once the folder is read, and cancels it.
ShownFileDialog lookAtFileDialog(const std::function<void()>& ask, const QString& fileName)
{
    ShownFileDialog shown;
    // A timer rather than a direct look: ask() does not return until the dialog closes, so the
    // checks run from ticks inside the dialog's own loop.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Ticks before the dialog is the active modal widget do nothing. The timer is stopped at
        // once, so no later tick looks at a second dialog.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the waits below, whose event processing would otherwise run this tick
        // again inside itself.
        watch.stop();
        shown.folder = dialog->directory().absolutePath();
        // When the dialog has no child of this name, only the folder is recorded and type stays
        // empty, which the callers assert against.
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (details) {
            // The model reads the folder and the files' types in the background.
            QModelIndex file;
            (void)QTest::qWaitFor([&] {
                // Polled with events processed until the row of fileName exists and its type cell
                // has text, or qWaitFor's default five seconds run out. A timeout is ignored: type
                // then stays empty.
                const QAbstractItemModel* model = details->model();
                // The name is matched in column 0 of the root's rows, and the index of column 2 of
                // that row is kept for the type.
                for (int row = 0; row < model->rowCount(details->rootIndex()); ++row)
                    if (model->index(row, 0, details->rootIndex()).data().toString() == fileName)
                        file = model->index(row, 2, details->rootIndex());
                return file.isValid() && !file.data().toString().isEmpty();
            });
            // Lets events queued after the type arrived run for another 50 ms before any width is
            // measured.
            QTest::qWait(50);
            shown.type = file.data().toString();
            const QHeaderView* header = details->header();
            shown.typeColumn = header->sectionSize(2);
            shown.typeText = details->fontMetrics().horizontalAdvance(shown.type);
            // Called through QAbstractItemView, where sizeHintForColumn is public.
            shown.typeHint = static_cast<const QAbstractItemView*>(details)->sizeHintForColumn(2);
            shown.nameColumn = header->sectionSize(0);
            shown.nameHint = static_cast<const QAbstractItemView*>(details)->sizeHintForColumn(0);
            // Right edge against viewport width. For example, position 400 plus size 120 is 520,
            // which is in view in a viewport 520 wide but not in one 519 wide.
            shown.dateInView = header->sectionPosition(3) + header->sectionSize(3) <= details->viewport()->width();
        }
        // Rejecting ends the dialog's loop, so ask() returns and the recorded values are handed
        // back.
        dialog->reject();
    });
    watch.start(20);
    ask();
    return shown;
}

// The window's command of a shortcut (the commands of the "Datei" menu).
QAction* shortcutAction(QWidget& window, const QKeySequence& keys)
{
    // Looks only at actions added to the window itself and compares each one's primary shortcut.
    // It returns the first match, or nullptr when none matches, which the callers assert against.
    for (QAction* action : window.actions())
        if (action->shortcut() == keys)
            return action;
    return nullptr;
}

// What a save through the window's own file dialog did: the question whether to replace a file,
// and whether the dialog was still open after it (and was cancelled then).
struct SaveDialogRun {
    // Text of the last message box seen while the dialog ran; empty when no question was raised.
    QString asked;
    // True when the file dialog was found still open after the name had been typed and Save
    // pressed, meaning the save did not go through; it is then rejected.
    bool leftOpen = false;
};

// Runs `save`; types `typed` into the file dialog it opens and presses "Speichern"; a question
// whether to replace a file is answered with `replace`.
SaveDialogRun typeIntoSaveDialog(const std::function<void()>& save, const QString& typed, bool replace)
{
    SaveDialogRun run;
    // Makes the name be typed and Save pressed only on the first sight of the dialog. Any later
    // tick that finds it takes the branch that rejects it.
    bool typedOnce = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The question box is modal over the file dialog, so it is found first. Its text is
        // recorded and it is answered Yes or No.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            run.asked = box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !typedOnce) {
            // Set before the click is queued, so a tick during the question's loop does not type
            // the name a second time.
            typedOnce = true;
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
            // Pressed from an event of its own: the question it may raise runs a loop of its own,
            // in which this watch must fire again.
            QTimer::singleShot(0, dialog, [dialog] {
                // Runs after this tick has returned; a tick during the question's own loop then
                // meets the message box.
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            });
        } else if (dialog) {
            // The dialog declared in the condition above is still in scope here. Reaching this
            // means it stayed open after Save, for example after entering a folder or after a
            // refused replace.
            run.leftOpen = true;
            dialog->reject();
        }
    });
    // Started before save(), because the dialog opens inside that call.
    watch.start(20);
    save();
    return run;
}

}  // namespace

TEST_F(SpreadsheetWindowTest, FollowsTheApplicationState)
{
    // Every change below reaches the window only through synchronize(); each one is checked both
    // ways.
    window->synchronize();
    EXPECT_TRUE(window->isVisible());
    app->setVisible(false);
    window->synchronize();
    EXPECT_FALSE(window->isVisible());
    app->setVisible(true);
    window->synchronize();
    EXPECT_TRUE(window->isVisible());

    // The application's wait cursor shows as Qt::WaitCursor and its default cursor as
    // Qt::ArrowCursor.
    app->setCursor(xl::xlWait);
    window->synchronize();
    EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    app->setCursor(xl::xlDefault);
    window->synchronize();
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);

    app->setWindowState(xl::xlMinimized);
    window->synchronize();
    EXPECT_TRUE(window->isMinimized());
    app->setWindowState(xl::xlNormal);
    window->synchronize();
    EXPECT_FALSE(window->isMinimized());
    // A minimise by the user goes back into the application.
    window->showMinimized();
    // No synchronize() is needed in this direction: the window's own minimise is read back by
    // WindowState() at once.
    EXPECT_EQ(app->WindowState(), xl::xlMinimized);
    // Restored so the status bar checks run on a normal window.
    window->showNormal();

    // "Bereit" is the text shown while the application has set none.
    EXPECT_EQ(statusText(*window), "Bereit");
    app->setStatusBar("2024 - Muster AG - muster.tdb5f");
    window->synchronize();
    EXPECT_EQ(statusText(*window), "2024 - Muster AG - muster.tdb5f");
    app->setDisplayStatusBar(false);
    window->synchronize();
    EXPECT_TRUE(window->statusBar()->isHidden());
    // Setting false takes the application's text away, so the label falls back to "Bereit" once
    // the bar is shown again.
    app->setStatusBar(false);
    app->setDisplayStatusBar(true);
    window->synchronize();
    EXPECT_FALSE(window->statusBar()->isHidden());
    EXPECT_EQ(statusText(*window), "Bereit");
}

TEST_F(SpreadsheetWindowTest, NoRepaintWhileScreenUpdatingIsOff)
{
    // Paint counts only mean something once the window is really exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    sheet->Range("A1").setValue("alt");
    window->synchronize();
    QApplication::processEvents();
    // Cell (1, 1), A1, as the grid last painted it.
    EXPECT_EQ(grid().paintedText(1, 1), "alt");

    app->setScreenUpdating(false);
    window->synchronize();
    // Taken after screen updating is off. The value change, synchronize() and event processing
    // below must leave it unchanged.
    const int paints = grid().paintCount();
    sheet->Range("A1").setValue("neu");
    window->synchronize();
    QApplication::processEvents();
    EXPECT_EQ(grid().paintCount(), paints);

    app->setScreenUpdating(true);
    window->synchronize();
    QApplication::processEvents();
    // Turning updating back on repaints with the value set meanwhile.
    EXPECT_EQ(grid().paintedText(1, 1), "neu");
}

TEST_F(SpreadsheetWindowTest, NoInputWhileNotInteractiveExceptEsc)
{
    HostPlatform platform;
    int doubleClicks = 0;
    const auto subscription
        = sheet->events().BeforeDoubleClick.subscribe([&](const xl::Range&, bool&) { ++doubleClicks; });
    // Cell (2, 2) is B2. The active cell staying $A$1 after the double click shows the click was
    // dropped, not only the event.
    const QPoint cell = cellCenter(2, 2);
    app->setInteractive(false);
    window->synchronize();
    doubleClick(cell);
    EXPECT_EQ(doubleClicks, 0);
    EXPECT_EQ(app->ActiveCell().Address(), "$A$1");
    // Escape is still read while input is off, so a running command can be stopped.
    QTest::keyClick(grid().viewport(), Qt::Key_Escape);
    EXPECT_TRUE(platform.keys().escapePressedSinceLastRead());

    app->setInteractive(true);
    window->synchronize();
    doubleClick(cell);
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(SpreadsheetWindowTest, TabsFollowTheSheetsAndActivateThem)
{
    const std::shared_ptr<xl::Worksheet> second = workbook->Sheets().Add({}, sheet);
    QStringList events;
    // Subscribes to Activate and Deactivate of one sheet and returns both subscriptions, which the
    // test keeps to its end. Each lambda keeps its sheet, so the name is read when the event
    // fires.
    const auto watch = [&](const std::shared_ptr<xl::Worksheet>& s) {
        return std::pair(s->events().Activate.subscribe([&events, s] { events << s->Name() + " Activate"; }),
            s->events().Deactivate.subscribe([&events, s] { events << s->Name() + " Deactivate"; }));
    };
    const auto first = watch(sheet);
    const auto other = watch(second);
    // Add put the new sheet after the first and made it active; since the subscriptions came after
    // Add, that activation is not in events.
    render();
    SheetTabBar& tabs = window->tabs();
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(grid().sheet(), second);

    // Clicking tab 0 raises the old sheet's Deactivate before the new sheet's Activate, and the
    // grid follows.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
    EXPECT_EQ(app->ActiveSheet(), sheet);
    EXPECT_EQ(events, QStringList({"Tabelle2 Deactivate", "Tabelle1 Activate"}));
    EXPECT_EQ(grid().sheet(), sheet);

    // A rename and an activation made in the model reach the tab bar and the grid only after
    // synchronize().
    second->setName("Bilanz");
    second->Activate();
    window->synchronize();
    EXPECT_EQ(tabs.tabText(1), "Bilanz");
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(grid().sheet(), second);
}

TEST_F(SpreadsheetWindowTest, WindowMenuSwitchesWorkbooks)
{
    const std::shared_ptr<xl::Workbook> other = app->Workbooks().Add();
    window->synchronize();
    EXPECT_EQ(window->windowTitle(), "Mappe2 - tlx5");
    // The second top-level menu is the window menu. Its entries are built when it is about to
    // show, hence the emit by hand: one entry per workbook, with the active one checked.
    QMenu* menu = window->menuBar()->actions().at(1)->menu();
    ASSERT_EQ(menu->title(), "&Fenster");
    Q_EMIT menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions().at(1)->isChecked());
    // Triggering the first entry activates Mappe1; the title and tabs follow without a
    // synchronize().
    menu->actions().at(0)->trigger();
    EXPECT_EQ(app->ActiveWorkbook(), workbook);
    EXPECT_EQ(window->windowTitle(), "Mappe1 - tlx5");
    EXPECT_EQ(window->tabs().sheetAt(0), sheet);
}

TEST_F(SpreadsheetWindowTest, ClosingTheWindowClosesTheWorkbooksAndAsksTheHost)
{
    const std::shared_ptr<xl::Workbook> second = app->Workbooks().Add();
    QStringList closing;
    bool keepSecond = true;
    const auto subscription
        = app->events().WorkbookBeforeClose.subscribe([&](const std::shared_ptr<xl::Workbook>& closed, bool& cancel) {
              closing << closed->Name();
              // Only the second workbook cancels, and only while keepSecond is set.
              cancel = keepSecond && closed == second;
          });
    QSignalSpy requested(window.get(), &SpreadsheetWindow::closeRequested);

    // Workbooks are asked in order. Mappe1 closes, Mappe2 cancels, so one stays open and
    // closeRequested is not emitted.
    window->close();
    EXPECT_EQ(closing, QStringList({"Mappe1", "Mappe2"}));
    EXPECT_EQ(requested.count(), 0);
    EXPECT_EQ(app->Workbooks().Count(), 1);

    keepSecond = false;
    window->close();
    // With no cancel left, the remaining workbook closes and the window emits closeRequested but
    // does not hide itself.
    EXPECT_EQ(requested.count(), 1);
    EXPECT_EQ(app->Workbooks().Count(), 0);
    EXPECT_TRUE(window->isVisible());  // the host decides
    render();
    // With no workbooks, the tab bar is empty and the title carries no workbook name.
    EXPECT_EQ(window->tabs().count(), 0);
    EXPECT_EQ(window->windowTitle(), "tlx5");
}

TEST_F(SpreadsheetWindowTest, FileCommandsSaveOpenAndClose)
{
    // With no writer set on the application, the save fails and only a message box reports it.
    window->saveActiveWorkbookAs("/daten/Bericht.xlsx");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].request.text.startsWith("Die Arbeitsmappe konnte nicht gespeichert werden:\n"));

    QString written;
    // Each save hands the writer a SaveRequest; only its file name is kept.
    app->setWorkbookWriter([&](const xl::Workbook&, const xl::SaveRequest& request) { written = request.fileName; });
    window->saveActiveWorkbookAs("/daten/Bericht.xlsx");
    EXPECT_EQ(written, "/daten/Bericht.xlsx");
    EXPECT_EQ(window->windowTitle(), "Bericht.xlsx - tlx5");

    window->openWorkbook("/daten/Vorlage.xlsx");
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(
        messages.shown()[1].request.text, "Das Öffnen von Arbeitsmappen ist in diesem Programm noch nicht verfügbar.");
    // This opener ignores the path and adds a new workbook, so the title shows Mappe2, not the
    // file's name.
    window->setWorkbookOpener(
        [](xl::Application& application, const QString&) { return application.Workbooks().Add(); });
    window->openWorkbook("/daten/Vorlage.xlsx");
    EXPECT_EQ(app->Workbooks().Count(), 2);
    EXPECT_EQ(window->windowTitle(), "Mappe2 - tlx5");

    int beforeClose = 0;
    const auto subscription = app->events().WorkbookBeforeClose.subscribe(
        [&](const std::shared_ptr<xl::Workbook>&, bool&) { ++beforeClose; });
    // Closing the active workbook raises WorkbookBeforeClose once, for that workbook alone.
    window->closeActiveWorkbook();
    EXPECT_EQ(beforeClose, 1);
    EXPECT_EQ(app->Workbooks().Count(), 1);
}

TEST_F(SpreadsheetWindowTest, RegistersItsIdentityAndPlaceWithTheApplication)
{
    window->move(120, 60);
    window->synchronize();
    EXPECT_NE(window->windowIdentity(), 0);
    EXPECT_EQ(app->hwnd(), window->windowIdentity());
    // Points are 72 per logical inch. At 96 dpi that is 0.75 points per pixel, so a width of 900
    // pixels is 675 points.
    const double pointsPerPixel = 72.0 / window->logicalDpiX();
    EXPECT_DOUBLE_EQ(app->Left(), window->screenRect().left() * pointsPerPixel);
    EXPECT_DOUBLE_EQ(app->Width(), window->screenRect().width() * pointsPerPixel);
}

TEST_F(SpreadsheetWindowTest, ClosingAsksToSaveChangedWorkbooksFirst)
{
    QStringList closing;
    const auto subscription = app->events().WorkbookBeforeClose.subscribe(
        [&](const std::shared_ptr<xl::Workbook>& closed, bool&) { closing << closed->Name(); });
    QStringList written;
    app->setWorkbookWriter([&](const xl::Workbook&, const xl::SaveRequest& request) { written << request.fileName; });
    QStringList proposed;
    QString chosen;
    // Records the name proposed to the user and returns whatever chosen holds; empty stands for no
    // file chosen.
    window->setSaveFileChooser([&](const QString& name) {
        proposed << name;
        return chosen;
    });
    // The proposed name is the books folder plus the workbook's name plus ".xlsx", as in
    // /daten/Mappe1.xlsx.
    window->setBooksFolder(QStringLiteral("/daten"));
    QSignalSpy requested(window.get(), &SpreadsheetWindow::closeRequested);
    sheet->Range("A1").setValue(QStringLiteral("Journal"));

    // Cancel keeps everything open, before any workbook heard of the close.
    messages.enqueue(ui::Answer::Cancel);
    // Each enqueued answer answers the next message box. Cancel stops before any
    // WorkbookBeforeClose is raised.
    window->close();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].request.text, "Möchten Sie die Änderungen in 'Mappe1' speichern?");
    EXPECT_TRUE(closing.isEmpty());
    // Yes on a workbook never saved asks for the file; no file chosen: nothing closes.
    messages.enqueue(ui::Answer::Yes);
    // Yes on an unsaved workbook calls the chooser. Its empty answer writes nothing and closes
    // nothing.
    window->close();
    EXPECT_EQ(proposed, QStringList({"/daten/Mappe1.xlsx"}));
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(closing.isEmpty());
    chosen = QStringLiteral("/daten/Journal.xlsx");
    messages.enqueue(ui::Answer::Yes);
    // The workbook takes its new file's name before it is closed, so WorkbookBeforeClose reports
    // Journal.xlsx.
    window->close();
    EXPECT_EQ(written, QStringList({"/daten/Journal.xlsx"}));
    EXPECT_EQ(closing, QStringList({"Journal.xlsx"}));
    EXPECT_EQ(requested.count(), 1);

    // No drops the changes; a workbook without changes is not asked about.
    const auto changed = app->Workbooks().Add();
    // Only this workbook has a change; the one added next has none.
    changed->ActiveSheet()->Range("B2").setValue(1);
    app->Workbooks().Add();
    messages.enqueue(ui::Answer::No);
    window->close();
    // Three boxes came before; the fourth is the single question for the changed workbook,
    // answered No, and every workbook still closes.
    EXPECT_EQ(messages.shown().size(), 4);
    EXPECT_EQ(app->Workbooks().Count(), 0);
    EXPECT_EQ(requested.count(), 2);
}

// "Öffnen": the workbook is its file, named and kept as it; Ctrl+S writes it back in place, and only
// workbooks changed since they were made or opened are asked about when the window closes.
TEST_F(SpreadsheetWindowTest, AnOpenedWorkbookIsItsFileAndSavesInPlace)
{
    window->show();
    // Shown and active, so Ctrl+S and Ctrl+Q on the grid reach the window's shortcuts.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The reader fills the new workbook from the file; here it just writes A1.
    app->setWorkbookReader([](const std::shared_ptr<xl::Workbook>& into, const QString&) {
        into->ActiveSheet()->Range("A1").setValue(QStringLiteral("Bilanz"));
    });
    window->setWorkbookOpener(
        [](xl::Application& application, const QString& file) { return application.Workbooks().Open(file); });
    QStringList written;
    app->setWorkbookWriter([&](const xl::Workbook&, const xl::SaveRequest& request) { written << request.fileName; });
    QStringList proposed;
    window->setSaveFileChooser([&](const QString& name) {
        proposed << name;
        return QString();
    });
    window->setBooksFolder(QStringLiteral("/daten"));

    window->openWorkbook(QStringLiteral("/daten/2026/Abschluss 2026.xlsx"));
    const auto opened = app->ActiveWorkbook();
    ASSERT_NE(opened, workbook);
    EXPECT_EQ(opened->Name(), "Abschluss 2026.xlsx");
    EXPECT_EQ(opened->FullName(), "/daten/2026/Abschluss 2026.xlsx");
    // A workbook just read from its file counts as saved.
    EXPECT_TRUE(opened->Saved());
    EXPECT_EQ(window->windowTitle(), "Abschluss 2026.xlsx - tlx5");
    // The same file again: the open workbook.
    window->openWorkbook(QStringLiteral("/daten/2026/Abschluss 2026.xlsx"));
    // Opening the same path again adds no third workbook.
    EXPECT_EQ(app->Workbooks().Count(), 2);

    opened->ActiveSheet()->Range("B2").setValue(1);
    grid().setFocus();
    // The opened workbook has a FullName, so Ctrl+S writes there without the chooser and marks it
    // saved again.
    QTest::keyClick(&grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(written, QStringList({"/daten/2026/Abschluss 2026.xlsx"}));
    EXPECT_TRUE(proposed.isEmpty());
    EXPECT_TRUE(opened->Saved());

    // The untouched start workbook and the saved one: nothing to ask; a change is asked about.
    QSignalSpy requested(window.get(), &SpreadsheetWindow::closeRequested);
    // Only this change is unsaved, so Ctrl+Q asks exactly one question, about the opened workbook.
    // The answer No still lets the window close.
    opened->ActiveSheet()->Range("B3").setValue(2);
    messages.enqueue(ui::Answer::No);
    QTest::keyClick(&grid(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].request.text, "Möchten Sie die Änderungen in 'Abschluss 2026.xlsx' speichern?");
    EXPECT_EQ(requested.count(), 1);
}

// "Öffnen" and "Speichern unter" start in the books' folder while the workbook is no file, and in
// its folder once it is one; the name and type columns show the files' names and a workbook's type
// whole.
TEST_F(SpreadsheetWindowTest, TheFileDialogsStartInTheBooksFolderAndShowNamesAndTypeWhole)
{
    QTemporaryDir books;
    QTemporaryDir elsewhere;
    QFile other(books.filePath(QStringLiteral("Abschluss 2026.xlsx")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    QFile file(books.filePath(QStringLiteral("Kontrolle Dezember 2026.xlsx")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    window->setBooksFolder(books.path());
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The program runs in another folder than the books'.
    const QString started = QDir::currentPath();
    // Ensures the dialog's start folder comes from the books folder, not from the working
    // directory.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    QAction* open = shortcutAction(*window, QKeySequence::Open);
    QAction* saveAs = shortcutAction(*window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(saveAs, nullptr);
    const QString booksFolder = QDir(books.path()).absolutePath();
    // Qt's own widths first: nothing kept from an earlier dialog of the tests (the second dialog
    // starts from what the first one left).
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    // Save As runs after Open, so it must also start in the books folder.
    for (QAction* command : {open, saveAs}) {
        SCOPED_TRACE(command->text().toStdString());
        // file.fileName() is the full path. Its last part after '/', "Kontrolle Dezember
        // 2026.xlsx", is the name the dialog's rows show.
        const ShownFileDialog shown = lookAtFileDialog([&] { command->trigger(); }, file.fileName().section(u'/', -1));
        EXPECT_EQ(shown.folder, booksFolder);
        ASSERT_FALSE(shown.type.isEmpty());
        // The type text and the view's own hint must both fit in the column's width.
        EXPECT_GE(shown.typeColumn, shown.typeText) << shown.type.toStdString();
        EXPECT_GE(shown.typeColumn, shown.typeHint) << shown.type.toStdString();
        EXPECT_GE(shown.nameColumn, shown.nameHint);
        EXPECT_TRUE(shown.dateInView);
    }
    // A workbook that is a file: its own folder.
    app->setWorkbookReader([](const std::shared_ptr<xl::Workbook>&, const QString&) {});
    window->setWorkbookOpener(
        [](xl::Application& application, const QString& name) { return application.Workbooks().Open(name); });
    QFile notes(elsewhere.filePath(QStringLiteral("Notizen.xlsx")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // Once the workbook is a file in the other folder, Open starts there instead of in the books
    // folder.
    window->openWorkbook(notes.fileName());
    const ShownFileDialog shown = lookAtFileDialog([&] { open->trigger(); }, QStringLiteral("Notizen.xlsx"));
    EXPECT_EQ(shown.folder, QDir(elsewhere.path()).absolutePath());
    // Puts back the working directory the test started in.
    ASSERT_TRUE(QDir::setCurrent(started));
    EXPECT_TRUE(messages.shown().isEmpty());
}

// "Speichern unter" and Ctrl+S of a new workbook through Qt's own dialog: a name is made whole
// with ".xlsx" before the dialog asks whether to replace a file, also a name with dots in it, and
// without the spaces around it.
TEST_F(SpreadsheetWindowTest, TheSaveDialogAddsTheSuffixBeforeItAsksWhetherToReplaceAFile)
{
    // The replace question below is matched in German, so Qt's German texts must be installed.
    ASSERT_TRUE(platform::installGermanQtTexts(*qApp));
    QTemporaryDir books;
    window->setBooksFolder(books.path());
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QStringList written;
    // Besides recording the name, the writer writes "neu" into the file, so an overwritten file
    // can be told from one kept with "alt".
    app->setWorkbookWriter([&](const xl::Workbook&, const xl::SaveRequest& request) {
        written << QFileInfo(request.fileName).fileName();
        QFile file(request.fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("neu");
    });
    QAction* save = shortcutAction(*window, QKeySequence::Save);
    QAction* saveAs = shortcutAction(*window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ASSERT_NE(save, nullptr);
    ASSERT_NE(saveAs, nullptr);
    const QString replaceQuestion = QStringLiteral("Die Datei %1 existiert bereits.\nSoll sie überschrieben werden?");

    // A folder's name enters the folder.
    ASSERT_TRUE(QDir(books.path()).mkdir(QStringLiteral("Archiv")));
    // One save per row: what is typed, which file exists before, which command, the answer to the
    // replace question, and what must come of it.
    const struct {
        const char* typed;
        // Created with the content "alt" before the save.
        const char* there;  // a file of the folder before the save; "" for none
        QAction* command;
        // Ignored when no question is asked.
        bool replace;  // the answer to the question, if asked
        // Empty also means the dialog must stay open and the workbook stay without a path.
        QString written;  // "" for nothing written
        // Whether the replace question must appear; its text names written, or there when nothing
        // is written.
        bool asked;
    } cases[] = {
        {"Archiv", "", saveAs, false, "", false},
        {"Bericht", "Bericht.xlsx", saveAs, false, "", true},
        {"Bericht", "Bericht.xlsx", saveAs, true, "Bericht.xlsx", true},
        {"Bericht", "Bericht.xlsx", save, false, "", true},
        {"Bericht", "", saveAs, true, "Bericht.xlsx", false},
        {"Bericht", "", save, true, "Bericht.xlsx", false},
        {"Bericht.xlsx", "Bericht.xlsx", saveAs, false, "", true},
        {"Kontrolle per 31.12.2026", "", saveAs, true, "Kontrolle per 31.12.2026.xlsx", false},
        {"Kontrolle per 31.12.2026", "Kontrolle per 31.12.2026.xlsx", save, false, "", true},
        {"Kontrolle per 31.12.2026", "Kontrolle per 31.12.2026.xlsx", saveAs, true, "Kontrolle per 31.12.2026.xlsx",
            true},
        {"Kontrolle per 31.12.2026", "Kontrolle per 31.12.2026", saveAs, true, "Kontrolle per 31.12.2026.xlsx",
            false},
        // Spaces around the name are dropped before the suffix is added and the question asked.
        {"Kontrolle Dezember 2026.xlsx ", "", saveAs, true, "Kontrolle Dezember 2026.xlsx", false},
        {" Bericht ", "Bericht.xlsx", saveAs, false, "", true},
        {"  Bericht.xlsx  ", "Bericht.xlsx", save, true, "Bericht.xlsx", true},
    };
    // For example, the row typed "Kontrolle per 31.12.2026" with a file of that name without
    // suffix gets ".xlsx". The longer name exists nowhere, so no question is asked, "...2026.xlsx"
    // is written, and the file without suffix keeps "alt".
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 | %2 | %3 | %4")
                         .arg(c.typed, c.there, c.command == save ? "Ctrl+S" : "Speichern unter",
                             c.replace ? "Ja" : "Nein")
                         .toStdString());
        // Removes only files, so the Archiv folder stays for every row.
        QDir folder(books.path());
        for (const QString& name : folder.entryList(QDir::Files))
            ASSERT_TRUE(folder.remove(name));
        if (*c.there) {
            QFile file(folder.filePath(QString::fromUtf8(c.there)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("alt");
        }
        // A workbook that was never saved, so Ctrl+S also goes through the dialog; it is closed at
        // the end of the row.
        const auto book = app->Workbooks().Add();
        window->synchronize();
        written.clear();

        // Typing "Archiv" enters that folder, so the dialog stays open and nothing is written.
        const SaveDialogRun run = typeIntoSaveDialog([&] { c.command->trigger(); }, QString::fromUtf8(c.typed), c.replace);

        // In the row typed "Bericht", with Bericht.xlsx present and the answer No, nothing is
        // written. The question then names the file there: Bericht.xlsx.
        EXPECT_EQ(run.asked.toStdString(),
            (c.asked ? replaceQuestion.arg(c.written.isEmpty() ? QString::fromUtf8(c.there) : c.written) : QString())
                .toStdString());
        // The dialog stays open exactly in the rows where nothing is written.
        EXPECT_EQ(run.leftOpen, c.written.isEmpty());
        EXPECT_EQ(written, c.written.isEmpty() ? QStringList() : QStringList({c.written}));
        // A workbook with no path was never saved; otherwise its name must be the written file's
        // name.
        EXPECT_EQ(book->Path().isEmpty() ? QString() : book->Name(), c.written);
        // Any file there that is not the one written must still hold "alt".
        if (*c.there && c.written != QString::fromUtf8(c.there)) {
            QFile kept(folder.filePath(QString::fromUtf8(c.there)));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), "alt");
        }
        book->Close();
    }
    // No error box came from any row.
    EXPECT_TRUE(messages.shown().isEmpty());
}

// A chooser in the dialog's place: its answer, without the spaces around the name, gets ".xlsx"
// where it does not end in it.
TEST_F(SpreadsheetWindowTest, AChoosersAnswerIsSavedWithTheSuffix)
{
    QStringList written;
    app->setWorkbookWriter([&](const xl::Workbook&, const xl::SaveRequest& request) { written << request.fileName; });
    // Each pair is the chooser's answer and the path the writer must get. Spaces are trimmed
    // around the file name part, and ".xlsx" is added unless the name already ends in it in any
    // case. So "Bericht." gets one dot, "Bericht.xls" becomes "Bericht.xls.xlsx", and spaces
    // inside a folder name stay.
    const std::pair<const char*, const char*> cases[] = {
        {"/daten/Bericht", "/daten/Bericht.xlsx"},
        {"/daten/Bericht.xlsx", "/daten/Bericht.xlsx"},
        {"/daten/Bericht.XLSX", "/daten/Bericht.XLSX"},
        {"/daten/Kontrolle per 31.12.2026", "/daten/Kontrolle per 31.12.2026.xlsx"},
        {"/daten/Bericht.", "/daten/Bericht.xlsx"},
        {"/daten/Bericht.xls", "/daten/Bericht.xls.xlsx"},
        {"/daten/Kontrolle Dezember 2026.xlsx ", "/daten/Kontrolle Dezember 2026.xlsx"},
        {"/daten/ Bericht ", "/daten/Bericht.xlsx"},
        {"/daten/Monat 12/Bericht", "/daten/Monat 12/Bericht.xlsx"},
    };
    for (const auto& [answer, saved] : cases) {
        // A chooser per row that keeps its own copy of the answer, whatever name is proposed.
        window->setSaveFileChooser([answer = QString::fromUtf8(answer)](const QString&) { return answer; });
        written.clear();
        // A fresh, unsaved workbook each time, so the chooser is always asked; true means it was
        // written.
        EXPECT_TRUE(window->saveWorkbook(app->Workbooks().Add())) << answer;
        EXPECT_EQ(written, QStringList({QString::fromUtf8(saved)})) << answer;
    }
}

TEST_F(SpreadsheetWindowTest, KeyboardShortcutsAndMnemonicsOfTheFileMenu)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    grid().setFocus();
    // Each top-level menu title has a mnemonic marked with '&'.
    for (QAction* menu : window->menuBar()->actions())
        EXPECT_TRUE(menu->text().contains(u'&')) << menu->text().toStdString();

    int printed = 0;
    app->setSheetPrinter([&](xl::Worksheet& printedSheet, bool preview) {
        EXPECT_EQ(&printedSheet, sheet.get());
        EXPECT_FALSE(preview);
        ++printed;
    });
    // Ctrl+P prints the active sheet, not as a preview.
    QTest::keyClick(&grid(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);

    QStringList written;
    app->setWorkbookWriter([&](const xl::Workbook&, const xl::SaveRequest& request) { written << request.fileName; });
    window->setSaveFileChooser([](const QString&) { return QStringLiteral("/daten/Bericht.xlsx"); });
    // Ctrl+S on the new workbook calls the chooser and writes. Ctrl+Shift+S asks again even though
    // it is now a file, so the path is written twice.
    QTest::keyClick(&grid(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&grid(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(written, QStringList({"/daten/Bericht.xlsx", "/daten/Bericht.xlsx"}));

    app->Workbooks().Add();
    // Ctrl+W closes only the added, unchanged workbook, without a question.
    QTest::keyClick(&grid(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(app->Workbooks().Count(), 1);
    QSignalSpy requested(window.get(), &SpreadsheetWindow::closeRequested);
    // The remaining workbook was saved by the keys above, so Ctrl+Q emits closeRequested with no
    // question.
    QTest::keyClick(&grid(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(SpreadsheetWindowTest, WhileACommandRunsTheStatusBarShowsItsProgress)
{
    app->setStatusBar(QStringLiteral("2026-Alpenblick Treuhand AG"));
    // Synchronizes and then collects every status bar label's text. As the checks show, the first
    // is the application's status text and the second is the progress text.
    const auto progress = [&] {
        window->synchronize();
        QStringList texts;
        for (const QLabel* label : window->statusBar()->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };
    // The progress text is empty while the application is interactive.
    EXPECT_EQ(progress(), QStringList({"2026-Alpenblick Treuhand AG", ""}));
    app->setInteractive(false);
    // A non-interactive application with nothing written yet shows the general running text.
    EXPECT_EQ(progress(), QStringList({"2026-Alpenblick Treuhand AG", "Befehl läuft ... (Esc bricht ab)"}));
    for (int row = 1; row <= 1234; ++row)
        sheet->Cells(row, 1).setValue(row);
    // After rows 1 to 1234 of Tabelle1 are written, the count shows with an apostrophe between
    // thousands: 1'234.
    EXPECT_EQ(progress(), QStringList({"2026-Alpenblick Treuhand AG", "Tabelle1: 1'234 Zeilen ... (Esc bricht ab)"}));
    // A print of the command shows its pages alone, not the rows of the sheet written before it.
    window->statusBar()->showMessage(QStringLiteral("Drucken: Seite 2 von 3 ... (Esc bricht ab)"));
    // While a temporary status message is current, the progress label is empty; clearing the
    // message brings it back.
    EXPECT_EQ(progress().last(), "");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Drucken: Seite 2 von 3 ... (Esc bricht ab)");
    window->statusBar()->clearMessage();
    EXPECT_EQ(progress().last(), "Tabelle1: 1'234 Zeilen ... (Esc bricht ab)");
    app->setInteractive(true);
    // Interactive again, the progress text goes away.
    EXPECT_EQ(progress(), QStringList({"2026-Alpenblick Treuhand AG", ""}));

    // The next command, while it asks in a dialog: the sheet the last one wrote is no progress of it.
    app->setInteractive(false);
    // A new command starts from the general text, not from the last command's sheet.
    EXPECT_EQ(progress().last(), "Befehl läuft ... (Esc bricht ab)");
    const auto other = workbook->Worksheets().Add();
    other->Cells(5, 1).setValue(1);
    // Writing only row 5 shows 5 rows, so the count follows the highest row written, not the
    // number of cells.
    EXPECT_EQ(progress().last(), QStringLiteral("%1: 5 Zeilen ... (Esc bricht ab)").arg(other->Name()));
}

TEST_F(SpreadsheetWindowTest, APrintTheUserStoppedShowsNoErrorBox)
{
    // A cancelled print, as a print or as a preview, raises no message box.
    app->setSheetPrinter([](xl::Worksheet&, bool) { throw xl::PrintCanceled(); });
    window->printActiveSheet();
    window->previewActiveSheet();
    EXPECT_TRUE(messages.shown().isEmpty());
    // Any other error reaches one box whose text ends with the error's description.
    app->setSheetPrinter([](xl::Worksheet&, bool) {
        throw value::Error(value::err::PathFileAccessError, QStringLiteral("Nicht gedruckt: /x.pdf: die Datei ist schreibgeschützt"));
    });
    window->printActiveSheet();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].request.text.endsWith("Nicht gedruckt: /x.pdf: die Datei ist schreibgeschützt"));
}
