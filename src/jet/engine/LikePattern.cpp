/*
 * Compiles a Like pattern once into a list of elements and matches texts against it. The
 * constructor folds literals and set bounds when case is ignored and merges runs of stars. It also
 * marks patterns of the form star, ASCII literals, star as a plain substring search. matchUnits
 * walks UTF-16 units or ASCII bytes, backtracking only to the last star. matchesUtf8 chooses
 * between matching the bytes directly, the substring search, and matching the text's UTF-16 units.
 */
#include "jet/engine/LikePattern.h"

#include "jet/engine/TextCompare.h"
#include "jet/engine/Utf16Units.h"

namespace jet::detail {

LikePattern::LikePattern(const QString& pattern, bool ignoreCase)
    : m_ignoreCase(ignoreCase)
{
    const int n = int(pattern.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        Element e;
        if (c == u'*') {
            // Consecutive stars merge into one AnyRun, so "a**b" gives three elements and the
            // backtracking sees a single star.
            if (!m_elements.empty() && m_elements.back().kind == Element::Kind::AnyRun)
                continue;
            e.kind = Element::Kind::AnyRun;
        } else if (c == u'?') {
            e.kind = Element::Kind::AnyOne;
        } else if (c == u'#') {
            e.kind = Element::Kind::Digit;
        } else if (c == u'[' && pattern.indexOf(u']', i + 1) > i) {
            const int close = int(pattern.indexOf(u']', i + 1));
            e.kind = Element::Kind::Set;
            int j = i + 1;
            if (j < close && pattern[j] == u'!') {
                e.negated = true;
                ++j;
            }
            while (j < close) {
                const char16_t from = fold(pattern[j].unicode());
                // A dash forms a range only when a character follows it before the "]". So "[a-]"
                // holds a and "-", and "[z-a]" is stored as a..z.
                if (j + 2 < close && pattern[j + 1] == u'-') {
                    const char16_t to = fold(pattern[j + 2].unicode());
                    e.ranges.push_back(Range {std::min(from, to), std::max(from, to)});
                    j += 3;
                } else {
                    e.ranges.push_back(Range {from, from});
                    ++j;
                }
            }
            i = close;
        } else {
            e.kind = Element::Kind::Literal;
            e.ch = fold(c);
        }
        m_elements.push_back(std::move(e));
    }
    const std::size_t m = m_elements.size();
    // The substring search needs at least three elements: "*Ab*" with case ignored gives
    // m_contained "ab".
    m_containsOnly
        = m >= 3 && m_elements.front().kind == Element::Kind::AnyRun && m_elements.back().kind == Element::Kind::AnyRun;
    for (std::size_t i = 1; m_containsOnly && i + 1 < m; ++i) {
        const Element& e = m_elements[i];
        m_containsOnly = e.kind == Element::Kind::Literal && e.ch < 128;
        m_contained.append(char(e.ch));
    }
}

char16_t LikePattern::fold(char16_t c) const
{
    return m_ignoreCase ? foldChar(c) : c;
}

bool LikePattern::matchOne(const Element& e, char16_t c) const
{
    switch (e.kind) {
    case Element::Kind::Literal: return fold(c) == e.ch;
    case Element::Kind::AnyOne: return true;
    // Digit compares the raw unit without folding. AnyRun never reaches matchOne because
    // matchUnits handles it first.
    case Element::Kind::Digit: return c >= u'0' && c <= u'9';
    case Element::Kind::Set: {
        const char16_t f = fold(c);
        bool in = false;
        for (const Range& r : e.ranges)
            in = in || (f >= r.from && f <= r.to);
        return in != e.negated;
    }
    case Element::Kind::AnyRun: return false;
    }
    return false;
}

template <typename Char> bool LikePattern::matchUnits(const Char* text, int n) const
{
    // Backtracking to the last * only: linear in practice, never exponential.
    const int m = int(m_elements.size());
    int t = 0, p = 0;
    int starP = -1, starT = 0;
    while (t < n) {
        // A star is recorded with the text position, and the rest is first tried with the star
        // taking nothing. For "a*c" on "abc": a matches, the star is noted at 1, c fails on b, the
        // star takes b, and c then matches c.
        if (p < m && m_elements[p].kind == Element::Kind::AnyRun) {
            starP = p++;
            starT = t;
        } else if (p < m && matchOne(m_elements[p], char16_t(text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the text.
    while (p < m && m_elements[p].kind == Element::Kind::AnyRun)
        ++p;
    return p == m;
}

bool LikePattern::matches(QStringView text) const
{
    return matchUnits(text.utf16(), int(text.size()));
}

bool LikePattern::matchesUtf8(const char* text, int length) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // An answer found within the ASCII bytes holds for the whole text. A -1 means a non-ASCII byte
    // came first, and the UTF-16 path below decides.
    if (m_containsOnly) {
        // Searched in the bytes as far as they are ASCII: found there, it is found in the whole.
        const int found = containsInAscii(bytes, length);
        if (found >= 0)
            return found > 0;
    } else {
        // In an all-ASCII text each byte equals its UTF-16 unit, so the bytes can be matched
        // directly.
        int ascii = 0;
        while (ascii < length && bytes[ascii] < 0x80)
            ++ascii;
        if (ascii == length)
            return matchUnits(bytes, length);
    }
    // Beyond ASCII: the text's UTF-16 units, as a QString would hold them, without making one.
    thread_local std::vector<char16_t> units;
    if (!utf16UnitsOf(text, length, units))
        return matches(QString::fromUtf8(text, length));
    const int n = int(units.size());
    return m_containsOnly ? contains(units.data(), n) : matchUnits(units.data(), n);
}

int LikePattern::containsInAscii(const unsigned char* text, int n) const
{
    const int k = int(m_contained.size());
    const auto* needle = reinterpret_cast<const unsigned char*>(m_contained.constData());
    for (int start = 0; start < n; ++start) {
        if (text[start] >= 0x80)
            return -1;
        // Starts where the needle no longer fits are still scanned, so a later non-ASCII byte
        // still gives -1 rather than 0.
        if (foldUnit(text[start]) != needle[0] || start + k > n)
            continue;
        int i = 1;
        // A non-ASCII byte stops this comparison, and the outer loop returns -1 when it reaches
        // that byte.
        while (i < k && text[start + i] < 0x80 && foldUnit(text[start + i]) == needle[i])
            ++i;
        if (i == k)
            return 1;
    }
    return 0;
}

template <typename Char> bool LikePattern::contains(const Char* text, int n) const
{
    const int k = int(m_contained.size());
    const auto* needle = reinterpret_cast<const unsigned char*>(m_contained.constData());
    for (int start = 0; start + k <= n; ++start) {
        if (foldUnit(char16_t(text[start])) != needle[0])
            continue;
        int i = 1;
        while (i < k && foldUnit(char16_t(text[start + i])) == needle[i])
            ++i;
        if (i == k)
            return true;
    }
    return false;
}

} // namespace jet::detail
