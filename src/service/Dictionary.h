#pragma once
// The scripting runtime's Dictionary for texts: keys in the order they were added, compared exactly
// (letter case and spaces count; the empty key is a key like any other).

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace service {

class Dictionary {
public:
    int Count() const { return int(m_entries.size()); }
    bool Exists(const QString& key) const { return indexOf(key) >= 0; }
    // The item of the key; "" when the key is missing.
    QString Item(const QString& key) const;
    // Appends the key; false, and nothing changed, when the key is present.
    bool Add(const QString& key, const QString& item);
    // Removes the key; a missing key is no failure.
    void Remove(const QString& key);
    void RemoveAll() { m_entries.clear(); }
    QStringList Keys() const;
    QStringList Items() const;

private:
    int indexOf(const QString& key) const;

    std::vector<std::pair<QString, QString>> m_entries;
};

}  // namespace service
