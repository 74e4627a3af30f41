/*
 * Defines the add-in-wide slots declared in the header; the object slots start empty and the Esc
 * flag false until the host and start-up fill them.
 */
#include "foundation/AddInSlots.h"

namespace foundation {

std::shared_ptr<xl::Application> goXLApp;

std::shared_ptr<suite::SuiteInterface> goSuiteInterface;
std::shared_ptr<suite::ReportingModule> goReportingModule;
std::shared_ptr<suite::BillingModule> goBillingModule;
std::shared_ptr<suite::PropertyModule> goPropertyModule;
std::shared_ptr<suite::RemitexModule> goRemitexModule;
std::shared_ptr<suite::FinanceEngine> goFinanceEngine;

bool gbEscAsked = false;

} // namespace foundation
