#pragma once
// What the names of a process's temporary files and folders carry so that a later process can
// remove them when their maker was killed: a tag of the machine and the maker's process id.

#include <QString>

namespace platform {

// Eight hex digits of the machine's name.
const QString& machineTag();
// Whether the process no longer runs: a valid process id other than this process's, of which the
// system knows no process (one that runs under another user still counts as running).
bool processEnded(long long pid);

} // namespace platform
