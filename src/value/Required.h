#pragma once
// The object an add-in-wide slot or a member holds, for a call on it: Error 91 (object variable not
// set) when it holds none, as a call on Nothing fails.

#include "value/Error.h"

#include <memory>

namespace value {

template <typename T> T& Required(const std::shared_ptr<T>& object)
{
    if (!object)
        throw value::Error(value::err::ObjectVariableNotSet);
    return *object;
}

template <typename T> T& Required(T* object)
{
    if (!object)
        throw value::Error(value::err::ObjectVariableNotSet);
    return *object;
}

} // namespace value
