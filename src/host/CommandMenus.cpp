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

CommandMenus::CommandMenus(QMenuBar* bar, QAction* before, const QStringList& commandNames, Sender send)
    : QObject(bar)
    , m_bar(bar)
{
    std::vector<CommandEntry> entries;
    for (const QString& name : commandNames)
        entries.push_back(commandEntry(name));
    std::stable_sort(entries.begin(), entries.end(),
        [](const CommandEntry& a, const CommandEntry& b) { return a.order < b.order; });

    for (const QString& title : commandMenus()) {
        QMenu* menu = nullptr;
        QHash<QString, QMenu*> submenus;
        for (const CommandEntry& entry : entries) {
            if (entry.menu != title)
                continue;
            if (!menu) {
                menu = new QMenu(title, bar);
                bar->insertMenu(before, menu);
            }
            QMenu* into = menu;
            if (!entry.submenu.isEmpty()) {
                into = submenus.value(entry.submenu);
                if (!into) {
                    into = menu->addMenu(entry.submenu);
                    submenus.insert(entry.submenu, into);
                }
            }
            QAction* action = into->addAction(entry.caption);
            action->setObjectName(entry.name);
            connect(action, &QAction::triggered, this, [send, name = entry.name] { send(name); });
        }
    }
    setRefreshEnabled(false);
}

QAction* CommandMenus::action(const QString& command) const
{
    return m_bar->findChild<QAction*>(command);
}

void CommandMenus::setRefreshEnabled(bool enabled)
{
    if (QAction* refresh = action(RefreshCommand))
        refresh->setEnabled(enabled);
}

} // namespace host
