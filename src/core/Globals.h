#pragma once
// The add-in-wide slots: one each in the library, written only where their comments say and read by
// every subsystem. Everything runs on one thread; the slots are set at start-up and cleared at
// shut-down (see Handler and StartUp). The slots of the objects from the layers below (the spreadsheet
// application, the suite's objects, the Esc flag) live in foundation/AddInSlots.h, where foundation's
// spreadsheet helpers read them; they are named in core here as well.

#include "foundation/AddInSlots.h"

#include <QString>
#include <memory>

namespace ui {
class PopupMenu;
}
namespace foundation {
class Config;
}

namespace core {

class Handler;
class OnAction;
class Reports;
class ReportView;
class CallInterface;
class LauncherWindow;

// The slots of foundation/AddInSlots.h, written and read under these names in the add-in.
using foundation::gbEscAsked;
using foundation::goBillingModule;
using foundation::goFinanceEngine;
using foundation::goPropertyModule;
using foundation::goRemitexModule;
using foundation::goReportingModule;
using foundation::goSuiteInterface;
using foundation::goXLApp;

// Handler: created with any Handler (replaced), cleared when it is destroyed.
extern std::shared_ptr<OnAction> goOnAction;
// The first Handler that initialised; cleared by Handler::Kill. Not owning: the host owns it.
extern Handler* goHandler;
// Handler::Init; cleared by Handler::Tini.
extern std::shared_ptr<foundation::Config> goConfig;
// Handler::Init: True when the launcher window is in use, False for the older one.
extern bool gbUseNew;
// Handler::Init and the options dialog: the launcher stays up after a database was opened.
extern bool gbExcelManual;
// The launcher windows; Handler::Init creates the one in use, Kill unloads and clears it.
extern std::shared_ptr<LauncherWindow> gfrmMain;
extern std::shared_ptr<LauncherWindow> gfrmMainOld;
// Handler::Init: the version text of the launchers' version lists.
extern QString gsVersions;

// Start-up (InitWork/StartWork) and shut-down (StopWork).
extern std::shared_ptr<Reports> goReports;
extern std::shared_ptr<CallInterface> goCallInterface;
extern bool gbWorkStarted;
// PopUpCreate and PopUpRelease.
extern std::shared_ptr<ui::PopupMenu> goPopupMenu;
// The view whose sheet is active: set by its Sheet_Activate, cleared by Sheet_Deactivate.
extern std::shared_ptr<ReportView> goActiveView;

// The launcher window in use: gfrmMain when gbUseNew, else gfrmMainOld (may be null).
std::shared_ptr<LauncherWindow> LauncherInUse();

}  // namespace core
