#include "core/HandlerTrace.h"

#include "core/Globals.h"
#include "suite/interface/SuiteInterface.h"

namespace core {

void HandlerTrace(const value::Variant& v1, const value::Variant& v2, const value::Variant& v3,
    const value::Variant& v4, const value::Variant& v5, const value::Variant& v6, const value::Variant& v7,
    const value::Variant& v8, const value::Variant& v9)
{
    const auto suiteInterface = goSuiteInterface;
    if (!suiteInterface)
        return;
    try {
        suiteInterface->Trace(QStringLiteral("Handler"), v1, v2, v3, v4, v5, v6, v7, v8, v9);
    } catch (...) {
        // A trace never disturbs its caller.
    }
}

} // namespace core
