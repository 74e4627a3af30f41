/*
 * Tests the newer launcher window frmTLX5h1 on the LauncherTest fixture: its recent-file buttons
 * and popup, the business-year chooser, year navigation, closing and killing, the options dialog
 * and the details dialog. window() makes the window on first use and keeps it in core::gfrmMain.
 * Each test drives the window with clicks, sent mouse events or direct method calls. It then
 * checks RecordingCore.calls, the database the finance engine has open and the settings in memory.
 * A modal dialog is answered by a whenModal registered before the click that opens it, because
 * exec blocks inside that click.
 */
#include "launcher/frmTLX5h1.h"

#include "core/Globals.h"
#include "core/LauncherWindow.h"
#include "launcher/LauncherTest.h"
#include "launcher/frmTLX5h.h"
#include "launcher/frmTLX5hOptions.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/interface/ExcelSettings.h"
#include "suite/interface/SuiteInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

using launcher::frmTLX5h1;

using launchertest::click;
using launchertest::whenModal;

namespace {

const QString App = QStringLiteral("Tarvelo\\TLX5");
const QString RecentSection = QStringLiteral("Interface\\RecentFiles");

} // namespace

class LauncherWindow : public launchertest::LauncherTest {
protected:
    // The launcher window as Handler.Init makes it, loaded and shown.
    frmTLX5h1& window()
    {
        // Made once per test, so recent entries stored before the first call are the ones it
        // loads.
        if (!core::gfrmMain) {
            core::gfrmMain = core::createLauncherWindow(true);
            core::gfrmMain->ShowIt(false);
        }
        return dynamic_cast<frmTLX5h1&>(*core::gfrmMain);
    }
    QPushButton* button(const QString& name) { return window().findChild<QPushButton*>(name); }
    QString actualText() { return window().findChild<QLabel*>("lblActual")->text(); }
    // Tests call this before window() first makes the window. A value carrying "<X>" loads as
    // pinned, shown by the "fix" tag.
    void storeRecent(const QStringList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            settings.save(App, RecentSection, launcher::RecentList::StoreKey(i), values[i]);
    }
};

TEST_F(LauncherWindow, OpensADemoYearFromTheRecentListAndHandsOver)
{
    storeRecent({"String><X>" + yearFile(2025), "String>< >" + yearFile(2026)});
    ASSERT_TRUE(window().isVisible());
    EXPECT_EQ(button("btnRecent0")->text(), "Alpenblick 2025.tdb5f");
    EXPECT_EQ(button("btnRecent0")->property("tag").toString(), "fix");
    EXPECT_EQ(button("btnRecent1")->toolTip(), yearFile(2026));
    EXPECT_FALSE(button("btnRecent2")->isVisible());
    // With no database open, Close is disabled and the business-year button is hidden.
    EXPECT_FALSE(button("btnClose")->isEnabled());
    EXPECT_FALSE(button("btnBusinessYears")->isVisible());

    button("btnRecent1")->click();

    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2026));
    // Opening from a recent button passes noRecentFiles True, then hides the window, because
    // gbExcelManual is false.
    EXPECT_EQ(core.calls, (QStringList {"Open " + yearFile(2026) + " True", "MainFormHide"}));
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(window().isEnabled());
    EXPECT_EQ(actualText(),
        "Datenbank: Alpenblick 2026\r\nGeschäftsjahr: 01.01.2026 - 31.12.2026\r\n"
        "Mandant: Alpenblick Treuhand AG");
    // The button of the year now open is disabled.
    EXPECT_FALSE(button("btnRecent0")->isEnabled());
    EXPECT_TRUE(button("btnClose")->isEnabled());
    // A listed path keeps its place.
    EXPECT_EQ(window().recentList().at(1).path, yearFile(2026));
}

TEST_F(LauncherWindow, ARecentFileThatNoLongerOpensLeavesTheNoDatabaseState)
{
    // This file is never created. Because nothing was open before, RecordingCore does not reopen
    // anything and the engine keeps no database.
    const QString gone = folder.filePath("Verschwunden 2020.tdb5f");
    storeRecent({"String>< >" + gone});
    button("btnRecent0")->click();
    EXPECT_EQ(core::goFinanceEngine->Database(), nullptr);
    EXPECT_EQ(core.count("MainFormHide"), 0);
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().isEnabled());
    EXPECT_TRUE(button("btnRecent0")->isEnabled());
    EXPECT_FALSE(button("btnClose")->isEnabled());
    EXPECT_EQ(boxes.shown().size(), 1); // the suite's own message
}

TEST_F(LauncherWindow, OpensTheYearChosenInTheBusinessYearChooser)
{
    // "Excel manual" keeps the window up after an open, so the chooser button can be reached.
    core::gbExcelManual = true;
    storeRecent({"String>< >" + yearFile(2026)});
    button("btnRecent0")->click();
    ASSERT_TRUE(window().isVisible()); // "Excel manuell starten": the window stays up
    ASSERT_TRUE(button("btnBusinessYears")->isVisible());
    core.calls.clear();

    QStringList shown;
    // A desktop's font, larger than the offscreen one: the columns must not assume a text width.
    const QFont font = QApplication::font();
    QFont larger = font;
    larger.setPointSizeF(font.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    // Registered before the click, because the chooser's exec runs inside the click.
    whenModal([&shown](QWidget* chooser) {
        auto* list = chooser->findChild<QTreeWidget*>("ListView1");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(1);
        // Every column at its default size shows its entries whole ("31.12.2026", not "31.12.2…6").
        const QAbstractItemView* view = list;
        for (int column = 0; column < list->columnCount(); ++column)
            EXPECT_GE(list->columnWidth(column), view->sizeHintForColumn(column)) << column;
        shown << list->currentItem()->text(1);
        list->setCurrentItem(list->topLevelItem(1));
        click(chooser, "btnQuit");
    });
    button("btnBusinessYears")->click();
    // Restored only after the click returns, which is when the chooser has closed.
    QApplication::setFont(font);

    // The list shows 2026 and then 2025, and the open year, 2026, is the preselected item.
    EXPECT_EQ(shown, (QStringList {"Alpenblick 2026", "Alpenblick 2025", "Alpenblick 2026"}));
    // A single open through the core, with no MainFormHide, because manual mode keeps the window
    // shown.
    EXPECT_EQ(core.calls, QStringList {"Open " + yearFile(2025) + " True"});
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2025));
    EXPECT_TRUE(window().isVisible());
    // The chosen year entered the list below the pinned entries.
    EXPECT_EQ(window().recentList().at(0).path, yearFile(2025));

    // The Excel button hides the window, which the open itself did not.
    button("btnExcel")->click();
    EXPECT_EQ(core.calls.last(), "MainFormHide");
    EXPECT_FALSE(window().isVisible());
}

TEST_F(LauncherWindow, CancellingTheChooserOpensNothing)
{
    core::gbExcelManual = true;
    openYear(2026);
    window().FilesRefresh();
    core.calls.clear();
    // Cancelling makes no call to the core.
    whenModal([](QWidget* chooser) { click(chooser, "btnCancel"); });
    window().DatabaseOpenYear();
    EXPECT_TRUE(core.calls.isEmpty());
    EXPECT_EQ(core::goFinanceEngine->DatabaseName(), yearFile(2026));
}

TEST_F(LauncherWindow, YearNavigationOpensTheNeighbourInTheOpenYearsFolder)
{
    core::gbExcelManual = true;
    openYear(2026);
    window().FilesRefresh();
    core.calls.clear();
    // With false, a neighbour's name is returned without opening it, which is why calls stays
    // empty. With true, it is opened, as DatabaseOpenFirst shows. An empty string means there is
    // no neighbour, as with Next from 2026 and Previous from 2025.
    EXPECT_EQ(window().DatabaseOpenPrevious(false), "Alpenblick 2025.tdb5f");
    EXPECT_EQ(window().DatabaseOpenNext(true), "");
    EXPECT_TRUE(core.calls.isEmpty());
    EXPECT_EQ(window().DatabaseOpenFirst(true), "Alpenblick 2025.tdb5f");
    EXPECT_EQ(core.calls, QStringList {"Open " + yearFile(2025) + " True"});
    EXPECT_EQ(window().DatabaseOpenLast(false), "Alpenblick 2026.tdb5f");
    EXPECT_EQ(window().DatabaseOpenPrevious(false), "");
}

TEST_F(LauncherWindow, ClosingTheWindowSavesTheListAndShutsTheAddinDownOnce)
{
    storeRecent({"String><X>" + yearFile(2025)});
    // A new entry goes to the top. Removing the pinned 2025 and adding it again gives an unpinned
    // 2025 above 2026, which is the order stored below.
    window().FileAdd(yearFile(2026));
    window().FileRemove(yearFile(2025));
    window().FileAdd(yearFile(2025));
    // Only a weak reference is kept, so that the window's destruction can be checked.
    const std::weak_ptr<core::LauncherWindow> weak = core::gfrmMain;

    window().close();

    // Closing calls Kill once; that call's own Unload does not add a second.
    EXPECT_EQ(core.calls, QStringList {"Kill"});
    EXPECT_EQ(core::gfrmMain, nullptr);
    EXPECT_TRUE(weak.expired());
    const QList<platform::SettingPair> stored {
        {"Item001", "String>< >" + yearFile(2025)}, {"Item002", "String>< >" + yearFile(2026)}};
    EXPECT_EQ(settings.readSection(App, RecentSection), stored);
}

TEST_F(LauncherWindow, KillUnloadsTheWindowWhichSavesItsList)
{
    window().FileAdd(yearFile(2026));
    // The first Kill unloads the window, which calls Kill again. That second call returns because
    // m_killed is set, and unloading saves the single listed entry.
    core.HandlerKill();
    EXPECT_EQ(core.calls, (QStringList {"Kill", "Kill"})); // the window's own call returns at once
    EXPECT_EQ(settings.readSection(App, RecentSection).size(), 1);
}

TEST_F(LauncherWindow, RecentPopupPinsRemovesAndOpens)
{
    storeRecent({"String>< >" + yearFile(2025), "String>< >" + yearFile(2026)});
    QMouseEvent right(
        QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // The scripted popup answers the next menu with the queued key. FixIt on the second entry,
    // 2026, moves it to the top as pinned.
    popup->enqueueKey("FixIt");
    QCoreApplication::sendEvent(button("btnRecent1"), &right);
    EXPECT_EQ(window().recentList().at(0).path, yearFile(2026));
    EXPECT_TRUE(window().recentList().at(0).pinned);
    EXPECT_EQ(popup->shown().size(), 1);
    // The one popup shown offered six entries.
    EXPECT_EQ(popup->shown()[0].size(), 6);

    popup->enqueueKey("Delete");
    // After pinning, btnRecent0 is 2026, so Delete leaves only 2025.
    QCoreApplication::sendEvent(button("btnRecent0"), &right);
    EXPECT_EQ(window().recentList().Count(), 1);
    EXPECT_FALSE(button("btnRecent1")->isVisible());

    popup->enqueueKey("Open");
    QCoreApplication::sendEvent(button("btnRecent0"), &right);
    // An open from the popup passes noRecentFiles False, unlike the button click, which passes
    // True.
    EXPECT_EQ(core.calls.first(), "Open " + yearFile(2025) + " False");
}

TEST_F(LauncherWindow, DoubleClickOnTheBackgroundChoosesTheOlderWindowForTheNextStart)
{
    QMouseEvent twice(
        QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window(), &twice);
    // Both keys are written: UseOld on and UseNew off, while the window stays shown.
    EXPECT_EQ(settings.read(App, "Interface\\Config", "UseOld"), "Boolean>True");
    EXPECT_EQ(settings.read(App, "Interface\\Config", "UseNew"), "Boolean>False");
    EXPECT_TRUE(window().isVisible());
}

TEST_F(LauncherWindow, TheFactoryMakesTheWindowThatUseOldSelects)
{
    const auto newer = core::createLauncherWindow(true);
    const auto older = core::createLauncherWindow(false);
    EXPECT_NE(dynamic_cast<frmTLX5h1*>(newer.get()), nullptr);
    EXPECT_NE(dynamic_cast<launcher::frmTLX5h*>(older.get()), nullptr);
    EXPECT_TRUE(older->isOld());
}

TEST_F(LauncherWindow, OptionsStoreExcelManualOnlyWithOk)
{
    // The answer is registered first, because ShowIt blocks in the dialog's exec.
    const auto run = [this](bool tick, const char* button) {
        whenModal([tick, button](QWidget* dialog) {
            dialog->findChild<QCheckBox*>("chkExcelManual")->setChecked(tick);
            click(dialog, button);
        });
        launcher::frmTLX5hOptions options;
        options.ShowIt();
    };
    // Cancel leaves the global, the suite setting and the stored value untouched.
    run(true, "btnCancel");
    EXPECT_FALSE(core::gbExcelManual);
    EXPECT_FALSE(core::goSuiteInterface->ExcelSettings()->ExcelManual());
    EXPECT_EQ(settings.read(App, "Interface\\Config", "ExcelManual"), "");

    run(true, "btnOK");
    EXPECT_TRUE(core::gbExcelManual);
    EXPECT_TRUE(core::goSuiteInterface->ExcelSettings()->ExcelManual());
    EXPECT_EQ(settings.read(App, "Interface\\Config", "ExcelManual"), "Boolean>True");

    // The option takes effect at once: the next open leaves the window up.
    storeRecent({"String>< >" + yearFile(2026)});
    // button() makes the window here, after the option was set and the recent entry stored.
    button("btnRecent0")->click();
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(core.count("MainFormHide"), 0);
}

TEST_F(LauncherWindow, DetailsDialogOpensAReportingDatabaseAndOffersItsMaintenance)
{
    core::gbExcelManual = true;
    openYear(2026);
    window().FilesRefresh();
    button("btnDetails")->click();
    auto* details = window().findChild<QDialog*>("frmTLX5hDetails");
    ASSERT_NE(details, nullptr);
    const auto shown = [details](const char* name) { return !details->findChild<QWidget*>(name)->isHidden(); };
    EXPECT_TRUE(shown("fraProperties"));
    EXPECT_FALSE(shown("fraAction"));
    EXPECT_EQ(details->findChild<QLabel*>("lblDatabase")->text(), yearFile(2026));

    // With no database of this kind open, the action frame shows, the service frame stays hidden
    // and Close is disabled.
    details->findChild<QAbstractButton*>("optDatabase1")->click();
    EXPECT_TRUE(shown("fraAction"));
    EXPECT_FALSE(shown("fraService"));
    EXPECT_FALSE(details->findChild<QPushButton*>("btnClose")->isEnabled());

    const QString reporting = folder.filePath("Zeiten.tdb5r");
    // The scripted suite dialog answers the new-database request with this path.
    suiteUi.answer("ReportingDatabaseNew", {{"Path", reporting}});
    details->findChild<QPushButton*>("btnNew")->click();
    EXPECT_EQ(details->findChild<QLabel*>("lblDatabase")->text(), reporting);
    EXPECT_TRUE(shown("fraService"));
    EXPECT_TRUE(details->findChild<QPushButton*>("btnClose")->isEnabled());
    EXPECT_FALSE(details->findChild<QPushButton*>("btnOpen")->isEnabled());

    details->findChild<QPushButton*>("btnQuit")->click();
    // Deferred deletes are flushed so that a dialog deleted with deleteLater no longer counts as a
    // child.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window().findChild<QDialog*>("frmTLX5hDetails"), nullptr);
}
