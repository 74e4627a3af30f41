#pragma once
// The add-in-wide slots of the objects the add-in is handed from the layers below it: the spreadsheet
// application of the host, the suite interface with its Finance engine and module objects, and the
// Esc flag of the running command. They sit here, below core, so that the spreadsheet helpers of
// foundation read them; core/Globals.h names them in core as well and holds the add-in's other slots.
// One each in the library; everything runs on one thread.

#include <memory>

namespace xl {
class Application;
}
namespace suite {
class SuiteInterface;
class FinanceEngine;
class ReportingModule;
class BillingModule;
class PropertyModule;
class RemitexModule;
} // namespace suite

namespace foundation {

// The spreadsheet application handed over by the host (Handler::XLApp); cleared by Handler::Kill.
extern std::shared_ptr<xl::Application> goXLApp;

// Start-up (InitWork/StartWork) and shut-down (StopWork).
extern std::shared_ptr<suite::SuiteInterface> goSuiteInterface;
extern std::shared_ptr<suite::ReportingModule> goReportingModule;
extern std::shared_ptr<suite::BillingModule> goBillingModule;
extern std::shared_ptr<suite::PropertyModule> goPropertyModule;
extern std::shared_ptr<suite::RemitexModule> goRemitexModule;
extern std::shared_ptr<suite::FinanceEngine> goFinanceEngine;

// EscapePressed: the Esc question was asked during the current command; ResetEscape clears it.
extern bool gbEscAsked;

} // namespace foundation
