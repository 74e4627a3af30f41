#pragma once
// A property (type code 30): its owner, its rental objects and its postal address.

#include "suite/property/PropertyRecord.h"

namespace suite {

class PropertyOwner;
class RentalObject;

class RealEstate : public PropertyRecord {
public:
    static constexpr int Code = 30;
    explicit RealEstate(std::shared_ptr<const PropertyBooks> books)
        : PropertyRecord(std::move(books), Code)
    {
    }
    std::shared_ptr<PropertyOwner> Owner() const;
    QList<std::shared_ptr<RentalObject>> RentalObjects() const;
    AddressData Address() const { return books().Address(Key()); }
};

} // namespace suite
