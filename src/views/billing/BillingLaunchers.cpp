/*
 * Turns each billing command into a trapped launch of one billing view. A generic helper wraps
 * LaunchReport in LaunchTrapped and takes an optional setup callback that fills the view's public
 * members before it runs. The run and project commands share launchRuns, which differ only in the
 * report type, run ID and account code they pass. The control and fields commands fill their own
 * view's members.
 */
#include "views/billing/BillingLaunchers.h"

#include "core/ReportLaunch.h"
#include "views/billing/TBViewControl.h"
#include "views/billing/TBViewDatas.h"
#include "views/billing/TBViewFields.h"
#include "views/billing/TBViewRuns.h"
#include "views/billing/TBViewSets.h"

namespace views {

using namespace core;

namespace {

// The trapped launch of a view of that class, its members set by setup.
template <typename View> void launch(const QString& label, const std::function<void(View&)>& setup = {})
{
    // The launch is handed over as a callable so that LaunchTrapped can catch an error from it and
    // report it, while the caller carries on.
    LaunchTrapped([&] { LaunchReport<View>(label, setup); });
}

void launchRuns(const QString& label, int type, long runId, const QString& accountCode, const value::Variant& from,
    const value::Variant& to, const value::Variant& archive)
{
    // The report type comes from the callers shown here: 0 for all runs, 1 for one run, 2 for
    // every project, and 3 for one project.
    launch<views::TBViewRuns>(label, [&](views::TBViewRuns& view) {
        view.ReportType = type;
        view.RunID = runId;
        view.AccountCode = accountCode;
        view.DateFrom = from;
        view.DateTo = to;
        view.Archive = archive;
    });
}

} // namespace

void TBWriteSets()
{
    launch<views::TBViewSets>(QStringLiteral("TBViewSets"));
}

void TBWriteRuns(const value::Variant& DateFrom, const value::Variant& DateTo, const value::Variant& Archive)
{
    launchRuns(QStringLiteral("TBViewRun"), 0, 0, QString(), DateFrom, DateTo, Archive);
}

void TBWriteRun(long RunID, const value::Variant& DateFrom, const value::Variant& DateTo, const value::Variant& Archive)
{
    launchRuns(QStringLiteral("TBViewRun"), 1, RunID, QString(), DateFrom, DateTo, Archive);
}

void TBWriteProjects(const value::Variant& DateFrom, const value::Variant& DateTo, const value::Variant& Archive,
    const QString& AccountCode)
{
    // Only the exact text "*" selects every project: it gives type 2 with an empty account code.
    // Any other code, even an empty one, gives type 3 with that code; for example "1020" gives
    // type 3 and "1020".
    const bool all = AccountCode == QLatin1String("*");
    launchRuns(
        QStringLiteral("TBViewProjects"), all ? 2 : 3, 0, all ? QString() : AccountCode, DateFrom, DateTo, Archive);
}

void TBWriteDatas()
{
    launch<views::TBViewDatas>(QStringLiteral("TBViewProjects"));
}

void TBWriteControl(const QString& SQL, const QString& Description, int LimitDays, value::Date LimitDate, bool LimitOk,
    bool LimitNotOk, int Mode)
{
    launch<views::TBViewControl>(QStringLiteral("TBViewControl"), [&](views::TBViewControl& view) {
        view.SQL = SQL;
        view.Description = Description;
        view.LimitDate = LimitDate;
        view.LimitDays = LimitDays;
        view.LimitOk = LimitOk;
        view.LimitNotOk = LimitNotOk;
        view.Mode = Mode;
    });
}

void TBWriteFields(bool ExportFields)
{
    launch<views::TBViewFields>(
        QStringLiteral("TBViewFields"), [&](views::TBViewFields& view) { view.ExportFields = ExportFields; });
}

void TBWriteExportFields()
{
    // Same as TBWriteFields with ExportFields set.
    TBWriteFields(true);
}

} // namespace views
