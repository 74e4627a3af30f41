#pragma once
// A set of tags with optional value texts and its text form key=value;key=value. Keys compare
// exactly and keep their order; writing a key again moves it to the end. Nothing is trimmed; both
// separators may be longer than one character. A tag whose value is "" has no value.

#include "service/Dictionary.h"

#include <QString>

namespace service {

class TagBag {
public:
    QString TagSep = QStringLiteral(";");
    QString ValSep = QStringLiteral("=");
    bool LastSeparator = false;  // a non-empty List ends with TagSep
    Dictionary Item;

    void Clear() { Item.RemoveAll(); }
    // Replaces all tags by the parts of the text split at TagSep; empty parts are skipped; a part's
    // key runs to its first ValSep, the value is the rest ("" without ValSep). A repeated key keeps
    // its last value and place.
    void setList(const QString& list);
    // The tags in order, each followed by ValSep and its value when it has one, TagSep between them.
    QString List() const;
    bool Tag(const QString& key) const { return Item.Exists(key); }
    // True: the key with an empty value, moved to the end; false: the key removed.
    void setTag(const QString& key, bool enabled);
    // The key's value; "" when the key is missing.
    QString Value(const QString& key) const { return Item.Item(key); }
    void setValue(const QString& key, const QString& value) { ItemSet(key, value); }
    bool Exists(const QString& key) const { return Item.Exists(key); }

private:
    void ItemSet(const QString& key, const QString& value);
};

}  // namespace service
