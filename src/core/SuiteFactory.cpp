/*
 * Keeps one SuiteFactory for the process and builds each outside object through its maker, or with
 * std::make_shared when that maker is empty. setSuiteFactory replaces all five makers at once, so
 * any maker left empty in the new value falls back to the default.
 */
#include "core/SuiteFactory.h"

#include "suite/interface/SuiteInterface.h"
#include "suite/modules/BillingModule.h"
#include "suite/modules/PropertyModule.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"

namespace core {

namespace {

SuiteFactory& factory()
{
    // Function-local static: made on first use, with empty makers until setSuiteFactory runs.
    static SuiteFactory current;
    return current;
}

template <typename T> std::shared_ptr<T> make(const std::function<std::shared_ptr<T>()>& maker)
{
    return maker ? maker() : std::make_shared<T>();
}

} // namespace

void setSuiteFactory(SuiteFactory newFactory)
{
    factory() = std::move(newFactory);
}

std::shared_ptr<suite::SuiteInterface> NewSuiteInterface()
{
    return make(factory().newInterface);
}
std::shared_ptr<suite::ReportingModule> NewReportingModule()
{
    return make(factory().newReporting);
}
std::shared_ptr<suite::BillingModule> NewBillingModule()
{
    return make(factory().newBilling);
}
std::shared_ptr<suite::PropertyModule> NewPropertyModule()
{
    return make(factory().newProperty);
}
std::shared_ptr<suite::RemitexModule> NewRemitexModule()
{
    return make(factory().newRemitex);
}

} // namespace core
