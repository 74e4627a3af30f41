#pragma once
// A rental object (type code 60): its property and its tenants, past and present.

#include "suite/property/PropertyRecord.h"

namespace suite {

class RealEstate;
class Tenant;

class RentalObject : public PropertyRecord {
public:
    static constexpr int Code = 60;
    explicit RentalObject(std::shared_ptr<const PropertyBooks> books)
        : PropertyRecord(std::move(books), Code)
    {
    }
    std::shared_ptr<suite::RealEstate> RealEstate() const;
    QList<std::shared_ptr<Tenant>> Tenants() const;
};

} // namespace suite
