/*
 * Supplies DisableDepPolicy as a function with no effect.
 */
#include "foundation/DepPolicy.h"

namespace foundation {

void DisableDepPolicy() { }

} // namespace foundation
