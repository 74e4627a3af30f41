/*
 * Holds the items of a check list, maps record IDs to keys and back, and sets or counts ticks
 * without raising any event.
 */
#include "selection/CheckList.h"

#include "foundation/TextFunctions.h"

namespace selection {

QString CheckList::ItemKeyFromID(std::int32_t id)
{
    return QStringLiteral("Key") + QString::number(id);
}

std::int32_t CheckList::ItemIDFromKey(const QString& key)
{
    bool ok = false;
    // "Key12" yields 12; a rest that is no number yields 0, the ID of the item that is no record.
    const std::int32_t id = foundation::StrMidPad(key, 4).trimmed().toInt(&ok);
    return ok ? id : 0;
}

void CheckList::Add(std::int32_t id, const QString& text, bool checked)
{
    m_items.append(CheckListItem {ItemKeyFromID(id), text, checked});
}

bool CheckList::setChecked(int index, bool checked)
{
    // Returns false when nothing changes, so callers raise Changed only for real changes.
    if (index < 0 || index >= m_items.size() || m_items[index].checked == checked)
        return false;
    m_items[index].checked = checked;
    return true;
}

void CheckList::setAllChecked(bool checked)
{
    for (CheckListItem& item : m_items)
        item.checked = checked;
}

int CheckList::CheckedCount() const
{
    int n = 0;
    for (const CheckListItem& item : m_items)
        n += item.checked ? 1 : 0;
    return n;
}

}  // namespace selection
