/*
 * Collects items in order and shows them through choose, which a scripted menu and a Qt menu each
 * implement; Show and ItemKey count from 1, and 0 means nothing chosen. createPopupMenu uses the
 * factory a host set.
 */
#include "ui/PopupMenu.h"

#include "value/Conversions.h"
#include "value/Error.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QMenu>

namespace ui {

void PopupMenu::AddItem(const QString& caption, const QString& key, const QString& parentKey,
                        const value::Variant& icon, const value::Variant& enabled, const value::Variant& checked)
{
    PopupItem item;
    item.caption = caption;
    item.key = key;
    item.parentKey = parentKey;
    // Arguments without a value leave the icon at 0 and the item enabled and unchecked.
    item.icon = icon.hasValue() ? value::CLng(icon) : 0;
    item.enabled = enabled.hasValue() ? value::CBool(enabled) : true;
    item.checked = checked.hasValue() ? value::CBool(checked) : false;
    m_items.append(item);
}

int PopupMenu::Show(int x, int y)
{
    // The pair (-1, -1) opens the menu at the mouse pointer.
    const QPoint at = (x == -1 && y == -1) ? QCursor::pos() : QPoint(x, y);
    const int chosen = choose(m_items, at);
    // Any result outside 1 to Count becomes 0.
    return chosen >= 1 && chosen <= Count() ? chosen : 0;
}

QString PopupMenu::ItemKey(int index) const
{
    if (index < 1 || index > Count())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_items[index - 1].key;
}

int ScriptedPopupMenu::choose(const QList<PopupItem>& items, const QPoint&)
{
    // Every shown menu's items are appended to the record.
    m_shown.append(items);
    // Each show takes the next scripted key; no key left, an empty key, an unknown key, a
    // separator or a disabled item answers 0.
    if (m_answers.empty())
        return 0;
    const QString key = m_answers.front();
    m_answers.pop_front();
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].key == key && items[i].caption != QStringLiteral("-"))
            return items[i].enabled ? i + 1 : 0;
    return 0;
}

int QtPopupMenu::choose(const QList<PopupItem>& items, const QPoint& at)
{
    QMenu root;
    QFont font = root.font();
    if (!FontName().isEmpty())
        font.setFamily(FontName());
    root.setFont(font);
    // Submenus by key, so that items naming a parent key go into it.
    QHash<QString, QMenu*> submenus;
    for (int i = 0; i < items.size(); ++i) {
        const PopupItem& item = items[i];
        // A parent key is found only when its item came earlier; otherwise the item goes to the
        // top level.
        QMenu* parent = item.parentKey.isEmpty() ? &root : submenus.value(item.parentKey, &root);
        if (item.caption == QStringLiteral("-")) {
            parent->addSeparator();
            continue;
        }
        // In this menu, an item that another item names as its parent becomes a submenu and cannot
        // itself be chosen.
        const bool hasChildren = !item.key.isEmpty() && std::any_of(items.begin(), items.end(), [&](const PopupItem& other) {
            return other.parentKey == item.key;
        });
        if (hasChildren) {
            QMenu* sub = parent->addMenu(item.caption);
            sub->setEnabled(item.enabled);
            submenus.insert(item.key, sub);
            continue;
        }
        QAction* action = parent->addAction(item.caption);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        // Stores the item's 1-based position, which choose answers; a dismissed menu gives a null
        // action and 0.
        action->setData(i + 1);
    }
    QAction* chosen = root.exec(at);
    return chosen ? chosen->data().toInt() : 0;
}

namespace {
PopupMenuFactory& factorySlot()
{
    static PopupMenuFactory factory;
    return factory;
}
}  // namespace

std::shared_ptr<PopupMenu> createPopupMenu()
{
    // An empty factory makes a fresh scripted menu on each call.
    if (factorySlot())
        return factorySlot()();
    return std::make_shared<ScriptedPopupMenu>();
}

void setPopupMenuFactory(PopupMenuFactory factory) { factorySlot() = std::move(factory); }

}  // namespace ui
