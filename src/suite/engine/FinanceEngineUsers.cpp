// FinanceEngine: its version and the users of the open year, for the launcher windows.

#include "suite/engine/FinanceEngine.h"
#include "suite/interface/SuiteVersion.h"
#include "suite/modules/DatabaseUsers.h"

namespace suite {

QString FinanceEngine::Version() const
{
    return SuiteVersion();
}

std::shared_ptr<DatabaseUsers> FinanceEngine::Users() const
{
    return std::make_shared<DatabaseUsers>(DatabaseName(), UserName());
}

} // namespace suite
