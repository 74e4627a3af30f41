#pragma once
// The sheet popup menu: items with caption, key, parent key, icon number, enabled and check flags,
// shown at the mouse; Show returns the 1-based index of the chosen item, 0 when nothing was chosen.
// A caption "-" is a separator. Items whose parent key names another item's key form its submenu.
// The Qt menu is for people, the scripted one answers from a queue and records every menu shown.

#include "value/Variant.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

namespace ui {

struct PopupItem {
    QString caption;
    QString key;
    QString parentKey;
    int icon = 0;  // 0: no icon
    bool enabled = true;
    bool checked = false;
};

class PopupMenu {
public:
    virtual ~PopupMenu() = default;

    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    int Style() const { return m_style; }
    void setStyle(int style) { m_style = style; }

    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    // icon: a number, or Missing/Empty/Null for none. enabled and checked: Missing means True/False.
    void AddItem(const QString& caption, const QString& key = {}, const QString& parentKey = {},
                 const value::Variant& icon = value::Variant::missing(),
                 const value::Variant& enabled = value::Variant::missing(),
                 const value::Variant& checked = value::Variant::missing());
    // x, y: screen pixels, -1 for the mouse position. Returns the chosen item's index from 1, 0 for none.
    int Show(int x = -1, int y = -1);
    // The key of the item at a 1-based index; Error 9 outside.
    QString ItemKey(int index) const;

    const QList<PopupItem>& items() const { return m_items; }

protected:
    // Lets the user choose among the items; returns an index from 1, or 0.
    virtual int choose(const QList<PopupItem>& items, const QPoint& at) = 0;

private:
    QString m_fontName;
    int m_style = 0;
    QList<PopupItem> m_items;
};

// Answers from a queue of keys (or of "" for no choice) and records the items of every menu shown.
// With an empty queue nothing is chosen. A queued key that is missing or disabled counts as no choice.
class ScriptedPopupMenu : public PopupMenu {
public:
    void enqueueKey(const QString& key) { m_answers.push_back(key); }
    void clearAnswers() { m_answers.clear(); }
    const QList<QList<PopupItem>>& shown() const { return m_shown; }

protected:
    int choose(const QList<PopupItem>& items, const QPoint& at) override;

private:
    std::deque<QString> m_answers;
    QList<QList<PopupItem>> m_shown;
};

// A QMenu built from the items at the position, or at the mouse.
class QtPopupMenu : public PopupMenu {
protected:
    int choose(const QList<PopupItem>& items, const QPoint& at) override;
};

// Makes the popup menu the add-in creates; a host or test sets it (default: a ScriptedPopupMenu).
using PopupMenuFactory = std::function<std::shared_ptr<PopupMenu>()>;
std::shared_ptr<PopupMenu> createPopupMenu();
void setPopupMenuFactory(PopupMenuFactory factory);

}  // namespace ui
