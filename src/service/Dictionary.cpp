/*
 * Stores key/item pairs in a vector in insertion order. Every lookup goes through indexOf, which
 * compares keys exactly and one by one. Add refuses a key that is already present instead of
 * replacing it. Remove erases in place, so the remaining entries keep their order, and Keys and
 * Items list both columns in that order.
 */
#include "service/Dictionary.h"

namespace service {

int Dictionary::indexOf(const QString& key) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first == key)
            return int(i);
    return -1;
}

QString Dictionary::Item(const QString& key) const
{
    const int i = indexOf(key);
    // An item stored as "" reads the same as a missing key; Exists tells them apart.
    return i < 0 ? QString() : m_entries[size_t(i)].second;
}

bool Dictionary::Add(const QString& key, const QString& item)
{
    if (Exists(key))
        return false;
    m_entries.emplace_back(key, item);
    return true;
}

void Dictionary::Remove(const QString& key)
{
    const int i = indexOf(key);
    if (i >= 0)
        m_entries.erase(m_entries.begin() + i);
}

QStringList Dictionary::Keys() const
{
    QStringList keys;
    for (const auto& entry : m_entries)
        keys.append(entry.first);
    return keys;
}

QStringList Dictionary::Items() const
{
    QStringList items;
    for (const auto& entry : m_entries)
        items.append(entry.second);
    return items;
}

}  // namespace service
