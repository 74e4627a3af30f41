#pragma once
// The property-management module object, joined to the billing module it works with. Its rent table
// lies in the time-and-fee database: the module's database is the billing module's.

#include "suite/modules/BillingModule.h"

namespace suite {

class PropertyModule : public ModuleObject {
public:
    std::shared_ptr<BillingModule> Billing() const { return m_billing; }
    void setBilling(std::shared_ptr<BillingModule> billing) { m_billing = std::move(billing); }

    std::shared_ptr<jet::Database> Database() const override { return m_billing ? m_billing->Database() : nullptr; }
    QString DatabaseName() const override { return m_billing ? m_billing->DatabaseName() : QString(); }
    bool DatabaseIsOpen() const override { return Database() != nullptr; }

    void Terminate() override
    {
        ModuleObject::Terminate();
        m_billing.reset();
    }

private:
    std::shared_ptr<BillingModule> m_billing;
};

} // namespace suite
