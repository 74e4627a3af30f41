/*
 * Navigates from a property record up to its owner and down to its rental objects, which are
 * chosen by their type code.
 */
#include "suite/property/RealEstate.h"

#include "suite/property/PropertyOwner.h"
#include "suite/property/RentalObject.h"

namespace suite {

std::shared_ptr<PropertyOwner> RealEstate::Owner() const
{
    return parentRecord<PropertyOwner>();
}

QList<std::shared_ptr<RentalObject>> RealEstate::RentalObjects() const
{
    return childRecords<RentalObject>(RentalObject::Code);
}

} // namespace suite
