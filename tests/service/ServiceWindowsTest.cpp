// The two windows offscreen: the main window's tree follows the tabs, "Expand" selects the root, the
// layout keeps its minimum; "Status" opens the status window, which lists the report, copies it and
// saves it, and shows the failure text of a save that cannot be written.

#include "platform/Clock.h"
#include "platform/ScreenMetrics.h"
#include "service/ServiceFixture.h"
#include "service/frmService.h"
#include "service/frmServiceStatus.h"
#include "ui/ScriptedMessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace service;

namespace {

// Installs the fake screen and clock for every window in the test and removes them in the
// destructor, before its members are destroyed, so no pointer to them is left installed.
class ServiceWindows : public ServiceFixture {
protected:
    ServiceWindows()
    {
        platform::setScreenMetrics(&screen);
        platform::setClock(&clock);
    }
    ~ServiceWindows() override
    {
        platform::setClock(nullptr);
        platform::setScreenMetrics(nullptr);
    }

    // Collects the column-0 texts of the direct children, in order.
    static QStringList childTexts(const QTreeWidgetItem* node)
    {
        QStringList texts;
        for (int i = 0; i < node->childCount(); ++i)
            texts.append(node->child(i)->text(0));
        return texts;
    }

    // Clicks "Status" on the main window and runs `check` on the status window while it is shown.
    void withStatusWindow(frmService& window, const std::function<void(frmServiceStatus&)>& check)
    {
        // The zero timer fires inside the event loop that the click enters while the status window
        // is shown. "reached" proves the check ran before the click returned.
        bool reached = false;
        QTimer::singleShot(0, [&] {
            auto* status = qobject_cast<frmServiceStatus*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves only the lambda, so "reached" stays false and the check
            // after the click reports it.
            ASSERT_NE(status, nullptr);
            reached = true;
            check(*status);
            // Closing the window ends its modal run, which lets the click return.
            status->close();
        });
        window.btnState()->click();
        EXPECT_TRUE(reached);
    }

    platform::FakeScreenMetrics screen;  // 15 twips per pixel
    // A fixed time, which the proposed save name at the end of the status test is built from.
    platform::FakeClock clock {value::Date::fromYmdHms(2026, 12, 14, 9, 5, 7)};
    // Records each message box instead of showing it, so tests can read what was shown.
    ui::ScopedScriptedMessageBox messages;
};

}  // namespace

TEST_F(ServiceWindows, SwitchingTabsRebuildsTheTreeUnderOneRoot)
{
    frmService window(*service);
    window.show();
    QTreeWidget* tree = window.TreeView1();
    const QStringList users = QStringList {"(Standard)"} + expectedUsers();

    struct Step {
        int tab;
        QStringList children;
    };
    QStringList variables;
    for (const QString& name : Service::EnvironmentNames())
        variables.append(name + "=" + service->Environment.Item(name));
    // The tabs are switched back and forth so that each switch is seen to rebuild the tree under
    // one root, not add to it.
    const Step steps[] = {{0, users}, {1, variables}, {0, users}, {1, variables}};
    for (const Step& step : steps) {
        window.tabMode()->setCurrentIndex(step.tab);
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        const QTreeWidgetItem* root = tree->topLevelItem(0);
        EXPECT_EQ(root->text(0), QStringLiteral("Tarvelo Suite 5"));
        EXPECT_TRUE(root->isExpanded());
        EXPECT_EQ(childTexts(root), step.children) << "tab " << step.tab;
    }
    // Every name is listed, with an empty value after '=' where the environment has none.
    EXPECT_EQ(variables.size(), 17);
    EXPECT_TRUE(variables.contains(QStringLiteral("COMPUTERNAME=")));
    EXPECT_EQ(window.tabMode()->tabText(0), QStringLiteral("Benutzer"));
    EXPECT_EQ(window.tabMode()->tabText(1), QStringLiteral("Umgebung"));
}

TEST_F(ServiceWindows, ExpandSelectsTheRoot)
{
    frmService window(*service);
    window.show();
    QTreeWidget* tree = window.TreeView1();
    // The third child is selected first, so the check shows that Expand moves the selection to the
    // root.
    tree->setCurrentItem(tree->topLevelItem(0)->child(2));
    window.btnExpand()->click();
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
}

TEST_F(ServiceWindows, LayoutKeepsTheMinimumAndFollowsTheRightEdge)
{
    frmService window(*service);
    window.show();
    // A size below the minimum is pushed back to it: 9045 / 15 = 603 and 5250 / 15 = 350.
    window.resize(100, 100);
    QApplication::processEvents();
    // 9045 x 5250 twips: frame at 7230, tree 6990 x 3810, tab strip as wide as the tree.
    EXPECT_EQ(window.size(), QSize(603, 350));
    // 7230 / 15 = 482, leaving the frame 603 - 482 = 121 pixels from the right edge.
    EXPECT_EQ(window.fraButtons()->x(), 482);
    // 6990 / 15 = 466 and 3810 / 15 = 254; the height leaves 350 - 254 = 96 pixels.
    EXPECT_EQ(window.TreeView1()->geometry(), QRect(16, 48, 466, 254));
    EXPECT_EQ(window.tabMode()->width(), 466);

    window.resize(903, 500);
    QApplication::processEvents();
    // The frame keeps its 121 pixels from the right edge at any width above the minimum.
    EXPECT_EQ(window.fraButtons()->x(), 903 - 121);
    // The tree ends where the frame starts and keeps the 96-pixel margin in height.
    EXPECT_EQ(window.TreeView1()->size(), QSize(903 - 121 - 16, 500 - 96));
}

TEST_F(ServiceWindows, StatusWindowKeepsItsMinimumAndTheListFollows)
{
    frmServiceStatus status;
    status.show();
    status.resize(100, 100);
    QApplication::processEvents();
    // 8730 x 5280 twips, wider when the clipboard notice needs it; the list 420 narrower and 1000
    // lower than the window beyond its place.
    const int width = std::max(582, status.Label2()->geometry().right() + 1 + 16);
    EXPECT_EQ(status.size(), QSize(width, 352));
    EXPECT_EQ(status.List1()->geometry(), QRect(16, 48, width - 16 - 28, 352 - 48 - 67));
    // The notice sits 8 pixels below the list, whose height is 352 - 48 - 67 = 237.
    EXPECT_EQ(status.Label2()->y(), 48 + 237 + 8);
    // The clipboard notice is not cut: it is as wide as its text, within the window.
    EXPECT_GE(status.Label2()->width(), status.Label2()->sizeHint().width());
    EXPECT_LE(status.Label2()->geometry().right(), status.width());
    EXPECT_EQ(status.btnSave()->geometry().right(), status.List1()->geometry().right());
    EXPECT_EQ(status.btnOpen()->pos(), status.btnSave()->pos());
}

TEST_F(ServiceWindows, StatusWindowListsCopiesAndSavesTheReport)
{
    frmService window(*service);
    window.show();
    const QString text = service->StatusText();
    const QString good = path(QStringLiteral("status.ini"));
    const QString blocker = writeBytes(QStringLiteral("plain-file"), "x");
    const QString unwritable = blocker + QStringLiteral("/status.ini");  // under a file: no folder, even for root
    QList<SaveFileRequest> requests;
    // One answer for each of the three saves in turn: the good path, the path under a file, and an
    // empty answer that cancels.
    QStringList answers = {good, unwritable, QString()};

    withStatusWindow(window, [&](frmServiceStatus& status) {
        EXPECT_EQ(status.windowTitle(), QStringLiteral("TLX5 -VidozezOvurazi Status"));
        QStringList rows;
        for (int i = 0; i < status.List1()->count(); ++i)
            rows.append(status.List1()->item(i)->text());
        // The report ends with CR LF, so splitting it leaves an empty last row.
        EXPECT_EQ(rows, text.split(QStringLiteral("\r\n")));
        EXPECT_EQ(rows.last(), QString());
        // Opening the window has already copied the whole report to the clipboard.
        EXPECT_EQ(QApplication::clipboard()->text(), text);
        EXPECT_TRUE(status.Label2()->isVisible());

        // Replaces the file dialog; takeFirst hands out the answers in the order of the clicks.
        status.setSaveFileChooser([&](QWidget*, const SaveFileRequest& request) {
            requests.append(request);
            return answers.takeFirst();
        });
        for (int i = 0; i < 3; ++i)
            status.btnSave()->click();
    });

    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].title, QStringLiteral("Status-Ini-Datei erstellen"));
    EXPECT_EQ(requests[0].proposedName, QStringLiteral("20261214-090507-ZiZezaze.ini"));
    // The saved file holds the ANSI encoding of the report.
    EXPECT_EQ(readBytes(good), AnsiEncode(text));
    EXPECT_FALSE(QFile::exists(unwritable));

    ASSERT_EQ(messages.shown().size(), 2);  // the cancelled dialog shows nothing
    const ui::MessageBoxRequest& saved = messages.shown()[0].request;
    EXPECT_EQ(saved.text, QStringLiteral("VidozezOvurazi Ini-Datei geschrieben\r\n") + good);
    EXPECT_EQ(saved.icon(), ui::style::Information);
    EXPECT_EQ(saved.title, QStringLiteral("tlx5v2"));
    const ui::MessageBoxRequest& failed = messages.shown()[1].request;
    // The failure text has the same form as the one TextFileWrite returns.
    EXPECT_EQ(failed.text, QStringLiteral("File=") + unwritable + QStringLiteral(", Err=Pfad nicht gefunden"));
    EXPECT_EQ(failed.icon(), ui::style::Critical);
}
