/*
 * Parses and writes a tag list of keys with optional values, held in the Item dictionary and split
 * by TagSep and ValSep. setList fills Item from a string, List joins it back, and setTag and
 * ItemSet edit single keys.
 */
#include "service/TagBag.h"

#include <QStringList>

namespace service {

void TagBag::ItemSet(const QString& key, const QString& value)
{
    // Removing first lets a key that is already present take the new value, since Add refuses such
    // keys; the key also moves to the end.
    Item.Remove(key);
    Item.Add(key, value);
}

void TagBag::setList(const QString& list)
{
    Clear();
    // An empty TagSep makes the whole list a single tag.
    const QStringList parts = TagSep.isEmpty() ? QStringList {list} : list.split(TagSep);
    for (const QString& part : parts) {
        // Empty parts, as between doubled separators, give no key.
        if (part.isEmpty())
            continue;
        // With TagSep ";" and ValSep "=", the list "a=1;b;;a=2" yields b with no value, then a
        // with 2.
        const qsizetype at = ValSep.isEmpty() ? -1 : part.indexOf(ValSep);
        if (at < 0)
            ItemSet(part, QString());
        else
            ItemSet(part.left(at), part.mid(at + ValSep.size()));
    }
}

QString TagBag::List() const
{
    QString text;
    const QStringList keys = Item.Keys();
    for (const QString& key : keys) {
        if (!text.isEmpty())
            text += TagSep;
        text += key;
        const QString value = Item.Item(key);
        if (!value.isEmpty())
            text += ValSep + value;
    }
    if (!text.isEmpty() && LastSeparator)
        text += TagSep;
    return text;
}

void TagBag::setTag(const QString& key, bool enabled)
{
    if (enabled)
        ItemSet(key, QString());
    else
        Item.Remove(key);
}

}  // namespace service
