#include "core/modOnAction.h"

#include "core/Globals.h"
#include "jet/Database.h"
#include "suite/engine/FinanceEngine.h"
#include "suite/modules/RemitexModule.h"
#include "suite/modules/ReportingModule.h"

namespace core {

namespace {

// True unless the object exists and its database is open; the database is asked only then.
template <typename T> bool databaseClosed(const std::shared_ptr<T>& object)
{
    return !object || !object->Database();
}

} // namespace

bool FinanceNotReady()
{
    return !goSuiteInterface || databaseClosed(goFinanceEngine);
}

bool ReportingNotReady()
{
    return FinanceNotReady() || databaseClosed(goReportingModule);
}

bool RemitexNotReady()
{
    return FinanceNotReady() || databaseClosed(goRemitexModule);
}

} // namespace core
