/*
 * Holds distinct entries in one keyed list whose key and stored text are the same string. Add
 * splits and trims; Full joins them back with the same Separator. Item reads either by key or by
 * 1-based position.
 */
#include "foundation/Tags.h"

#include "foundation/TextFunctions.h"
#include "value/Conversions.h"
#include "value/Error.h"

namespace foundation {

QString Tags::Full() const
{
    QString text;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        text += m_entries.at(i);
        // The separator goes between entries, and after the last one only with LastSeparator.
        if (i + 1 < m_entries.size() || LastSeparator)
            text += Separator;
    }
    return text;
}

void Tags::setFull(const value::Variant& v)
{
    Clear();
    Add(v);
}

void Tags::Add(const value::Variant& v)
{
    if (v.isNull())
        return;
    const QString text = value::CStr(v);
    const QStringList parts = Separator.isEmpty() ? QStringList {text} : text.split(Separator, Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        const QString entry = Trim(part);
        // add is assumed to keep the first occurrence, so a repeated entry keeps its first
        // spelling and place.
        if (!entry.isEmpty())
            m_entries.add(entry, entry);
    }
}

void Tags::Remove(const value::Variant& v)
{
    if (!v.isNull())
        m_entries.remove(value::CStr(v));
}

QString Tags::Item(const value::Variant& indexOrTag) const
{
    if (indexOrTag.isNull())
        return {};
    if (indexOrTag.isString()) {
        const QString* entry = m_entries.find(indexOrTag.stringValue());
        return entry ? *entry : QString();
    }
    try {
        // Any value that CLng converts counts as a position. A conversion error, like an
        // out-of-range position, gives "".
        const std::int32_t index = value::CLng(indexOrTag);
        return index >= 1 && index <= m_entries.size() ? m_entries.at(index - 1) : QString();
    } catch (const value::Error&) {
        return {};
    }
}

}  // namespace foundation
