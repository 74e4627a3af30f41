#pragma once
// The billing module object, joined to the time-and-fees module it works with.

#include "suite/modules/ModuleObject.h"

namespace suite {

class ReportingModule;

class BillingModule : public ModuleObject {
public:
    std::shared_ptr<ReportingModule> Reporting() const { return m_reporting; }
    void setReporting(std::shared_ptr<ReportingModule> reporting) { m_reporting = std::move(reporting); }
    void Terminate() override
    {
        ModuleObject::Terminate();
        m_reporting.reset();
    }

private:
    std::shared_ptr<ReportingModule> m_reporting;
};

} // namespace suite
