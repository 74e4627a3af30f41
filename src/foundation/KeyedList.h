#pragma once
// An ordered list of items with unique text keys that compare without regard to letter case.
// Lookup by key and by position are constant time; removal shifts the later items.

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

namespace foundation {

template <typename T> class KeyedList {
public:
    qsizetype size() const { return qsizetype(m_items.size()); }
    bool contains(const QString& key) const { return m_index.contains(fold(key)); }
    // The item under the key, or null.
    const T* find(const QString& key) const
    {
        const auto it = m_index.constFind(fold(key));
        return it == m_index.constEnd() ? nullptr : &m_items[size_t(*it)];
    }
    // The item at a 0-based position; the position must be valid.
    const T& at(qsizetype index) const { return m_items[size_t(index)]; }

    // Appends the item; false (nothing added) when the key is taken.
    bool add(const QString& key, T item)
    {
        const QString folded = fold(key);
        if (m_index.contains(folded))
            return false;
        m_index.insert(folded, size());
        m_keys.push_back(folded);
        m_items.push_back(std::move(item));
        return true;
    }
    // Removes the item under the key; false when there is none.
    bool remove(const QString& key)
    {
        const auto it = m_index.find(fold(key));
        if (it == m_index.end())
            return false;
        const qsizetype index = *it;
        m_index.erase(it);
        m_items.erase(m_items.begin() + index);
        m_keys.erase(m_keys.begin() + index);
        for (qsizetype i = index; i < size(); ++i)
            m_index[m_keys[size_t(i)]] = i;
        return true;
    }
    void clear()
    {
        m_items.clear();
        m_keys.clear();
        m_index.clear();
    }

private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }

    std::vector<T> m_items;
    std::vector<QString> m_keys;  // folded, parallel to m_items
    QHash<QString, qsizetype> m_index;
};

}  // namespace foundation
