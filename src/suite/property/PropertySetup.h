#pragma once
// The property module's setup: its settings dialog (kept, so that its values stay from one report to
// the next) and the tenant of a Finance account.

#include "suite/property/PropertySettingsDialog.h"
#include "suite/property/Tenant.h"

namespace suite {

class PropertySetup : public value::Object {
public:
    explicit PropertySetup(std::shared_ptr<const PropertyBooks> books);

    const std::shared_ptr<PropertySettingsDialog>& SettingsDialog() const { return m_dialog; }
    // The tenant record of the account (ID, code or EngineAccount); an empty record (Name "") when the
    // account is no tenant.
    std::shared_ptr<Tenant> TenantByAccount(const value::Variant& account) const;
    void setBooks(std::shared_ptr<const PropertyBooks> books) { m_books = std::move(books); }

private:
    std::shared_ptr<const PropertyBooks> m_books;
    std::shared_ptr<PropertySettingsDialog> m_dialog;
};

} // namespace suite
