#pragma once
// The two error traps of the add-in's own procedures: a step "with errors ignored" (the procedures
// that must run to their end: shut-down, Kill, the database switch), and the description of the error
// a trap caught, for the one place that reports it.

#include "value/Error.h"

#include <QString>
#include <exception>
#include <utility>

namespace value {

template <typename Step> void ErrorsIgnored(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
    } catch (...) {
    }
}

// Called inside a catch block: the description of the error being handled.
inline QString CaughtErrorDescription()
{
    try {
        throw;
    } catch (const value::Error& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return value::errorDescription(0);
    }
}

} // namespace value
