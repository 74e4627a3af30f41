#pragma once
// Positions in UTF-8 text counted in UTF-16 units, as the text functions count them (QString's
// positions), without converting the text. Each walk accepts only well-formed UTF-8 and never
// ends inside a surrogate pair; where it cannot answer exactly it returns false and the caller
// takes the QString path.

#include <cstdint>
#include <vector>

namespace jet::detail {

// The byte offset `units` UTF-16 units after `from` (the text's end when fewer remain).
bool skipUtf16Units(const char* text, int length, int from, std::int64_t units, int& offset);
// The text's length in UTF-16 units.
bool countUtf16Units(const char* text, int length, std::int64_t& units);
// The text's UTF-16 units, as QString::fromUtf8 gives them.
bool utf16UnitsOf(const char* text, int length, std::vector<char16_t>& units);

} // namespace jet::detail
