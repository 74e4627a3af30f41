/*
 * Builds the module menus from the add-in's command names and keeps each entry's enabled state and
 * tool tip in step with the refusal callback. The constructor turns the names into catalogue
 * entries, sorts them by order and hangs every menu and submenu on watch(), so that showing a menu
 * passes each of its entries through refreshEntry(). Entries are found again only by their object
 * name under the bar, so action(), setRefreshEnabled() and refreshAvailability() rely on the
 * constructor naming each action after its command.
 */
#include "host/CommandMenus.h"

#include "host/CommandCatalog.h"

#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace host {

namespace {

const QString RefreshCommand = QStringLiteral("F_ViewRefresh");

} // namespace

CommandMenus::CommandMenus(
    QMenuBar* bar, QAction* before, const QStringList& commandNames, Sender send, Refusal refusal)
    : QObject(bar)
    , m_bar(bar)
    , m_refusal(std::move(refusal))
{
    std::vector<CommandEntry> entries;
    for (const QString& name : commandNames)
        entries.push_back(commandEntry(name));
    // A stable sort keeps the listed order among entries of equal order, so names the catalogue
    // does not know, which share the last place, keep the add-in's order.
    std::stable_sort(entries.begin(), entries.end(),
        [](const CommandEntry& a, const CommandEntry& b) { return a.order < b.order; });

    // Walking commandMenus() fixes the bar's order; an entry whose menu is not among these titles
    // gets no action at all.
    for (const QString& title : commandMenus()) {
        QMenu* menu = nullptr;
        QHash<QString, QMenu*> submenus;
        for (const CommandEntry& entry : entries) {
            if (entry.menu != title)
                continue;
            // The menu is made only on its first entry, so a module without commands adds nothing
            // to the bar.
            if (!menu) {
                menu = new QMenu(title, bar);
                // Every menu goes before the same action, so the menus end up side by side in the
                // order of commandMenus().
                bar->insertMenu(before, menu);
                watch(menu);
            }
            QMenu* into = menu;
            if (!entry.submenu.isEmpty()) {
                // The submenu table is local to one module menu, so the same submenu name under
                // two menus makes two submenus.
                into = submenus.value(entry.submenu);
                if (!into) {
                    into = menu->addMenu(entry.submenu);
                    submenus.insert(entry.submenu, into);
                    watch(into);
                }
            }
            QAction* action = into->addAction(entry.caption);
            action->setObjectName(entry.name);
            connect(action, &QAction::triggered, this, [send, name = entry.name] { send(name); });
        }
    }
    // Starts with refresh off until the handler allows it; this also gives the refresh entry its
    // refusal state right away.
    setRefreshEnabled(false);
}

void CommandMenus::watch(QMenu* menu)
{
    menu->setToolTipsVisible(true);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { refreshMenu(menu); });
}

QAction* CommandMenus::action(const QString& command) const
{
    // findChild searches all descendants of the bar, which reaches entries inside submenus too;
    // the first action with that object name wins.
    return m_bar->findChild<QAction*>(command);
}

void CommandMenus::setRefreshEnabled(bool enabled)
{
    m_refreshEnabled = enabled;
    if (QAction* refresh = action(RefreshCommand))
        refreshEntry(refresh);
}

void CommandMenus::refreshAvailability()
{
    // Unnamed actions and the actions that open submenus are skipped; only command entries are
    // evaluated.
    for (QAction* entry : m_bar->findChildren<QAction*>())
        if (!entry->objectName().isEmpty() && !entry->menu())
            refreshEntry(entry);
}

void CommandMenus::refreshMenu(QMenu* menu)
{
    for (QAction* entry : menu->actions())
        if (!entry->objectName().isEmpty() && !entry->menu())
            refreshEntry(entry);
}

void CommandMenus::refreshEntry(QAction* entry)
{
    // Without a refusal the reason stays empty, so the entry is enabled.
    const QString reason = m_refusal ? m_refusal(entry->objectName()) : QString();
    const bool refresh = entry->objectName() == RefreshCommand;
    entry->setEnabled(reason.isEmpty() && (!refresh || m_refreshEnabled));
    // An empty reason also clears the tool tip left by an earlier refusal.
    entry->setToolTip(reason);
}

} // namespace host
