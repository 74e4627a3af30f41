#pragma once
// DisableDepPolicy: switches data-execution prevention off for the process, first thing when a
// Handler is made.

namespace foundation {

// Nothing to switch on Linux: the loader decides executable memory by the program's own headers, and
// no part of the program needs it changed. Kept so that callers read as they were designed.
void DisableDepPolicy();

} // namespace foundation
