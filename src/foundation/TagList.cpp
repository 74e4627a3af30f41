/*
 * Keeps tags and values in two keyed lists under the same trimmed key. setValue writes both, while
 * setTag touches only the tag list. Value answers only for tags that are present, and List and the
 * two Item readers walk the lists by position. valueText is the single text rendering of values
 * for List, ValueLong and ValueString.
 */
#include "foundation/TagList.h"

#include "foundation/TextFunctions.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace foundation {

namespace {

QString valueText(const value::Variant& v)
{
    if (v.isNull())
        return {};
    if (v.kind() == value::Variant::Kind::Boolean)
        return v.boolValue() ? QStringLiteral("1") : QStringLiteral("0");
    return value::CStr(v);
}

}  // namespace

void TagList::Clear()
{
    m_tags.clear();
    m_values.clear();
}

void TagList::setTag(const QString& tag, bool enabled)
{
    const QString trimmed = Trim(tag);
    // Removing first and then adding moves the tag to the end and stores the spelling of this
    // call.
    m_tags.remove(trimmed);
    if (enabled)
        m_tags.add(trimmed, trimmed);
}

bool TagList::Tag(const QString& tag) const
{
    return m_tags.contains(Trim(tag));
}

void TagList::setValue(const QString& tag, const value::Variant& v)
{
    // The tag is re-added first, so both the tag and its value end up last in their lists.
    setTag(tag, true);
    const QString trimmed = Trim(tag);
    m_values.remove(trimmed);
    m_values.add(trimmed, v);
}

value::Variant TagList::Value(const QString& tag) const
{
    const QString trimmed = Trim(tag);
    // A value kept after Remove is hidden here until the tag is added again.
    if (!m_tags.contains(trimmed))
        return value::Variant::null();
    const value::Variant* v = m_values.find(trimmed);
    return v ? *v : value::Variant::null();
}

std::int32_t TagList::ValueLong(const QString& tag) const
{
    const value::Variant v = Value(tag);
    if (v.isNull() || !value::IsNumeric(v))
        return 0;
    // Going through valueText makes a Boolean count as 1 or 0.
    return value::CLng(value::Variant(valueText(v)));
}

QString TagList::ValueString(const QString& tag) const
{
    return valueText(Value(tag));
}

void TagList::setList(const QString& list)
{
    if (list.isEmpty())
        return;
    const QStringList parts = TagSep.isEmpty() ? QStringList {list} : list.split(TagSep, Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        // StrFindAny is 1-based, with 0 for no separator. In "Code=17", p is 5, so left(4) is
        // "Code" and the 0-based mid(5) is "17".
        const int p = ValSep.isEmpty() ? 0 : StrFindAny(part, ValSep);
        if (p == 0)
            setValue(part, true);
        else
            setValue(part.left(p - 1), value::Variant(part.mid(p)));
    }
}

QString TagList::List() const
{
    QString text;
    for (qsizetype i = 0; i < m_tags.size(); ++i) {
        const QString& tag = m_tags.at(i);
        if (!text.isEmpty())
            text += TagSep;
        text += tag;
        const value::Variant* v = m_values.find(tag);
        // Only the tag list sets the order. A value is looked up by its tag, and an Empty value
        // writes the bare tag.
        if (!v || v->isEmpty())
            continue;
        text += ValSep + valueText(*v);
    }
    if (!text.isEmpty() && LastSeparator)
        text += TagSep;
    return text;
}

QString TagList::Item(int index) const
{
    if (index < 1 || index > m_tags.size())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_tags.at(index - 1);
}

value::Variant TagList::ItemValue(int index) const
{
    if (index < 1 || index > m_values.size())
        throw value::Error(value::err::SubscriptOutOfRange);
    // Positions here follow the value list, which can differ from the tag list in length and
    // order.
    return m_values.at(index - 1);
}

}  // namespace foundation
