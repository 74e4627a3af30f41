#pragma once
// An ordered list of tags with optional values and its one-line text form "tag[=value];tag...",
// the form in which other programs hand selections over (tags "Chk", "Code", "Name").
// The text form is kept exactly: no escaping, so a value cannot hold TagSep.
//
// Tags are stored trimmed; keys compare without regard to letter case and keep the spelling of the
// last call that set them. Tags and values are two separate ordered lists: a tag may have no value,
// and a value outlives the removal of its tag (adding the tag again brings it back).
// A Boolean value's text is "1" (True) or "0" (False), so a bare tag read from the text form, which
// holds True, is written back as "tag=1" and reads as 1 through ValueLong. Other values take the
// text of CStr (numbers in the current locale); Null gives "".

#include "foundation/KeyedList.h"
#include "value/Variant.h"

#include <QString>
#include <cstdint>

namespace foundation {

class TagList {
public:
    QString TagSep = QStringLiteral(";");  // between entries of the text form
    QString ValSep = QStringLiteral("=");  // between a tag and its value
    bool LastSeparator = false;  // the text form ends with TagSep

    // Empties both lists; the separators stay.
    void Clear();
    // Removes the trimmed tag and, when enabled, appends it again; its value entry is not touched.
    void setTag(const QString& tag, bool enabled);
    bool Tag(const QString& tag) const;
    // Moves the tag to the end of the tag list and its new value to the end of the value list.
    void setValue(const QString& tag, const value::Variant& v);
    // The stored value; Null when the tag is absent or has no value.
    value::Variant Value(const QString& tag) const;
    // 0 when Value is Null or not numeric, else CLng of the value's text: Error 13 when that text is
    // no number (an Empty value), Error 6 outside 32 bits.
    std::int32_t ValueLong(const QString& tag) const;
    // "" when Value is Null, else the value's text.
    QString ValueString(const QString& tag) const;
    // Reads the text form, adding to what is there: each TagSep-separated part is
    // "tag<c>value" (cut at its first character that occurs in ValSep, the value taken exactly as a
    // String) or a bare tag, which gets the Boolean True. An empty part sets the empty tag.
    void setList(const QString& list);
    // The text form in the order of the tag list: "tag" for a tag without value or with an Empty one,
    // "tag" ValSep text otherwise; TagSep between entries and, with LastSeparator, after the last.
    QString List() const;
    void Add(const QString& tag) { setTag(tag, true); }
    void Remove(const QString& tag) { setTag(tag, false); }
    int Count() const { return int(m_tags.size()); }
    // The tag at position 1..Count; Error 9 outside.
    QString Item(int index) const;
    // The entry at position 1..(number of values) of the value list; Error 9 outside.
    value::Variant ItemValue(int index) const;

private:
    KeyedList<QString> m_tags;
    KeyedList<value::Variant> m_values;
};

}  // namespace foundation
