#pragma once
// An owner (type code 20): its properties and its postal address.

#include "suite/property/PropertyRecord.h"

namespace suite {

class RealEstate;

class PropertyOwner : public PropertyRecord {
public:
    static constexpr int Code = 20;
    explicit PropertyOwner(std::shared_ptr<const PropertyBooks> books)
        : PropertyRecord(std::move(books), Code)
    {
    }
    QList<std::shared_ptr<RealEstate>> Properties() const;
    AddressData Address() const { return books().Address(Key()); }
};

} // namespace suite
