/*
 * Passes one trace call on to the suite interface. It returns quietly when there is no interface.
 */
#include "foundation/SuiteTrace.h"

#include "foundation/AddInSlots.h"
#include "suite/interface/SuiteInterface.h"

namespace foundation {

void SuiteTrace(const value::Variant& Source, const value::Variant& v1, const value::Variant& v2,
    const value::Variant& v3, const value::Variant& v4, const value::Variant& v5, const value::Variant& v6,
    const value::Variant& v7, const value::Variant& v8, const value::Variant& v9)
{
    const auto suiteInterface = goSuiteInterface;
    if (!suiteInterface)
        return;
    // Any exception from the interface is swallowed, so tracing cannot change the caller's control
    // flow.
    try {
        suiteInterface->Trace(Source, v1, v2, v3, v4, v5, v6, v7, v8, v9);
    } catch (...) {
        // A trace never disturbs its caller.
    }
}

} // namespace foundation
