/*
 * Builds one PropertyOwner record for each owner account directly below the loaded collective
 * account.
 */
#include "suite/property/PropertyGroupAccount.h"

#include "suite/property/PropertyOwner.h"

namespace suite {

QList<std::shared_ptr<PropertyOwner>> PropertyGroupAccount::Owners() const
{
    return childRecords<PropertyOwner>(PropertyOwner::Code);
}

} // namespace suite
