#pragma once
// The property-management module object, joined to the billing module it works with. Its tables (the
// rent table LiegFee and the tables of schema/property.sql) lie in the time-and-fee database: the
// module's database is the billing module's. Its tree of accounts lies in the open Finance year,
// which it reaches through the suite interface of the Reporting module.
//
// The choice lists ask the user in the form "PropertySelection" (a list "Accounts" keyed by account
// code, under SelectionCaption) and return the IDs of the ticked accounts joined by ";" in list order, "" when nothing
// was ticked or the form was cancelled. The editors ask in the forms "TenantEdit" and, through the
// suite's account editor, in the Finance account editor.

#include "suite/modules/BillingModule.h"

namespace suite {

class ClosingBookings;
class FinanceEngine;
class GroupAccountList;
class PropertyBooks;
class PropertySetup;
class TenantChooser;

class PropertyModule : public ModuleObject {
public:
    std::shared_ptr<BillingModule> Billing() const { return m_billing; }
    void setBilling(std::shared_ptr<BillingModule> billing) { m_billing = std::move(billing); }

    std::shared_ptr<jet::Database> Database() const override { return m_billing ? m_billing->Database() : nullptr; }
    QString DatabaseName() const override { return m_billing ? m_billing->DatabaseName() : QString(); }
    bool DatabaseIsOpen() const override { return Database() != nullptr; }

    // The open Finance engine of the suite; null when the module is not joined.
    std::shared_ptr<suite::FinanceEngine> Finance() const;
    // The reader of the open Finance year and the module's tables; error 91 without an open year.
    std::shared_ptr<PropertyBooks> Books() const;

    const QString& SelectionCaption() const { return m_selectionCaption; }
    void setSelectionCaption(const QString& caption) { m_selectionCaption = caption; }
    QString GroupAccountIDs() const { return choose(10); }
    QString OwnerIDs() const { return choose(20); }
    QString PropertyIDs() const { return choose(30); }
    QString TenantIDs() const { return choose(70); }

    std::shared_ptr<GroupAccountList> GroupAccounts() const;
    // Kept while the module lives; it reads the year open at each use.
    std::shared_ptr<PropertySetup> Setup();

    // The closing bookings of owners and properties, new for each use.
    std::shared_ptr<suite::ClosingBookings> ClosingBookings() const;
    // The tenant-bill dialog, new for each use.
    std::shared_ptr<suite::TenantChooser> TenantChooser() const;

    // The editor of the account's record: for a tenant its dates and address (saved in LiegTenant),
    // for the other records their address (LiegAddress). True when the user saved.
    bool TenantEdit(long accountId);
    // The Finance account editor on the first collective account, or with Objects on the first
    // property.
    void AccountsEdit(bool Objects);

    void Terminate() override
    {
        ModuleObject::Terminate();
        m_billing.reset();
        m_setup.reset();
    }

private:
    QString choose(int typeCode) const;

    std::shared_ptr<BillingModule> m_billing;
    std::shared_ptr<PropertySetup> m_setup;
    QString m_selectionCaption;
};

} // namespace suite
