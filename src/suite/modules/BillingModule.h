#pragma once
// The billing module object, joined to the time-and-fees module it works with. Its tables lie in the
// time-and-fee database: the module's database is the Reporting module's.

#include "suite/modules/ReportingModule.h"

namespace suite {

class BillingModule : public ModuleObject {
public:
    std::shared_ptr<ReportingModule> Reporting() const { return m_reporting; }
    void setReporting(std::shared_ptr<ReportingModule> reporting) { m_reporting = std::move(reporting); }

    std::shared_ptr<jet::Database> Database() const override { return m_reporting ? m_reporting->Database() : nullptr; }
    QString DatabaseName() const override { return m_reporting ? m_reporting->DatabaseName() : QString(); }
    bool DatabaseIsOpen() const override { return Database() != nullptr; }

    void Terminate() override
    {
        ModuleObject::Terminate();
        m_reporting.reset();
    }

private:
    std::shared_ptr<ReportingModule> m_reporting;
};

} // namespace suite
