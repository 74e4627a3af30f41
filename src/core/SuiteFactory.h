#pragma once
// How start-up makes the suite's outside objects (InitWork's "New ..."): each maker returns a new
// object or raises the error of a failed creation. A maker left empty makes the object with its
// default constructor. The host sets the makers once (the interface's services); tests set them to
// record calls or to fail a creation.

#include <functional>
#include <memory>

namespace suite {
class SuiteInterface;
class ReportingModule;
class BillingModule;
class PropertyModule;
class RemitexModule;
} // namespace suite

namespace core {

struct SuiteFactory {
    std::function<std::shared_ptr<suite::SuiteInterface>()> newInterface;
    std::function<std::shared_ptr<suite::ReportingModule>()> newReporting;
    std::function<std::shared_ptr<suite::BillingModule>()> newBilling;
    std::function<std::shared_ptr<suite::PropertyModule>()> newProperty;
    std::function<std::shared_ptr<suite::RemitexModule>()> newRemitex;
};

// The makers in use; setting a default-constructed SuiteFactory restores the defaults.
void setSuiteFactory(SuiteFactory factory);

std::shared_ptr<suite::SuiteInterface> NewSuiteInterface();
std::shared_ptr<suite::ReportingModule> NewReportingModule();
std::shared_ptr<suite::BillingModule> NewBillingModule();
std::shared_ptr<suite::PropertyModule> NewPropertyModule();
std::shared_ptr<suite::RemitexModule> NewRemitexModule();

} // namespace core
