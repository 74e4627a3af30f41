// The GUI host as a person uses it, offscreen: the real launcher window, the suite's Qt dialogs,
// Qt message boxes and the Qt popup menu, answered from the event loop they run in.

#include "host/GuiHost.h"
#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "core/OnAction.h"
#include "foundation/Config.h"
#include "foundation/Keyboard.h"
#include "foundation/WorkbookTags.h"
#include "host/CommandMenus.h"
#include "host/HostPlatform.h"
#include "host/QtHostServices.h"
#include "host/SheetGrid.h"
#include "host/SpreadsheetWindow.h"
#include "platform/Clock.h"
#include "platform/ProgramStarter.h"
#include "platform/SettingsStore.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"
#include "suite/qt/QtBookingDialog.h"
#include "suite/store/SqliteDb.h"
#include "support/AddinFixture.h"
#include "support/ValueTesting.h"
#include "ui/PopupMenu.h"
#include "ui/QtFormDialog.h"
#include "ui/QtFormWidget.h"
#include "ui/ScriptedMessageBox.h"
#include "value/Conversions.h"
#include "xl/Application.h"
#include "xl/Range.h"
#include "xl/Sheets.h"
#include "xl/Workbook.h"
#include "xl/Workbooks.h"
#include "xl/Worksheet.h"
#include "xl/xlsx/FileSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a window is, for failure messages: its class, title and a message box's text.
QString describe(const QWidget* window)
{
    QString text = window->metaObject()->className() + QStringLiteral(" \"") + window->windowTitle() + '"';
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        text += QStringLiteral(": ") + box->text();
    return text;
}

// Answers the program's modal windows and popup menus in the order they open, from the event loop
// they run in. A window nobody expected is closed unanswered and recorded; so is one that an answer
// left open.
void clickNo(QMessageBox* box)
{
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons())
        if (button->text() == "&Nein")
            button->click();
}

class WindowAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    WindowAnswers()
    {
        connect(&m_watch, &QTimer::timeout, this, &WindowAnswers::look);
        m_watch.start(20);
    }

    void expect(Answer answer) { m_answers.push_back(std::move(answer)); }
    int pending() const { return int(m_answers.size()); }
    const QStringList& unexpected() const { return m_unexpected; }

private:
    void look()
    {
        QWidget* window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        if (!window || window == m_answered || !window->isVisible())
            return;
        m_answered = window;
        if (m_answers.empty()) {
            m_unexpected << describe(window);
            window->close();
            return;
        }
        const Answer answer = std::move(m_answers.front());
        m_answers.pop_front();
        answer(window);
        if (m_answered && m_answered->isVisible()) {
            m_unexpected << QStringLiteral("left open: ") + describe(m_answered);
            m_answered->close();
        }
    }

    QTimer m_watch;
    std::deque<Answer> m_answers;
    QPointer<QWidget> m_answered;
    QStringList m_unexpected;
};

class GuiHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setClock(&clock);
        files = testsupport::copyDemo(addintest::demoFiles(), suite.path());
        ASSERT_EQ(files.size(), 2);
        // "Excel manuell starten": the launcher stays up after the open until its hand-over.
        foundation::Config().setItem(QStringLiteral("ExcelManual"), true);
    }
    void TearDown() override { platform::setClock(nullptr); }

    QTemporaryDir suite;
    QStringList files;
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 6, 15, 10, 0, 0)};
    platform::ScopedMemorySettings settings;
    platform::ScopedRecordingProgramStarter programs;
};

// Answers a message box with "Nein" and notes its text.
std::function<void(QWidget*)> noteAndSayNo(QStringList& asked)
{
    return [&asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << describe(modal).toStdString();
        asked << box->text();
        clickNo(box);
    };
}

QWidget* launcherWindow()
{
    return dynamic_cast<QWidget*>(core::LauncherInUse().get());
}

// The recent year through the launcher, then the hand-over to the window.
void openRecentYear()
{
    QWidget* launcher = launcherWindow();
    ASSERT_NE(launcher, nullptr);
    QTest::mouseClick(launcher->findChild<QPushButton*>(QStringLiteral("btnRecent0")), Qt::LeftButton);
    QTest::mouseClick(launcher->findChild<QPushButton*>(QStringLiteral("btnExcel")), Qt::LeftButton);
}

} // namespace

TEST_F(GuiHostTest, OpensAYearFromTheLauncherAndWorksInTheSpreadsheetWindow)
{
    WindowAnswers answers;
    host::QtHostServices services;
    host::GuiHost host({suite.path(), suite.filePath(QStringLiteral("trace.log"))});
    host::SpreadsheetWindow& window = host.window();
    window.resize(1200, 800);
    QSignalSpy quit(&host, &host::GuiHost::quitRequested);

    // The launcher window comes up; the spreadsheet waits.
    host.start();
    QWidget* launcher = launcherWindow();
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->isVisible());
    EXPECT_EQ(launcher->windowTitle(), "TLX5 - Tarvelo Suite 5 - Hauptprogramm");
    EXPECT_FALSE(window.isVisible());

    // "Öffnen": the suite's file question starts in the client's folder; the user picks 2026.
    QString startFolder;
    answers.expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << describe(modal).toStdString();
        startFolder = dialog->directory().absolutePath();
        dialog->selectFile(files[1]);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
    auto* open = launcher->findChild<QPushButton*>(QStringLiteral("btnOpen"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(startFolder, QDir(suite.path()).absolutePath());
    ASSERT_TRUE(host.session().financeDatabaseOpen());
    EXPECT_TRUE(launcher->isVisible());
    EXPECT_TRUE(launcher->findChild<QLabel*>(QStringLiteral("lblActual"))->text().contains("Alpenblick"));

    // "Excel": the launcher hands over to the spreadsheet window.
    auto* excel = launcher->findChild<QPushButton*>(QStringLiteral("btnExcel"));
    ASSERT_NE(excel, nullptr);
    QTest::mouseClick(excel, Qt::LeftButton);
    EXPECT_FALSE(launcher->isVisible());
    window.synchronize();
    EXPECT_TRUE(window.isVisible());

    // The journal through the module menu.
    QAction* journal = window.menuBar()->findChild<QAction*>(QStringLiteral("F_ViewEntryJournalComplete"));
    ASSERT_NE(journal, nullptr);
    EXPECT_FALSE(host.menus().action(QStringLiteral("F_ViewRefresh"))->isEnabled());
    journal->trigger();
    window.synchronize();
    const auto sheet = window.grid().sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->Name(), "Erfassungsjournal");
    EXPECT_TRUE(host.menus().action(QStringLiteral("F_ViewRefresh"))->isEnabled());
    window.grab();
    EXPECT_EQ(window.grid().paintedText(3, 3), "Buchung");

    // The last booking's second line, below the row that carries its date and document (the year's
    // first bookings are posted definitively and open no editor).
    const xl::Range used = sheet->UsedRange();
    int row = used.Row() + used.Rows().Count() - 1;
    while (row > 4 && sheet->Cells(row - 1, 5).Value().isEmpty())
        --row;
    const long booking = value::CLng(sheet->Cells(row, 3).Value());
    const long document = value::CLng(sheet->Cells(row - 1, 6).Value());
    ASSERT_EQ(value::CLng(sheet->Cells(row - 1, 3).Value()), booking);
    window.grid().scrollTo(row - 5, 1);

    // A double-click on it: the booking editor opens with that booking; the user cancels.
    QString caption;
    int shownDocument = -1;
    answers.expect([&](QWidget* modal) {
        auto* editor = qobject_cast<suite::QtBookingDialog*>(modal);
        ASSERT_NE(editor, nullptr) << describe(modal).toStdString();
        caption = editor->windowTitle();
        const auto* head = editor->findChild<ui::QtFormWidget*>();
        shownDocument = qobject_cast<QSpinBox*>(head->editor(QStringLiteral("DocumentID")))->value();
        editor->reject();
    });
    window.grab();
    const QPoint cell = window.grid().cellRect(row, 5).center();
    QTest::mouseDClick(window.grid().viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_EQ(caption, QStringLiteral("Buchung %1").arg(booking));
    EXPECT_EQ(shownDocument, document);
    EXPECT_EQ(sheet->activeRow(), row);

    // A right-click on it: the Qt popup lists the view's items.
    QStringList offered;
    answers.expect([&](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        ASSERT_NE(menu, nullptr) << describe(popup).toStdString();
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                offered << action->text() + (action->isEnabled() ? "" : " (aus)");
        menu->close();
    });
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, cell, window.grid().viewport()->mapToGlobal(cell));
    QApplication::sendEvent(window.grid().viewport(), &rightClick);
    EXPECT_EQ(answers.pending(), 0);
    QStringList items;
    ASSERT_NE(core::goPopupMenu, nullptr);
    for (const ui::PopupItem& item : core::goPopupMenu->items())
        if (item.caption != "-")
            items << item.caption + (item.enabled ? "" : " (aus)");
    EXPECT_EQ(offered, items);
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), "Bearbeiten...");

    // Closing the window asks to save the changed workbook (the user drops it), then shuts the
    // add-in down.
    QString asked;
    answers.expect([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        asked = box->text();
        clickNo(box);
    });
    window.close();
    EXPECT_EQ(asked, "Möchten Sie die Änderungen in 'Mappe1' speichern?");
    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(host.session().quitReceived());
    EXPECT_EQ(core::goHandler, nullptr);
    EXPECT_EQ(answers.unexpected(), QStringList());
}

TEST_F(GuiHostTest, TheLauncherOpensTheModuleDatabasesWithTheYearAndTheMenusFollowThem)
{
    const QStringList modules = testsupport::copyDemoModules(addintest::demoFiles(), suite.path());
    settings.save("Tarvelo\\TLX5", "Interface\\RecentFiles", "Item001", "String>< >" + files[1]);
    WindowAnswers answers;
    host::QtHostServices services;
    host::GuiHost host({suite.path(), suite.filePath(QStringLiteral("trace.log"))});
    host.start();
    QAction* persons = host.menus().action(QStringLiteral("R_PersonsView"));
    QAction* import = host.menus().action(QStringLiteral("X_Import"));
    ASSERT_NE(persons, nullptr);
    EXPECT_FALSE(persons->isEnabled());
    EXPECT_EQ(persons->toolTip(), "Keine Finance Datenbank geöffnet.");
    EXPECT_TRUE(host.menus().action(QStringLiteral("M_Main"))->isEnabled());

    // The recent year, then the hand-over: the menus learn of the open module databases.
    ASSERT_NO_FATAL_FAILURE(openRecentYear());
    ASSERT_TRUE(host.session().financeDatabaseOpen());
    EXPECT_EQ(core::goReportingModule->DatabaseName(), modules[0]);
    EXPECT_TRUE(persons->isEnabled());
    EXPECT_TRUE(import->isEnabled());

    // A payment-import sheet through the module's menu.
    host.menus().action(QStringLiteral("X_ViewSender"))->trigger();
    host.window().synchronize();
    ASSERT_NE(host.window().grid().sheet(), nullptr);
    EXPECT_EQ(host.window().grid().sheet()->Name(), "RX Zahlkonten");

    // The payment-import database closed: its menu disables the command as it is about to show.
    core::goRemitexModule->DatabaseClose();
    Q_EMIT qobject_cast<QMenu*>(import->parent())->aboutToShow();
    EXPECT_FALSE(import->isEnabled());
    EXPECT_EQ(import->toolTip(), "Keine Remitex Datenbank geöffnet.");
    EXPECT_TRUE(persons->isEnabled());
    answers.expect([](QWidget* modal) { clickNo(qobject_cast<QMessageBox*>(modal)); });
    host.window().close();
    EXPECT_EQ(answers.unexpected(), QStringList());
}

// The text the add-in set in the window's status bar.
QString statusText(const host::SpreadsheetWindow& window)
{
    return window.statusBar()->findChild<QLabel*>()->text();
}

QAction* shortcutAction(QWidget& window, const QKeySequence& keys)
{
    for (QAction* action : window.actions())
        if (action->shortcut() == keys)
            return action;
    return nullptr;
}

// Ctrl+W on the add-in's own workbook stops the add-in: its commands are disabled, the other
// workbooks stay, and Ctrl+Q still asks for each changed workbook and ends the program.
TEST_F(GuiHostTest, ClosingTheAddInsOwnWorkbookStopsTheAddInAndTheProgramStillQuits)
{
    settings.save("Tarvelo\\TLX5", "Interface\\RecentFiles", "Item001", "String>< >" + files[1]);
    WindowAnswers answers;
    host::QtHostServices services;
    host::GuiHost host({suite.path(), suite.filePath(QStringLiteral("trace.log"))});
    QSignalSpy quit(&host, &host::GuiHost::quitRequested);
    host.start();
    ASSERT_NO_FATAL_FAILURE(openRecentYear());
    host::SpreadsheetWindow& window = host.window();
    window.synchronize();
    const auto application = host.session().application();
    ASSERT_EQ(application->Workbooks().Count(), 1);
    const auto tagged = application->ActiveWorkbook();
    EXPECT_EQ(tagged->Name(), "Mappe1");
    QAction* journal = host.menus().action(QStringLiteral("F_ViewEntryJournalComplete"));
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->isEnabled());

    EXPECT_TRUE(statusText(window).startsWith("2026-")) << statusText(window).toStdString();

    // A second workbook with a change, then back to the tagged one, untouched since it was made.
    const auto other = application->Workbooks().Add();
    other->ActiveSheet()->Range("A1").setValue(QStringLiteral("Notiz"));
    tagged->Activate();
    window.synchronize();
    QAction* closeBook = shortcutAction(window, QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction* quitProgram = shortcutAction(window, QKeySequence(Qt::CTRL | Qt::Key_Q));
    ASSERT_NE(closeBook, nullptr);
    ASSERT_NE(quitProgram, nullptr);
    closeBook->trigger();
    EXPECT_TRUE(host.session().quitReceived());
    EXPECT_EQ(core::goHandler, nullptr);
    EXPECT_FALSE(tagged->isOpen());
    EXPECT_EQ(quit.count(), 0) << "the other workbook is still open";
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(journal->isEnabled());
    EXPECT_EQ(journal->toolTip(), "Das Add-in ist beendet.");
    EXPECT_FALSE(host.menus().action(QStringLiteral("M_Main"))->isEnabled());
    EXPECT_EQ(statusText(window), "Das Add-in ist beendet: die Arbeitsmappe Mappe1 wurde geschlossen.");

    // Ctrl+Q: the changed workbook is asked about (the user drops it), and the program ends.
    QStringList asked;
    answers.expect(noteAndSayNo(asked));
    quitProgram->trigger();
    EXPECT_EQ(asked, QStringList({"Möchten Sie die Änderungen in 'Mappe2' speichern?"}));
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(application->Workbooks().Count(), 0);
    EXPECT_EQ(answers.unexpected(), QStringList());
}

// A report file saved in an earlier run (with the suite's tag, as the add-in's workbook had it) or
// any other workbook file: the add-in's own workbook Mappe1 holds an unsaved journal meanwhile. Only
// closing Mappe1 itself, or the launcher's "Beenden", ends the add-in; Ctrl+Q afterwards asks about
// every workbook that is still changed.
TEST_F(GuiHostTest, OnlyTheAddInsOwnWorkbookEndsItAndQuittingAsksAboutEveryChangedWorkbook)
{
    // The files, written as a run before this one left them.
    const auto writeFile = [&](const QString& name, bool tagged) {
        const auto earlier = xl::Application::create();
        xl::installFileSupport(*earlier);
        const auto book = earlier->Workbooks().Add();
        book->ActiveSheet()->Range("A1").setValue(QStringLiteral("Journal 2025"));
        foundation::MarkWorkbook(book, tagged);
        book->SaveAs(suite.filePath(name));
        return suite.filePath(name);
    };
    const QString taggedFile = writeFile(QStringLiteral("Bericht 2025.xlsx"), true);
    const QString plainFile = writeFile(QStringLiteral("Notizen.xlsx"), false);
    enum class Step { CloseOwnWorkbook, CloseOpenedFile, LauncherQuit };
    const struct {
        const char* name;
        QString file;
        bool fileChanged;
        Step step;
        bool ends;
        QString status;
        QStringList asked;  // from the step to the end of the program
    } cases[] = {
        {"Mappe1 closed", taggedFile, true, Step::CloseOwnWorkbook, true,
            "Das Add-in ist beendet: die Arbeitsmappe Mappe1 wurde geschlossen.",
            {"Möchten Sie die Änderungen in 'Mappe1' speichern?",
                "Möchten Sie die Änderungen in 'Bericht 2025.xlsx' speichern?"}},
        {"tagged file closed", taggedFile, false, Step::CloseOpenedFile, false, "2026-",
            {"Möchten Sie die Änderungen in 'Mappe1' speichern?"}},
        {"untagged file closed", plainFile, false, Step::CloseOpenedFile, false, "2026-",
            {"Möchten Sie die Änderungen in 'Mappe1' speichern?"}},
        {"launcher's Beenden", taggedFile, false, Step::LauncherQuit, true, "Bereit",
            {"Möchten Sie die Änderungen in 'Mappe1' speichern?"}},
    };
    settings.save("Tarvelo\\TLX5", "Interface\\RecentFiles", "Item001", "String>< >" + files[1]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowAnswers answers;
        host::QtHostServices services;
        host::GuiHost host({suite.path(), suite.filePath(QStringLiteral("trace.log"))});
        QSignalSpy quit(&host, &host::GuiHost::quitRequested);
        host.start();
        ASSERT_NO_FATAL_FAILURE(openRecentYear());
        host::SpreadsheetWindow& window = host.window();
        const auto application = host.session().application();
        const auto own = application->ActiveWorkbook();
        ASSERT_EQ(own->Name(), "Mappe1");
        host.menus().action(QStringLiteral("F_ViewEntryJournalComplete"))->trigger();
        ASSERT_FALSE(own->Saved());
        window.openWorkbook(c.file);
        const auto opened = application->ActiveWorkbook();
        ASSERT_NE(opened, own);
        EXPECT_EQ(foundation::IsMarkedWorkbook(opened), c.file == taggedFile);
        if (c.fileChanged)
            opened->ActiveSheet()->Range("B1").setValue(QStringLiteral("geändert"));

        QStringList asked;
        for (int i = 0; i < c.asked.size(); ++i)
            answers.expect(noteAndSayNo(asked));
        QAction* closeBook = shortcutAction(window, QKeySequence(Qt::CTRL | Qt::Key_W));
        QAction* quitProgram = shortcutAction(window, QKeySequence(Qt::CTRL | Qt::Key_Q));
        ASSERT_NE(closeBook, nullptr);
        ASSERT_NE(quitProgram, nullptr);
        switch (c.step) {
        case Step::CloseOwnWorkbook:
            own->Activate();
            closeBook->trigger();
            break;
        case Step::CloseOpenedFile: closeBook->trigger(); break;
        case Step::LauncherQuit:
            host.menus().action(QStringLiteral("M_Main"))->trigger();
            ASSERT_TRUE(launcherWindow()->isVisible());
            QTest::mouseClick(launcherWindow()->findChild<QPushButton*>(QStringLiteral("btnQuit")), Qt::LeftButton);
            break;
        }
        window.synchronize();
        EXPECT_EQ(host.session().initiated(), !c.ends);
        EXPECT_EQ(host.session().quitReceived(), c.ends);
        EXPECT_TRUE(statusText(window).startsWith(c.status)) << statusText(window).toStdString();
        EXPECT_EQ(quit.count(), 0);
        EXPECT_TRUE(window.isVisible());

        quitProgram->trigger();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(quit.count(), 1);
        EXPECT_EQ(application->Workbooks().Count(), 0);
        EXPECT_EQ(answers.unexpected(), QStringList());
    }
}

// A GUI host that opened the recent year and shows the complete journal (Mappe1's
// "Erfassungsjournal"), with the answers to its windows.
struct JournalShown {
    explicit JournalShown(const QString& suiteFolder)
        : host({suiteFolder, QDir(suiteFolder).filePath(QStringLiteral("trace.log"))})
    {
    }

    void start()
    {
        host.start();
        ASSERT_NO_FATAL_FAILURE(openRecentYear());
        host.menus().action(QStringLiteral("F_ViewEntryJournalComplete"))->trigger();
        host.window().synchronize();
        journal = host.session().application()->ActiveSheet();
        ASSERT_NE(journal, nullptr);
        ASSERT_EQ(journal->Name(), "Erfassungsjournal");
    }

    WindowAnswers answers;
    host::QtHostServices services;
    host::GuiHost host;
    std::shared_ptr<xl::Worksheet> journal;
};

// "Aktualisieren" refreshes the report of the active sheet only: on a sheet of a report file opened
// again (its report is not of this run) it says so and stays there, while the journal last shown
// in Mappe1 is left as it is; back on the journal, the journal is refreshed, also when another
// workbook's report was activated since.
TEST_F(GuiHostTest, RefreshOnASheetOfAnOpenedFileSaysItHasNoReportAndStaysThere)
{
    const auto earlier = xl::Application::create();
    xl::installFileSupport(*earlier);
    const auto saved = earlier->Workbooks().Add();
    saved->ActiveSheet()->setName(QStringLiteral("Auszug 1020"));
    saved->ActiveSheet()->Range("A1").setValue(QStringLiteral("Kontoauszug 2025"));
    foundation::MarkWorkbook(saved, true);
    saved->SaveAs(suite.filePath(QStringLiteral("Bericht 2025.xlsx")));
    settings.save("Tarvelo\\TLX5", "Interface\\RecentFiles", "Item001", "String>< >" + files[1]);
    JournalShown shown(suite.path());
    ASSERT_NO_FATAL_FAILURE(shown.start());
    host::SpreadsheetWindow& window = shown.host.window();
    const auto application = shown.host.session().application();
    const auto journal = shown.journal;
    journal->Range("A4").setValue(QStringLiteral("vor dem Aktualisieren"));

    window.openWorkbook(suite.filePath(QStringLiteral("Bericht 2025.xlsx")));
    const auto opened = application->ActiveWorkbook();
    ASSERT_EQ(opened->Name(), "Bericht 2025.xlsx");
    QAction* refresh = shown.host.menus().action(QStringLiteral("F_ViewRefresh"));
    QStringList told;
    shown.answers.expect([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << describe(modal).toStdString();
        told << box->windowTitle() + ": " + box->text();
        box->buttons().first()->click();
    });
    refresh->trigger();
    window.synchronize();
    EXPECT_EQ(told,
        QStringList({"Aktualisieren: Das Blatt 'Auszug 1020' hat keinen Bericht, der aktualisiert werden kann. Nur die "
                     "Berichte, die das Add-in in dieser Sitzung geschrieben hat, lassen sich aktualisieren."}));
    EXPECT_EQ(application->ActiveWorkbook(), opened);
    EXPECT_EQ(window.grid().sheet()->Name(), "Auszug 1020");
    EXPECT_EQ(journal->Range("A4").Value(), value::Variant(QStringLiteral("vor dem Aktualisieren")));

    // A report written into the opened file is the view last activated; back on Mappe1, whose
    // journal stayed its active sheet, the journal is refreshed, not that report.
    shown.answers.expect([](QWidget* modal) {
        auto* dialog = qobject_cast<ui::QtFormDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << describe(modal).toStdString();
        dialog->okButton()->click();
    });
    shown.host.menus().action(QStringLiteral("F_ViewAccountCatalog"))->trigger();
    window.synchronize();
    const auto catalog = application->ActiveSheet();
    ASSERT_EQ(catalog->Name(), "Kontenkatalog");
    ASSERT_EQ(catalog->Parent(), opened);
    catalog->Range("A5").setValue(QStringLiteral("vor dem Aktualisieren"));
    journal->Parent()->Activate();
    window.synchronize();
    refresh->trigger();
    window.synchronize();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(application->ActiveSheet(), journal);
    EXPECT_NE(journal->Range("A4").Value(), value::Variant(QStringLiteral("vor dem Aktualisieren")));
    EXPECT_EQ(catalog->Range("A5").Value(), value::Variant(QStringLiteral("vor dem Aktualisieren")));

    for (int changed = 0; changed < 2; ++changed)
        shown.answers.expect([](QWidget* modal) { clickNo(qobject_cast<QMessageBox*>(modal)); });
    window.close();
    EXPECT_EQ(shown.answers.unexpected(), QStringList());
}

// The text of the window's progress beside the status bar's.
QString progressText(const host::SpreadsheetWindow& window)
{
    const QList<QLabel*> labels = window.statusBar()->findChildren<QLabel*>();
    return labels.size() > 1 ? labels[1]->text() : QString();
}

// While the Kontenkatalog's dialog is open, the status bar shows that a command runs, not the rows
// of the journal the command before wrote.
TEST_F(GuiHostTest, AFinishedCommandsProgressDoesNotComeBackWhileTheNextOneAsks)
{
    settings.save("Tarvelo\\TLX5", "Interface\\RecentFiles", "Item001", "String>< >" + files[1]);
    JournalShown shown(suite.path());
    ASSERT_NO_FATAL_FAILURE(shown.start());
    host::SpreadsheetWindow& window = shown.host.window();
    EXPECT_EQ(progressText(window), "");

    QString whileAsked;
    shown.answers.expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<ui::QtFormDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << describe(modal).toStdString();
        EXPECT_EQ(dialog->windowTitle(), "Kontenkatalog");
        window.synchronize();
        whileAsked = progressText(window);
        dialog->okButton()->click();
    });
    shown.host.menus().action(QStringLiteral("F_ViewAccountCatalog"))->trigger();
    window.synchronize();
    EXPECT_EQ(shown.answers.pending(), 0);
    EXPECT_EQ(whileAsked, "Befehl läuft ... (Esc bricht ab)");
    EXPECT_EQ(window.grid().sheet()->Name(), "Kontenkatalog");
    EXPECT_EQ(progressText(window), "");

    shown.answers.expect([](QWidget* modal) { clickNo(qobject_cast<QMessageBox*>(modal)); });
    window.close();
    EXPECT_EQ(shown.answers.unexpected(), QStringList());
}

// Quitting right after opening a year asks nothing: the start workbook is untouched.
TEST_F(GuiHostTest, QuittingRightAfterOpeningAYearAsksNothing)
{
    settings.save("Tarvelo\\TLX5", "Interface\\RecentFiles", "Item001", "String>< >" + files[1]);
    WindowAnswers answers;
    host::QtHostServices services;
    host::GuiHost host({suite.path(), suite.filePath(QStringLiteral("trace.log"))});
    QSignalSpy quit(&host, &host::GuiHost::quitRequested);
    host.start();
    ASSERT_NO_FATAL_FAILURE(openRecentYear());
    host.window().synchronize();
    ASSERT_EQ(host.session().application()->Workbooks().Count(), 1);
    host.window().close();
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(answers.unexpected(), QStringList());
}

// The accounts marked for deletion printed directly into the new workbook the batch makes: the
// statements go to the printer and out of the workbook, which nothing was written to, so quitting
// asks nothing.
TEST_F(GuiHostTest, QuittingAfterADirectPrintOfTheBatchStatementsAsksNothing)
{
    suite::SqliteDb(files[1]).exec(
        QStringLiteral("UPDATE Accounts SET DeleteOnCloture = -1 WHERE Code IN ('1020', '1021')"));
    settings.save("Tarvelo\\TLX5", "Interface\\RecentFiles", "Item001", "String>< >" + files[1]);
    WindowAnswers answers;
    host::QtHostServices services;
    host::GuiHost host({suite.path(), suite.filePath(QStringLiteral("trace.log"))});
    QSignalSpy quit(&host, &host::GuiHost::quitRequested);
    QStringList printed;
    host.session().application()->setSheetPrinter(
        [&printed](xl::Worksheet& sheet, bool) { printed << sheet.Parent()->Name() + ": " + sheet.Name(); });
    host.start();
    ASSERT_NO_FATAL_FAILURE(openRecentYear());
    host.window().synchronize();

    // The options dialog: "direkt ausdrucken", a new workbook as offered; then the summary.
    bool newWorkbook = false;
    answers.expect([&](QWidget* modal) {
        auto* dialog = qobject_cast<ui::QtFormDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << describe(modal).toStdString();
        const auto options = dialog->fields()->editor(QStringLiteral("optPrint"))->findChildren<QRadioButton*>();
        ASSERT_EQ(options.size(), 2);
        options[1]->click();
        newWorkbook = qobject_cast<QCheckBox*>(dialog->fields()->editor(QStringLiteral("chkNewWorkBook")))->isChecked();
        dialog->okButton()->click();
    });
    QString summary;
    answers.expect([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << describe(modal).toStdString();
        summary = box->text();
        box->buttons().first()->click();
    });
    host.menus().action(QStringLiteral("F_CloturePrintDeleted"))->trigger();
    EXPECT_EQ(answers.pending(), 0);
    EXPECT_TRUE(newWorkbook);
    EXPECT_TRUE(summary.contains("2  Kontoauszüge")) << summary.toStdString();
    EXPECT_EQ(printed, QStringList({"Mappe2: Auszug 1020", "Mappe2: Auszug 1021"}));
    const auto application = host.session().application();
    ASSERT_EQ(application->Workbooks().Count(), 2);
    EXPECT_EQ(application->ActiveWorkbook()->Name(), "Mappe2");
    EXPECT_EQ(application->ActiveWorkbook()->Sheets().Count(), 1);

    host.window().close();
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(answers.unexpected(), QStringList());
}

TEST_F(GuiHostTest, EveryBillingCommandIsInTheBillingMenuAndWritesItsSheet)
{
    testsupport::copyDemoModules(addintest::demoFiles(), suite.path());
    settings.save("Tarvelo\\TLX5", "Interface\\RecentFiles", "Item001", "String>< >" + files[1]);
    WindowAnswers answers;
    host::QtHostServices services;
    host::GuiHost host({suite.path(), suite.filePath(QStringLiteral("trace.log"))});
    host.start();
    ASSERT_NO_FATAL_FAILURE(openRecentYear());
    auto& window = host.window();
    window.synchronize();

    QMenu* billing = nullptr;
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>())
        if (QString(menu->title()).remove(u'&') == "Fakturierung")
            billing = menu;
    ASSERT_NE(billing, nullptr);
    QStringList inMenu;
    for (const QAction* action : billing->findChildren<QAction*>())
        if (action->objectName().startsWith("B_")) {
            inMenu << action->objectName();
            EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
        }
    EXPECT_EQ(inMenu.size(), 19) << inMenu.join(", ").toStdString();

    // The lists without a dialog, from the menu.
    for (const auto& [command, sheetName] : {std::pair {"B_SetsView", "BESR Einstellungen"},
             std::pair {"B_ImportList", "BESR Import"}, std::pair {"B_RunsWordFields", "Seriendruckfelder"}}) {
        host.menus().action(QString::fromLatin1(command))->trigger();
        window.synchronize();
        ASSERT_NE(window.grid().sheet(), nullptr) << command;
        EXPECT_EQ(window.grid().sheet()->Name(), QString::fromUtf8(sheetName));
    }
    answers.expect([](QWidget* modal) { clickNo(qobject_cast<QMessageBox*>(modal)); });
    host.window().close();
    EXPECT_EQ(answers.unexpected(), QStringList());
}

TEST(LongCommand, EscPressedDuringARowLoopIsAnsweredWithinASecond)
{
    host::HostPlatform platform;
    ui::ScopedScriptedMessageBox boxes;
    boxes.enqueue(ui::Answer::Yes);
    QWidget window;
    window.show();
    foundation::ResetEscape();
    QElapsedTimer clock;
    clock.start();
    qint64 pressedAt = -1;
    QTimer::singleShot(200, &window, [&] {
        pressedAt = clock.elapsed();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    // A loop that writes rows and polls Esc between blocks, as the views do, without pumping itself.
    volatile double work = 0;
    bool stopped = false;
    while (!stopped && clock.elapsed() < 5000) {
        for (int i = 0; i < 20000; ++i)
            work = work + i * 0.5;
        stopped = foundation::EscapePressed();
    }
    EXPECT_TRUE(stopped);
    ASSERT_GE(pressedAt, 0);
    EXPECT_LT(clock.elapsed() - pressedAt, 1000);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text, "Abbrechen?");
}
