#include "value/ErrorTraps.h"

Q_LOGGING_CATEGORY(lcErrorsIgnored, "tlx5.errors.ignored", QtInfoMsg)

namespace value {

void LogIgnoredError(const char* where) noexcept
{
    try {
        qCDebug(lcErrorsIgnored).noquote() << where << CaughtErrorDescription();
    } catch (...) {
        // Logging must not raise where an error is being ignored.
    }
}

} // namespace value
