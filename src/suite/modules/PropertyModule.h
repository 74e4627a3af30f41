#pragma once
// The property-management module object, joined to the billing module it works with.

#include "suite/modules/ModuleObject.h"

namespace suite {

class BillingModule;

class PropertyModule : public ModuleObject {
public:
    std::shared_ptr<BillingModule> Billing() const { return m_billing; }
    void setBilling(std::shared_ptr<BillingModule> billing) { m_billing = std::move(billing); }
    void Terminate() override
    {
        ModuleObject::Terminate();
        m_billing.reset();
    }

private:
    std::shared_ptr<BillingModule> m_billing;
};

} // namespace suite
