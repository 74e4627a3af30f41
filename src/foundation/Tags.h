#pragma once
// An ordered set of distinct trimmed texts with the text form "a;b;c" (lists of account IDs).
// Texts compare without regard to letter case; an entry keeps the spelling and the place of its first
// occurrence. Entries are never empty.

#include "foundation/KeyedList.h"
#include "value/Variant.h"

#include <QString>

namespace foundation {

class Tags {
public:
    QString Separator = QStringLiteral(";");  // of the text form, for reading and writing
    bool LastSeparator = false;  // the text form ends with Separator

    int Count() const { return int(m_entries.size()); }
    void Clear() { m_entries.clear(); }
    // The entries joined by Separator (and one after the last with LastSeparator); "" when empty.
    QString Full() const;
    // Clear, then Add.
    void setFull(const value::Variant& v);
    // The value's text split at every Separator; each part trimmed; empty parts and parts already
    // present are skipped. Null adds nothing. Error 13 for a value without text (an object).
    void Add(const value::Variant& v);
    // Removes the entry equal to the value's text (neither trimmed nor split); nothing for Null.
    void Remove(const value::Variant& v);
    // For a String, the stored spelling of that entry; for any other value, the entry at that position
    // (1 to Count). "" when there is none or for Null.
    QString Item(const value::Variant& indexOrTag) const;
    bool IsHere(const QString& tag) const { return !Item(value::Variant(tag)).isEmpty(); }

private:
    KeyedList<QString> m_entries;
};

}  // namespace foundation
