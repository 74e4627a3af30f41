#pragma once
// The time and fees module object, joined to the SuiteInterface it works with.

#include "suite/modules/ModuleObject.h"

namespace suite {

class SuiteInterface;

class ReportingModule : public ModuleObject {
public:
    std::shared_ptr<SuiteInterface> Interface() const { return m_interface; }
    void setInterface(std::shared_ptr<SuiteInterface> interface) { m_interface = std::move(interface); }
    void Terminate() override
    {
        ModuleObject::Terminate();
        m_interface.reset();
    }

private:
    std::shared_ptr<SuiteInterface> m_interface;
};

}  // namespace suite
