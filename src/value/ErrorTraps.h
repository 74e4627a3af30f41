#pragma once
// The two error traps of the add-in's own procedures: a step "with errors ignored" (the procedures
// that must run to their end: shut-down, Kill, the database switch), and the description of the error
// a trap caught, for the one place that reports it. An error ignored is logged to the category
// "tlx5.errors.ignored" at debug level, off unless QT_LOGGING_RULES turns it on.

#include "value/Error.h"

#include <QLoggingCategory>
#include <QString>
#include <exception>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcErrorsIgnored)

namespace value {

// Called inside a catch block: logs the error being handled as ignored at `where`.
void LogIgnoredError(const char* where) noexcept;

template <typename Step> void ErrorsIgnored(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
    } catch (...) {
        LogIgnoredError("ErrorsIgnored");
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
