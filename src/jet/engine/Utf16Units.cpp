/*
 * Walks UTF-8 bytes one character at a time, checking each with characterAt, to find byte offsets,
 * lengths in UTF-16 units, or the UTF-16 units themselves. Each walk fails as soon as a sequence
 * is not well-formed, so a caller never gets an offset inside a broken character.
 */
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
    // Every character takes one UTF-16 unit except the four-byte forms, which set 2 below.
    units = 1;
    if (c < 0x80)
        return 1;
    const int left = length - at;
    // C0 and C1 would only start overlong two-byte forms, so the two-byte leads begin at C2.
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && continuation(s[at + 1]) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !continuation(s[at + 1]) || !continuation(s[at + 2]))
            return 0;
        // After E0 a second byte below A0 is overlong. After ED a second byte above 9F encodes a
        // surrogate (U+D800 to U+DFFF).
        if ((c == 0xE0 && s[at + 1] < 0xA0) || (c == 0xED && s[at + 1] > 0x9F))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !continuation(s[at + 1]) || !continuation(s[at + 2]) || !continuation(s[at + 3]))
            return 0;
        // After F0 a second byte below 90 is overlong. After F4 a second byte above 8F lies beyond
        // U+10FFFF.
        if ((c == 0xF0 && s[at + 1] < 0x90) || (c == 0xF4 && s[at + 1] > 0x8F))
            return 0;
        // Four-byte characters lie above U+FFFF and take a surrogate pair.
        units = 2;
        return 4;
    }
    // Continuation bytes and F5 to FF cannot start a character.
    return 0;
}

} // namespace

bool skipUtf16Units(const char* text, int length, int from, std::int64_t units, int& offset)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    int at = from;
    // Skipping 0 units gives `from`. A count beyond the text stops at `length` and still succeeds.
    while (units > 0 && at < length) {
        int n = 0;
        const int bytes = characterAt(s, length, at, n);
        // When one unit remains but the character needs two, stopping would split a surrogate
        // pair, so the walk fails instead.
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
    // For example, "aé" followed by U+1F600 is 1 + 1 + 2 = 4 units over 1 + 2 + 4 = 7 bytes.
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

bool utf16UnitsOf(const char* text, int length, std::vector<char16_t>& units)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    // A leading byte order mark is left to QString, whatever it makes of it.
    if (length >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF)
        return false;
    units.resize(std::size_t(length)); // never more units than bytes
    char16_t* out = units.data();
    for (int at = 0; at < length;) {
        const unsigned char c = s[at];
        // ASCII bytes are copied as they are, without calling characterAt.
        if (c < 0x80) {
            *out++ = c;
            ++at;
            continue;
        }
        int n = 0;
        const int bytes = characterAt(s, length, at, n);
        if (bytes == 0)
            return false;
        // characterAt has already checked the bytes, so only the payload bits are assembled.
        if (bytes == 2) {
            *out++ = char16_t(((c & 0x1F) << 6) | (s[at + 1] & 0x3F));
        } else if (bytes == 3) {
            *out++ = char16_t(((c & 0x0F) << 12) | ((s[at + 1] & 0x3F) << 6) | (s[at + 2] & 0x3F));
        } else {
            // The code point minus 0x10000 is split into its high and low ten bits: U+1F600 gives
            // D83D DE00.
            const char32_t x = (char32_t(c & 0x07) << 18) | (char32_t(s[at + 1] & 0x3F) << 12)
                | (char32_t(s[at + 2] & 0x3F) << 6) | char32_t(s[at + 3] & 0x3F);
            *out++ = char16_t(0xD800 + ((x - 0x10000) >> 10));
            *out++ = char16_t(0xDC00 + ((x - 0x10000) & 0x3FF));
        }
        at += bytes;
    }
    // The vector is shrunk to the units actually written.
    units.resize(std::size_t(out - units.data()));
    return true;
}

} // namespace jet::detail
