/*
 * Builds one PropertyGroupAccount for each type-10 account, in code order, all sharing the given
 * books; IDs joins their account IDs.
 */
#include "suite/property/GroupAccountList.h"

#include "suite/engine/EngineAccount.h"

namespace suite {

GroupAccountList::GroupAccountList(std::shared_ptr<const PropertyBooks> books)
{
    for (const auto& account : books->AllOfType(PropertyGroupAccount::Code)) {
        auto record = std::make_shared<PropertyGroupAccount>(books);
        // The account object itself is passed, so setAccount takes it without a lookup by ID.
        record->setAccount(value::Variant(std::static_pointer_cast<value::Object>(account)));
        m_items << record;
    }
}

QString GroupAccountList::IDs() const
{
    QStringList ids;
    for (const auto& item : m_items)
        ids << QString::number(item->AccountID());
    return ids.join(QLatin1Char(';'));
}

} // namespace suite
