/*
 * Defines the shared slots declared in Globals.h with their starting values: every pointer empty,
 * gbUseNew true and the other flags false until Handler::Init or start-up writes them, while
 * LauncherInUse picks gfrmMain or gfrmMainOld by the current gbUseNew.
 */
#include "core/Globals.h"

#include "core/LauncherWindow.h"

namespace core {

std::shared_ptr<OnAction> goOnAction;
Handler* goHandler = nullptr;
std::shared_ptr<foundation::Config> goConfig;
bool gbUseNew = true;
bool gbExcelManual = false;
std::shared_ptr<LauncherWindow> gfrmMain;
std::shared_ptr<LauncherWindow> gfrmMainOld;
QString gsVersions;

std::shared_ptr<Reports> goReports;
std::shared_ptr<CallInterface> goCallInterface;
bool gbWorkStarted = false;
std::shared_ptr<ui::PopupMenu> goPopupMenu;
std::shared_ptr<ReportView> goActiveView;

std::shared_ptr<LauncherWindow> LauncherInUse() { return gbUseNew ? gfrmMain : gfrmMainOld; }

}  // namespace core
