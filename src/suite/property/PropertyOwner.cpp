/*
 * Builds one RealEstate record for each account of its type directly below the loaded owner
 * account.
 */
#include "suite/property/PropertyOwner.h"

#include "suite/property/RealEstate.h"

namespace suite {

QList<std::shared_ptr<RealEstate>> PropertyOwner::Properties() const
{
    return childRecords<RealEstate>(RealEstate::Code);
}

} // namespace suite
