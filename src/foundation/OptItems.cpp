/*
 * Keeps the options cache as a vector of key-value pairs searched linearly, so each lookup is one
 * scan and the vector order is the order Opt writes keys back.
 */
#include "foundation/OptItems.h"

#include "value/Error.h"

#include <algorithm>

namespace foundation {

std::vector<OptItems::Entry>::const_iterator OptItems::find(const QString& key) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == key; });
}

void OptItems::Add(const QString& key, const value::Variant& item)
{
    if (Exists(key))
        throw value::Error(value::err::DuplicateCollectionKey);
    m_entries.emplace_back(key, item);
}

const value::Variant& OptItems::Item(const QString& key) const
{
    auto it = find(key);
    if (it == m_entries.end())
        throw value::Error(value::err::InvalidProcedureCall);
    return it->second;
}

bool OptItems::Remove(const QString& key)
{
    auto it = find(key);
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

void OptItems::Replace(const QString& key, const value::Variant& item)
{
    // Removing first moves an existing key to the end instead of updating it in place; e.g. keys
    // A, B, C after Replace(A) become B, C, A.
    Remove(key);
    m_entries.emplace_back(key, item);
}

QStringList OptItems::Keys() const
{
    QStringList keys;
    for (const Entry& e : m_entries)
        keys << e.first;
    return keys;
}

} // namespace foundation
