/*
 * Drives the older launcher window through its Qt widgets inside the recorded environment of
 * LauncherTest. SetUp clears gbUseNew, and the first call to window() creates, initialises and
 * shows the window once, keeping it in gfrmMainOld for the rest of the test. Tests read widget
 * state by object name: button() and label() look up children, and row() turns a list row's six
 * buttons into letters. TroubledReporting replaces the Reporting module so that a compact fails or
 * its database appears shared. troubledReporting() creates that module's database in the test
 * folder and installs it as the suite's Reporting module.
 */
#include "launcher/frmTLX5h.h"

#include "core/Globals.h"
#include "foundation/TextFunctions.h"
#include "launcher/LauncherTest.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/RecentFiles.h"
#include "suite/interface/SuiteInterface.h"
#include "suite/modules/DatabaseUsers.h"
#include "suite/modules/ReportingModule.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

using launcher::frmTLX5h;

using launchertest::click;
using launchertest::whenModal;

namespace {

// A Reporting module whose compact fails, or whose database another user has open as well.
class TroubledReporting : public suite::ReportingModule {
public:
    bool compactFails = false;
    bool sharedWithAnna = false;
    // The base compact is not called, so the result depends only on compactFails.
    bool DatabaseCompact(const value::Variant&) override { return !compactFails; }
    std::shared_ptr<suite::DatabaseUsers> Users() const override
    {
        class TwoUsers : public suite::DatabaseUsers {
        public:
            using DatabaseUsers::DatabaseUsers;
            QStringList UserList(int, bool, int) const override { return {"Luca D'Angelo", "Anna Meier"}; }
        };
        // When set, the returned users object lists two names, one of them the current user, so
        // the launcher sees a second user on the database; otherwise the base module's users are
        // returned.
        if (sharedWithAnna)
            return std::make_shared<TwoUsers>(DatabaseName(), "Luca D'Angelo");
        return ReportingModule::Users();
    }
};

} // namespace

class OlderLauncher : public launchertest::LauncherTest {
protected:
    void SetUp() override
    {
        LauncherTest::SetUp();
        // Cleared after the base SetUp, so every test in this fixture runs with the older window
        // selected.
        core::gbUseNew = false;
    }
    frmTLX5h& window()
    {
        // The window is built only on the first call; later calls reuse it until something resets
        // gfrmMainOld.
        if (!core::gfrmMainOld) {
            core::gfrmMainOld = core::createLauncherWindow(false);
            core::gfrmMainOld->Init();
            core::gfrmMainOld->ShowIt(false);
        }
        // A reference dynamic_cast throws std::bad_cast if the global window is of another kind,
        // which fails the test at once.
        return dynamic_cast<frmTLX5h&>(*core::gfrmMainOld);
    }
    QPushButton* button(const QString& name) { return window().findChild<QPushButton*>(name); }
    // The name must exist, because the lookup result is used without a check.
    QString label(const QString& name) { return window().findChild<QLabel*>(name)->text(); }
    // Which of the row's buttons are shown: f fix, h hide, p path, u up, d down, x delete.
    QString row(int i)
    {
        // Object names are the prefix followed by the row number, for example "btnFix2". The
        // letters follow this array's order, so the expected strings must too.
        const std::pair<const char*, char> buttons[]
            = {{"btnFix", 'f'}, {"btnHide", 'h'}, {"btnPath", 'p'}, {"btnUp", 'u'}, {"btnDown", 'd'}, {"btnDel", 'x'}};
        QString shown;
        for (const auto& [name, letter] : buttons)
            if (!button(QString::fromLatin1(name) + QString::number(i))->isHidden())
                shown += QLatin1Char(letter);
        return shown;
    }
    std::shared_ptr<TroubledReporting> troubledReporting()
    {
        auto reporting = std::make_shared<TroubledReporting>();
        reporting->setInterface(core::goSuiteInterface);
        reporting->DatabaseNew(folder.filePath("Reporting.tdb5r"));
        core::goReportingModule = reporting;
        return reporting;
    }
};

TEST_F(OlderLauncher, RecentRowsFromTheSuitesListOpenTheirDatabase)
{
    const auto recent = core::goSuiteInterface->RecentFiles();
    recent->Add(yearFile(2025));
    recent->Add(yearFile(2026));
    // Both files are in the list when this runs; the list's positions here are counted from 1,
    // like the window's rows.
    recent->setFixed(1, true);
    EXPECT_EQ(window().windowTitle(), "Tarvelo Suite");
    EXPECT_EQ(row(1), "fpdx"); // pinned, first: no up button
    EXPECT_EQ(row(2), "hpux"); // last: no down button
    EXPECT_EQ(row(3), "");
    EXPECT_EQ(button("btnPath2")->text(), "Alpenblick 2025");
    EXPECT_EQ(button("btnFinance")->text(), "(keine)");
    EXPECT_FALSE(button("btnClose")->isEnabled());

    button("btnHide2")->click();
    EXPECT_TRUE(recent->IsFixed(2));
    // Row 2 held the 2025 file, so moving it up puts 2025 at position 1 and leaves 2026 in row 2,
    // which the next click opens.
    button("btnUp2")->click();
    EXPECT_EQ(recent->Path(1), yearFile(2025));

    button("btnPath2")->click();
    // Opening from a recent row records the open with False as its last word, while opening
    // another year from the year rows records True.
    EXPECT_EQ(core.calls.first(), "Open " + yearFile(2026) + " False");
    EXPECT_GE(core.count("MainFormHide"), 1);
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2026));
    EXPECT_EQ(label("lblMandant"), "Alpenblick Treuhand AG");
    EXPECT_EQ(label("lblYear"), "Geschäftsjahr:  01.01.26 - 31.12.26");
    EXPECT_EQ(button("btnFinance")->text(), foundation::StrShorten(yearFile(2026), 85, 10));
    EXPECT_FALSE(button("btnPath1")->isEnabled());
    // After the open, the window is expected to be hidden.
    EXPECT_FALSE(window().isVisible());
}

TEST_F(OlderLauncher, YearRowsMarkTheOpenYearAndOpenOthersWithTheirFullPath)
{
    core::gbExcelManual = true;
    openYear(2026);
    // Year rows are numbered from 21. Row 21 is the open 2026 file and shows f while row 22 shows
    // h; after 2025 is opened the two marks swap.
    EXPECT_EQ(row(21), "fp");
    EXPECT_EQ(row(22), "hp");
    EXPECT_EQ(row(23), "");
    EXPECT_FALSE(button("btnLeft")->isEnabled());
    EXPECT_FALSE(button("btnRight")->isEnabled());
    // Opening the year view is expected to switch tabMain to its second tab.
    window().DatabaseOpenYear();
    EXPECT_EQ(window().findChild<QTabBar*>("tabMain")->currentIndex(), 1);

    button("btnHide22")->click();
    EXPECT_EQ(core.calls, QStringList {"Open " + yearFile(2025) + " True"});
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2025));
    EXPECT_EQ(row(21), "hp");
    EXPECT_EQ(row(22), "fp");
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().DatabaseOpenNext(false), "Alpenblick 2026.tdb5f");
}

TEST_F(OlderLauncher, ModuleButtonsNeedAnOpenFinanceDatabase)
{
    button("btnReporting")->click();
    button("btnRemitex")->click();
    // Neither click reaches the core; each only shows the message that a Finance database must be
    // open first.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[0].request.text,
        "Die Reporting Datenbank kann nur bearbeitet werden,\r\nwenn eine Finance Datenbank geöffnet ist!");
    EXPECT_EQ(boxes.shown()[0].request.title, "Tarvelo Handler V5");
    EXPECT_TRUE(core.calls.isEmpty());
}

TEST_F(OlderLauncher, AFailedReportingCompactClosesTheReportingDatabase)
{
    core::gbExcelManual = true;
    openYear(2026);
    const auto reporting = troubledReporting();
    reporting->compactFails = true;
    // The refresh makes the window pick up the Reporting module installed just before.
    window().FilesRefresh();
    EXPECT_EQ(button("btnReporting")->text(), foundation::StrShorten(reporting->DatabaseName(), 85, 10));
    EXPECT_TRUE(button("btnReportingEdit")->isEnabled());

    // The reaction is registered before the click that opens the modal action dialog.
    whenModal([](QWidget* dialog) { click(dialog, "btnCompact"); });
    button("btnReporting")->click();

    // Only the Reporting database is closed by the failed compact; Finance stays open and the
    // Reporting button falls back to "(keine)".
    EXPECT_EQ(reporting->Database(), nullptr);
    EXPECT_NE(core::goFinanceEngine->Database(), nullptr);
    EXPECT_EQ(button("btnReporting")->text(), "(keine)");
    EXPECT_FALSE(button("btnReportingEdit")->isEnabled());
}

TEST_F(OlderLauncher, CompactingIsRefusedWhileAnotherUserHasTheDatabaseOpen)
{
    core::gbExcelManual = true;
    openYear(2026);
    const auto reporting = troubledReporting();
    reporting->sharedWithAnna = true;
    // The queued Yes answers the question whether to see the other users.
    boxes.enqueue(ui::Answer::Yes);
    int stillOpen = 0;
    whenModal([&stillOpen](QWidget* dialog) {
        click(dialog, "btnCompact");
        // The dialog is expected to still be visible after the refused compact, and the bool adds
        // 1 to stillOpen; OK then closes it.
        stillOpen += dialog->isVisible();
        click(dialog, "btnOK");
    });
    button("btnReporting")->click();

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].request.text,
        "\"Komprimieren\" ist nicht möglich, da die Datenbank auch durch\r\n"
        " andere Benutzer geöffnet ist. Möchten Sie sie sehen?");
    EXPECT_EQ(boxes.shown()[0].request.title, "Komprimieren");
    EXPECT_EQ(stillOpen, 1);
    // The Yes answer leads to exactly one users display, and the Reporting database stays open.
    EXPECT_EQ(suiteUi.callsOf("DatabaseUsers").size(), 1);
    EXPECT_NE(reporting->Database(), nullptr);
}

TEST_F(OlderLauncher, ClosingTheWindowDropsTheRecentListAndShutsDown)
{
    window();
    // Closing records a single Kill and clears gfrmMainOld, so a later window() call would build a
    // new window.
    window().close();
    EXPECT_EQ(core.calls, QStringList {"Kill"});
    EXPECT_EQ(core::gfrmMainOld, nullptr);
}
