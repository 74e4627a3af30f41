#pragma once
// A collective account of property management (type code 10) and its owners.

#include "suite/property/PropertyRecord.h"

namespace suite {

class PropertyOwner;

class PropertyGroupAccount : public PropertyRecord {
public:
    static constexpr int Code = 10;
    explicit PropertyGroupAccount(std::shared_ptr<const PropertyBooks> books)
        : PropertyRecord(std::move(books), Code)
    {
    }
    QList<std::shared_ptr<PropertyOwner>> Owners() const;
};

} // namespace suite
