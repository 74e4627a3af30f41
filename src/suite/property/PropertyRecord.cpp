/*
 * Holds one account of the record's type, found through the shared PropertyBooks; every accessor
 * returns 0 or empty text while none is loaded.
 */
#include "suite/property/PropertyRecord.h"

#include "suite/engine/EngineAccount.h"

namespace suite {

PropertyRecord::PropertyRecord(std::shared_ptr<const PropertyBooks> books, int typeCode)
    : m_books(std::move(books))
    , m_typeCode(typeCode)
{
}

void PropertyRecord::setAccount(const value::Variant& account)
{
    // Cleared first, so an unknown key or an account of another type empties the record instead of
    // keeping the previous account.
    m_account.reset();
    auto found = m_books->Account(account);
    if (found && found->TypeCode() == m_typeCode)
        m_account = std::move(found);
}

long PropertyRecord::AccountID() const
{
    return m_account ? m_account->ID() : 0;
}

QString PropertyRecord::Name() const
{
    return m_account ? m_account->Name() : QString();
}

QString PropertyRecord::Key() const
{
    return m_account ? m_account->Code() : QString();
}

QString PropertyRecord::TenantIDs() const
{
    QStringList ids;
    if (m_account)
        for (const auto& tenant : m_books->Descendants(m_account->ID(), 70))
            ids << QString::number(tenant->ID());
    return ids.join(QLatin1Char(';'));
}

} // namespace suite
