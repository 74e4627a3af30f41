#pragma once
// A module object that is joined to the suite interface.

#include "suite/modules/ModuleObject.h"

namespace suite {

class SuiteInterface;

class InterfaceModule : public ModuleObject {
public:
    std::shared_ptr<SuiteInterface> Interface() const { return m_interface; }
    void setInterface(std::shared_ptr<SuiteInterface> suiteInterface) { m_interface = std::move(suiteInterface); }
    void Terminate() override
    {
        ModuleObject::Terminate();
        m_interface.reset();
    }

private:
    std::shared_ptr<SuiteInterface> m_interface;
};

} // namespace suite
