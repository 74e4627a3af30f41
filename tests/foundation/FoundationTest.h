#pragma once
// Helpers of the foundation tests, beside the shared value helpers (errorOf, QString output).

#include "support/ValueTesting.h"
#include "value/Currency.h"

// An amount from its invariant text ("-1234.5").
inline value::Currency cur(const char* invariant)
{
    return value::Currency::fromInvariantString(invariant);
}
