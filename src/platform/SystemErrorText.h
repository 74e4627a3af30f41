#pragma once
// The system's error numbers (errno) in German, for messages a user reads: what went wrong and what
// the user can do.

#include <QString>

namespace platform {

// "der Datenträger ist voll; schaffen Sie Platz" for ENOSPC; the system's own text for numbers
// without a German one.
QString systemErrorText(int errnum);

} // namespace platform
