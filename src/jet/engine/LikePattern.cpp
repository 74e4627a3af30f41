#include "jet/engine/LikePattern.h"

#include "jet/engine/TextCompare.h"

namespace jet::detail {

LikePattern::LikePattern(const QString& pattern, bool ignoreCase)
    : m_ignoreCase(ignoreCase)
{
    const int n = int(pattern.size());
    for (int i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        Element e;
        if (c == u'*') {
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
    for (int i = 0; i < length; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return matches(QString::fromUtf8(text, length));
    if (m_containsOnly)
        return containsAscii(text, length);
    return matchUnits(reinterpret_cast<const unsigned char*>(text), length);
}

bool LikePattern::containsAscii(const char* text, int n) const
{
    const int k = int(m_contained.size());
    const char* needle = m_contained.constData();
    for (int start = 0; start + k <= n; ++start) {
        int i = 0;
        while (i < k && char(fold(char16_t(static_cast<unsigned char>(text[start + i])))) == needle[i])
            ++i;
        if (i == k)
            return true;
    }
    return false;
}

} // namespace jet::detail
