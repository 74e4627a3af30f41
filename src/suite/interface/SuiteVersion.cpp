/*
 * Returns the version string fixed at build time through the TLX5_SUITE_VERSION macro.
 */
#include "suite/interface/SuiteVersion.h"

namespace suite {

QString SuiteVersion()
{
    return QStringLiteral(TLX5_SUITE_VERSION);
}

} // namespace suite
