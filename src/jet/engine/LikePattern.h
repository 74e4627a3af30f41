#pragma once
// The engine's Like patterns: * any run of characters, ? one character, # one digit, [abc] and
// [a-z] one of a set, [!abc] one not in the set; inside brackets *, ? and # stand for themselves.
// Matching ignores case as the engine's text comparison does, unless asked to compare characters
// by code. A "[" without its "]" stands for itself.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

namespace jet::detail {

class LikePattern {
public:
    explicit LikePattern(const QString& pattern, bool ignoreCase = true);
    bool matches(QStringView text) const;
    // The same on UTF-8 text; ASCII texts are matched on their bytes.
    bool matchesUtf8(const char* text, int length) const;

private:
    struct Range {
        char16_t from;
        char16_t to;
    };
    struct Element {
        enum class Kind { Literal, AnyOne, Digit, AnyRun, Set } kind;
        char16_t ch = 0;
        bool negated = false;
        std::vector<Range> ranges;
    };
    bool matchOne(const Element& e, char16_t c) const;
    char16_t fold(char16_t c) const;
    // fold() with ASCII folded in place.
    char16_t foldUnit(char16_t c) const
    {
        if (!m_ignoreCase)
            return c;
        if (c < 128)
            return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        return fold(c);
    }
    template <typename Char> bool matchUnits(const Char* text, int n) const;
    template <typename Char> bool contains(const Char* text, int n) const;
    // contains() on the ASCII start of UTF-8 text: 1 found, 0 not found in an ASCII text, -1 when
    // a byte beyond ASCII comes first.
    int containsInAscii(const unsigned char* text, int n) const;

    std::vector<Element> m_elements;
    bool m_ignoreCase = true;
    // *text* with ASCII text (folded): a search for the text, in ASCII bytes or UTF-16 units.
    QByteArray m_contained;
    bool m_containsOnly = false;
};

} // namespace jet::detail
