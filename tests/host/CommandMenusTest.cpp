// The module menus of the GUI host over the add-in's command names.

#include "host/CommandMenus.h"
#include "host/Mnemonics.h"
#include "core/OnAction.h"
#include "host/CommandCatalog.h"
#include "support/ValueTesting.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

using host::CommandMenus;

namespace {

// The entry's path of menu titles, from the menu bar down ("Finanz/Journale").
QString menuPath(const QAction* action)
{
    // Walks up through the parent menus, putting each title in front; the loop stops at the menu
    // bar, which is not a QMenu.
    QStringList titles;
    for (auto* menu = qobject_cast<QMenu*>(action->parent()); menu; menu = qobject_cast<QMenu*>(menu->parent()))
        titles.prepend(menu->title());
    return titles.join(QLatin1Char('/'));
}

} // namespace

TEST(CommandMenus, EveryCommandHasExactlyOneEntryThatSendsItsName)
{
    const QStringList names = core::OnAction().CommandNames();
    ASSERT_FALSE(names.isEmpty());
    QMenuBar bar;
    // The "Fenster" menu is passed as the point before which the module menus go in.
    QAction* window = bar.addMenu(QStringLiteral("Fenster"))->menuAction();
    QStringList sent;
    // The callback records each command name that an entry sends when triggered.
    auto* menus = new CommandMenus(&bar, window, names, [&](const QString& command) { sent << command; });

    QStringList entries;
    // Only plain entries with an object name count, which leaves out the "Fenster" menu's own
    // action, submenu actions and separators.
    for (QAction* action : bar.findChildren<QAction*>())
        if (!action->menu() && !action->isSeparator() && !action->objectName().isEmpty())
            entries << action->objectName();
    // Sorting both sides lets the comparison check one entry per name, with no extra or missing
    // ones.
    entries.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(entries, expected);

    for (const QString& name : names) {
        EXPECT_TRUE(host::commandHasCaption(name)) << name.toStdString() << " has no caption of its own";
        QAction* action = menus->action(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action->objectName(), name);
        const host::CommandEntry entry = host::commandEntry(name);
        EXPECT_EQ(action->text(), entry.caption);
        // An entry sits in its catalogue menu, or in menu/submenu when the catalogue gives a
        // submenu.
        EXPECT_EQ(menuPath(action), entry.submenu.isEmpty() ? entry.menu : entry.menu + '/' + entry.submenu)
            << name.toStdString();
    }
    EXPECT_EQ(menuPath(menus->action("F_ViewEntryJournalComplete")), "Finanz/Journale");
    // The module menus stand before "Fenster", in the catalogue's order.
    QStringList titles;
    for (QAction* action : bar.actions())
        titles << action->text();
    EXPECT_EQ(titles.last(), "Fenster");
    EXPECT_EQ(titles.first(), host::commandMenus().first());

    // Triggering entries from different menus sends their names in order.
    menus->action("F_ViewEntryJournalComplete")->trigger();
    menus->action("R_PersonsView")->trigger();
    EXPECT_EQ(sent, (QStringList {"F_ViewEntryJournalComplete", "R_PersonsView"}));
    // A name not given to the constructor has no action.
    EXPECT_EQ(menus->action("F_NoSuchCommand"), nullptr);
}

TEST(CommandMenus, OnlyRefreshFollowsTheHandler)
{
    QMenuBar bar;
    QStringList sent;
    // No window menu is given here, and Z_Extra is a name the catalogue lacks.
    CommandMenus menus(&bar, nullptr, {"F_ViewSum", "F_ViewRefresh", "Z_Extra"}, [&](const QString& c) { sent << c; });
    QAction* refresh = menus.action("F_ViewRefresh");
    ASSERT_NE(refresh, nullptr);
    // The refresh entry starts disabled and follows only setRefreshEnabled, while the other
    // entries stay enabled.
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(menus.action("F_ViewSum")->isEnabled());
    menus.setRefreshEnabled(true);
    EXPECT_TRUE(refresh->isEnabled());
    refresh->trigger();
    menus.setRefreshEnabled(false);
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(menus.action("F_ViewSum")->isEnabled());
    refresh->trigger(); // a disabled action sends nothing
    EXPECT_EQ(sent, QStringList {"F_ViewRefresh"});
    // A name the catalogue does not know keeps its name, in "Weitere".
    EXPECT_EQ(menuPath(menus.action("Z_Extra")), "Weitere");
    EXPECT_EQ(menus.action("Z_Extra")->text(), "Z_Extra");
}

TEST(CommandMenus, ACommandTheAddinWouldRefuseIsDisabledWithItsReason)
{
    QMenuBar bar;
    QStringList sent;
    QString reportingReason = QStringLiteral("Keine Reporting Datenbank geöffnet.");
    // A non-empty text from the refusal callback is the reason to disable an entry; an empty text
    // allows it. The reason is captured by reference, so later changes reach the next check.
    const auto refusal
        = [&](const QString& command) { return command.startsWith(QLatin1String("R_")) ? reportingReason : QString(); };
    CommandMenus menus(
        &bar, nullptr, {"F_ViewSum", "F_ViewRefresh", "R_PersonsView", "R_EntriesChargesProject"},
        [&](const QString& c) { sent << c; }, refusal);
    QAction* persons = menus.action("R_PersonsView");
    QAction* entries = menus.action("R_EntriesChargesProject");
    QAction* sum = menus.action("F_ViewSum");
    QAction* refresh = menus.action("F_ViewRefresh");
    const auto* menu = qobject_cast<QMenu*>(persons->parent());
    ASSERT_NE(menu, nullptr);
    // The menu shows tooltips so that the reason is visible.
    EXPECT_TRUE(menu->toolTipsVisible());

    // refreshAvailability asks the callback about each entry and sets its enabled state and
    // tooltip.
    menus.refreshAvailability();
    EXPECT_FALSE(persons->isEnabled());
    EXPECT_EQ(persons->toolTip(), reportingReason);
    EXPECT_FALSE(entries->isEnabled());
    EXPECT_TRUE(sum->isEnabled());
    persons->trigger();
    // A refused entry is disabled, so triggering it sends nothing.
    EXPECT_TRUE(sent.isEmpty());

    // The module's database opened: the menu enables the entry when it is about to show, and drops
    // the reason; the other entries follow on the next refresh.
    reportingReason.clear();
    Q_EMIT qobject_cast<QMenu*>(persons->parent())->aboutToShow();
    EXPECT_TRUE(persons->isEnabled());
    EXPECT_NE(persons->toolTip(), QStringLiteral("Keine Reporting Datenbank geöffnet."));
    reportingReason = QStringLiteral("Keine Finance Datenbank geöffnet.");
    menus.refreshAvailability();
    EXPECT_FALSE(entries->isEnabled());
    EXPECT_EQ(entries->toolTip(), reportingReason);

    // Refresh needs both: the handler's CanRefresh and no refusal.
    menus.setRefreshEnabled(true);
    EXPECT_TRUE(refresh->isEnabled());
    // A second CommandMenus, whose callback refuses everything, shows that setRefreshEnabled(true)
    // does not override a refusal.
    CommandMenus refused(
        &bar, nullptr, {"F_ViewRefresh"}, [](const QString&) {},
        [](const QString&) { return QStringLiteral("Keine Finance Datenbank geöffnet."); });
    refused.setRefreshEnabled(true);
    EXPECT_FALSE(refused.action("F_ViewRefresh")->isEnabled());
}

TEST(CommandMenus, EveryMenuAndEntryGetsItsOwnMnemonic)
{
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&Datei"));
    bar.addMenu(QStringLiteral("Fenster"));
    new CommandMenus(&bar, nullptr, core::OnAction().CommandNames(), [](const QString&) {});
    // assignMnemonics runs over the whole bar after the module menus are added. "&Datei" keeps its
    // own letter and stays first.
    host::assignMnemonics(bar);
    // Checks one level of entries: each marked letter, compared in lower case, must not already be
    // used in that level.
    const auto check = [](const QList<QAction*>& actions, const QString& where) {
        QSet<QChar> seen;
        for (const QAction* action : actions) {
            if (action->isSeparator())
                continue;
            const qsizetype at = action->text().indexOf(u'&');
            if (at < 0) {
                // Only when every letter of its text is taken by another entry.
                for (const QChar c : action->text())
                    EXPECT_TRUE(!c.isLetterOrNumber() || seen.contains(c.toLower()))
                        << where.toStdString() << ": " << action->text().toStdString();
                continue;
            }
            // The character after '&' is the mnemonic.
            const QChar letter = action->text()[at + 1].toLower();
            EXPECT_FALSE(seen.contains(letter)) << where.toStdString() << ": " << action->text().toStdString();
            seen.insert(letter);
        }
    };
    check(bar.actions(), QStringLiteral("Menüleiste"));
    EXPECT_EQ(bar.actions().first()->text(), "&Datei");
    for (QMenu* menu : bar.findChildren<QMenu*>())
        check(menu->actions(), menu->title());
}
