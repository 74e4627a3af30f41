/*
 * Navigates from a rental object up to its property and down to its tenant records, which are
 * chosen by the tenant type code.
 */
#include "suite/property/RentalObject.h"

#include "suite/property/RealEstate.h"
#include "suite/property/Tenant.h"

namespace suite {

std::shared_ptr<RealEstate> RentalObject::RealEstate() const
{
    return parentRecord<suite::RealEstate>();
}

QList<std::shared_ptr<Tenant>> RentalObject::Tenants() const
{
    return childRecords<Tenant>(Tenant::Code);
}

} // namespace suite
