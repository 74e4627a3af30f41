#include "jet/engine/Utf16Units.h"

namespace jet::detail {

namespace {

bool continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The length in bytes of the well-formed character at `at` and its UTF-16 units; 0 when the
// bytes there are not one (overlong forms, surrogates and values beyond U+10FFFF included).
int characterAt(const unsigned char* s, int length, int at, int& units)
{
    const unsigned char c = s[at];
    units = 1;
    if (c < 0x80)
        return 1;
    const int left = length - at;
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && continuation(s[at + 1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !continuation(s[at + 1]) || !continuation(s[at + 2]))
            return 0;
        if ((c == 0xE0 && s[at + 1] < 0xA0) || (c == 0xED && s[at + 1] > 0x9F))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !continuation(s[at + 1]) || !continuation(s[at + 2]) || !continuation(s[at + 3]))
            return 0;
        if ((c == 0xF0 && s[at + 1] < 0x90) || (c == 0xF4 && s[at + 1] > 0x8F))
            return 0;
        units = 2;
        return 4;
    }
    return 0;
}

} // namespace

bool skipUtf16Units(const char* text, int length, int from, std::int64_t units, int& offset)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    int at = from;
    while (units > 0 && at < length) {
        int n = 0;
        const int bytes = characterAt(s, length, at, n);
        if (bytes == 0 || n > units)
            return false;
        at += bytes;
        units -= n;
    }
    offset = at;
    return true;
}

bool countUtf16Units(const char* text, int length, std::int64_t& units)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    units = 0;
    for (int at = 0; at < length;) {
        int n = 0;
        const int bytes = characterAt(s, length, at, n);
        if (bytes == 0)
            return false;
        at += bytes;
        units += n;
    }
    return true;
}

} // namespace jet::detail
