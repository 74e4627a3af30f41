/*
 * Labels every handler trace line Handler and passes up to nine values on to
 * foundation::SuiteTrace.
 */
#include "core/HandlerTrace.h"

#include "foundation/SuiteTrace.h"

namespace core {

void HandlerTrace(const value::Variant& v1, const value::Variant& v2, const value::Variant& v3,
    const value::Variant& v4, const value::Variant& v5, const value::Variant& v6, const value::Variant& v7,
    const value::Variant& v8, const value::Variant& v9)
{
    foundation::SuiteTrace(QStringLiteral("Handler"), v1, v2, v3, v4, v5, v6, v7, v8, v9);
}

} // namespace core
