/*
 * Holds the books and one settings dialog built from their year bounds, so the dialog's values
 * persist across reports; each tenant lookup makes a new record.
 */
#include "suite/property/PropertySetup.h"

namespace suite {

PropertySetup::PropertySetup(std::shared_ptr<const PropertyBooks> books)
    : m_books(std::move(books))
    , m_dialog(std::make_shared<PropertySettingsDialog>(m_books->YearBegin(), m_books->YearEnd()))
{
}

std::shared_ptr<Tenant> PropertySetup::TenantByAccount(const value::Variant& account) const
{
    auto tenant = std::make_shared<Tenant>(m_books);
    tenant->setAccount(account);
    return tenant;
}

} // namespace suite
