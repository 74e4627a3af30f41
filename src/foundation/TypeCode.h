#pragma once
// The one-character code of a charge or expense type on the time-and-fee data sheets.

#include <QString>
#include <cstdint>

namespace foundation {

// Codes 2 to 11 give "0" to "9", 12 to 37 give "A" to "Z", every other code a blank.
QString TypeCodeChar(std::int32_t code);

}  // namespace foundation
