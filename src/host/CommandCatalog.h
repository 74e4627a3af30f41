#pragma once
// The host's menu entries for the add-in's commands: for each command name its module menu (by the
// name's prefix), an optional submenu and a German caption of the host's own. The add-in knows only
// the names; the menus are the host's business.

#include <QString>
#include <QStringList>

namespace host {

struct CommandEntry {
    QString name;
    QString menu; // the module menu in the menu bar
    QString submenu; // "" for an entry directly in the module menu
    QString caption;
    int order; // the entry's place in the menus; names the catalogue does not know come last
};

// The entry of a command name (compared without regard to case). A name the catalogue does not know
// keeps its name as caption and goes into the menu of its prefix, or into "Weitere" without one.
CommandEntry commandEntry(const QString& name);
// True when the catalogue has a caption of its own for the name.
bool commandHasCaption(const QString& name);
// The module menus in the order of the menu bar.
QStringList commandMenus();

} // namespace host
