#pragma once
// The check list of the list criteria (collective accounts, journals): items keyed "Key" and a
// record ID (0 for the item that is no record), with a text and a tick. Ticking from code raises
// nothing here; the criterion decides what a tick means.

#include <QList>
#include <QString>
#include <cstdint>

namespace selection {

struct CheckListItem {
    QString key;
    QString text;
    bool checked = false;
};

class CheckList {
public:
    static QString ItemKeyFromID(std::int32_t id);
    // The key from its fourth character on, as a number; 0 when that is no number.
    static std::int32_t ItemIDFromKey(const QString& key);

    const QList<CheckListItem>& items() const { return m_items; }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }
    void Add(std::int32_t id, const QString& text, bool checked);
    // False for an index outside the list or a tick already in that state.
    bool setChecked(int index, bool checked);
    void setAllChecked(bool checked);

    int CheckedCount() const;
    // Every item ticked (also for an empty list) / no item ticked (also for an empty list).
    bool All() const { return CheckedCount() == Count(); }
    bool None() const { return CheckedCount() == 0; }

private:
    QList<CheckListItem> m_items;
};

}  // namespace selection
