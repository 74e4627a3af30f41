#pragma once
// All collective accounts of property management (type code 10) in the open year, by code.

#include "suite/property/PropertyGroupAccount.h"

namespace suite {

class GroupAccountList : public value::Object {
public:
    explicit GroupAccountList(std::shared_ptr<const PropertyBooks> books);
    // Their IDs joined by ";"; "" when there are none.
    QString IDs() const;
    const QList<std::shared_ptr<PropertyGroupAccount>>& Items() const { return m_items; }

private:
    QList<std::shared_ptr<PropertyGroupAccount>> m_items;
};

} // namespace suite
