#pragma once
// The module menus of the GUI host: one menu per module with every command the add-in lists, in the
// catalogue's order and submenus (CommandCatalog). Choosing an entry sends its command name; every
// entry stays enabled, since the add-in itself drops a command whose module is not ready. Only
// "Aktualisieren" (F_ViewRefresh) follows the handler's CanRefresh. Each entry's action carries the
// command name as its object name.

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenuBar;

namespace host {

class CommandMenus : public QObject {
    Q_OBJECT

public:
    using Sender = std::function<void(const QString& command)>;

    // Adds the module menus to the bar, before `before` (at the end when null).
    CommandMenus(QMenuBar* bar, QAction* before, const QStringList& commandNames, Sender send);

    // The entry of a command; null when the command is not in the menus.
    QAction* action(const QString& command) const;
    void setRefreshEnabled(bool enabled);

private:
    QMenuBar* m_bar;
};

} // namespace host
