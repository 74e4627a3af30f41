#pragma once
// What the launcher windows call of the add-in core: opening, creating and closing the Finance
// database, the hand-over to the spreadsheet and the shut-down of the add-in. The windows call only
// through launcherCore(), so that their tests can stand in for the core.
//
// None of these raises: the core reports its own failures, and the windows learn the outcome from
// FinanceEngine.Database and FinanceEngine.DatabaseName.

#include "value/Variant.h"

namespace launcher {

class LauncherCore {
public:
    virtual ~LauncherCore() = default;
    // path: a file path, or Missing so that the suite interface asks the user for the file.
    virtual void FinanceDatabaseOpen(const value::Variant& path, bool noRecentFiles) = 0;
    virtual void FinanceDatabaseNew() = 0;
    virtual void FinanceDatabaseClose() = 0;
    // Hides the launcher window in use and shows the spreadsheet.
    virtual void MainFormHide() = 0;
    // Handler.Kill on goHandler (once per handler; a later call returns at once).
    virtual void HandlerKill() = 0;
};

// The add-in core itself: StartUp's FinanceDatabaseOpen, FinanceDatabaseNew, FinanceDatabaseClose and
// MainFormHide, and Kill on goHandler (nothing without one).
class AddinCore : public LauncherCore {
public:
    void FinanceDatabaseOpen(const value::Variant& path, bool noRecentFiles) override;
    void FinanceDatabaseNew() override;
    void FinanceDatabaseClose() override;
    void MainFormHide() override;
    void HandlerKill() override;
};

// The core in use: the add-in core unless a test sets another.
LauncherCore& launcherCore();
// Null restores the add-in core.
void setLauncherCore(LauncherCore* core);

} // namespace launcher
