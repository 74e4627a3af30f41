#pragma once
// The number of the value::Error a call raises; 0 when it raises none.

#include "value/Error.h"

template <typename Call> int errorOf(Call&& call)
{
    try {
        call();
    } catch (const value::Error& e) {
        return e.number();
    }
    return 0;
}
