#pragma once
// The cache of an options store: keys with values in the order they were added. Keys compare
// exactly (case-sensitive).

#include "value/Variant.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace foundation {

class OptItems {
public:
    using Entry = std::pair<QString, value::Variant>;

    int Count() const { return int(m_entries.size()); }
    bool Exists(const QString& key) const { return find(key) != m_entries.end(); }
    // Adds at the end; Error 457 when the key is already there.
    void Add(const QString& key, const value::Variant& item);
    // The value of a key; Error 5 when the key is not there.
    const value::Variant& Item(const QString& key) const;
    // Removes the key when present; false when it was not there.
    bool Remove(const QString& key);
    // Removes the key when present and adds it anew at the end.
    void Replace(const QString& key, const value::Variant& item);
    QStringList Keys() const;

    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry>::const_iterator find(const QString& key) const;

    std::vector<Entry> m_entries;
};

} // namespace foundation
