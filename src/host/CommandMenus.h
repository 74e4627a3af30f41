#pragma once
// The module menus of the GUI host: one menu per module with every command the add-in lists, in the
// catalogue's order and submenus (CommandCatalog). Choosing an entry sends its command name. An entry
// whose command the add-in would refuse now (its module's database is not open) is disabled, with
// the reason as its tool tip; this is looked at again whenever a menu is about to show and on
// refreshAvailability() (after the handler's MenuRefresh). "Aktualisieren" (F_ViewRefresh) also
// follows the handler's CanRefresh. Each entry's action carries the command name as its object name.

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace host {

class CommandMenus : public QObject {
    Q_OBJECT

public:
    using Sender = std::function<void(const QString& command)>;
    // Why the command would be refused now; "" when it would run.
    using Refusal = std::function<QString(const QString& command)>;

    // Adds the module menus to the bar, before `before` (at the end when null). Without a refusal
    // every entry stays enabled.
    CommandMenus(QMenuBar* bar, QAction* before, const QStringList& commandNames, Sender send, Refusal refusal = {});

    // The entry of a command; null when the command is not in the menus.
    QAction* action(const QString& command) const;
    void setRefreshEnabled(bool enabled);
    // Enables or disables every entry by the refusal.
    void refreshAvailability();

private:
    // Shows tool tips in the menu and refreshes its entries before it shows.
    void watch(QMenu* menu);
    void refreshMenu(QMenu* menu);
    void refreshEntry(QAction* action);

    QMenuBar* m_bar;
    Refusal m_refusal;
    bool m_refreshEnabled = false;
};

} // namespace host
