#pragma once
// Items of the object model's collections: found by name without regard to case, or by position
// from 1 (Item(index) with a text or a number).

#include "value/Conversions.h"
#include "value/Error.h"

#include <memory>
#include <vector>

namespace xl {

// The first item whose name (nameOf(item)) equals `name` without regard to case; nullptr when none.
template <typename T, typename NameOf>
std::shared_ptr<T> findByName(const std::vector<std::shared_ptr<T>>& items, const QString& name, NameOf nameOf)
{
    for (const auto& item : items)
        if (nameOf(*item).compare(name, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

// By name for a text, else by position from 1; value::Error(missingError) when there is none.
template <typename T, typename NameOf>
std::shared_ptr<T> itemOf(
    const std::vector<std::shared_ptr<T>>& items, const value::Variant& index, NameOf nameOf, int missingError)
{
    if (index.isString()) {
        if (auto item = findByName(items, index.stringValue(), nameOf))
            return item;
        throw value::Error(missingError);
    }
    const int i = value::CLng(index);
    if (i < 1 || i > int(items.size()))
        throw value::Error(missingError);
    return items[std::size_t(i - 1)];
}

}  // namespace xl
