#pragma once
// SuiteTrace: one trace line through the suite interface (goSuiteInterface->Trace) with that source
// and up to nine values; left-out values are skipped. A failing trace (no interface, a trace file
// that cannot be written) is ignored.

#include "value/Variant.h"

namespace foundation {

void SuiteTrace(const value::Variant& Source, const value::Variant& v1 = value::Variant::missing(),
    const value::Variant& v2 = value::Variant::missing(), const value::Variant& v3 = value::Variant::missing(),
    const value::Variant& v4 = value::Variant::missing(), const value::Variant& v5 = value::Variant::missing(),
    const value::Variant& v6 = value::Variant::missing(), const value::Variant& v7 = value::Variant::missing(),
    const value::Variant& v8 = value::Variant::missing(), const value::Variant& v9 = value::Variant::missing());

} // namespace foundation
