#include "jet/engine/TextCompare.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace jet::detail {

namespace {

QString folded(const QString& s)
{
    return s.toCaseFolded();
}

// Base letters: decomposed, combining marks removed, case folded.
QString baseLetters(const QString& s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        out.append(c);
    }
    return out.toCaseFolded();
}

int sign(int x)
{
    return x < 0 ? -1 : (x > 0 ? 1 : 0);
}

} // namespace

char16_t foldChar(char16_t c)
{
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

int compareText(const QString& a, const QString& b)
{
    const int primary = baseLetters(a).compare(baseLetters(b));
    if (primary != 0)
        return sign(primary);
    return sign(folded(a).compare(folded(b)));
}

namespace {

// Latin-1 characters (U+0000 to U+00FF) by their base letter and their folded form, both taken
// from baseLetters and folded, so that texts of these characters alone compare as compareText
// compares them without building QStrings. A character whose forms are not one code unit each is
// left to compareText.
struct Latin1Forms {
    char16_t base[256];
    char16_t fold[256];
    bool single[256];

    Latin1Forms()
    {
        for (int c = 0; c < 256; ++c) {
            const QString one {QChar(char16_t(c))};
            const QString b = baseLetters(one);
            const QString f = folded(one);
            single[c] = b.size() == 1 && f.size() == 1;
            base[c] = single[c] ? b[0].unicode() : 0;
            fold[c] = single[c] ? f[0].unicode() : 0;
        }
    }
};

const Latin1Forms& latin1Forms()
{
    static const Latin1Forms forms;
    return forms;
}

// The text's characters as Latin-1 code points; false when one lies beyond U+00FF, has no single
// base and folded form, or the bytes are no valid UTF-8.
bool latin1Of(const char* text, int length, std::vector<unsigned char>& out)
{
    const Latin1Forms& forms = latin1Forms();
    out.clear();
    for (int i = 0; i < length; ++i) {
        const unsigned char x = static_cast<unsigned char>(text[i]);
        unsigned char c = x;
        if (x >= 0x80) {
            if ((x != 0xC2 && x != 0xC3) || i + 1 >= length)
                return false;
            const unsigned char y = static_cast<unsigned char>(text[++i]);
            if ((y & 0xC0) != 0x80)
                return false;
            c = static_cast<unsigned char>(((x & 0x03) << 6) | (y & 0x3F));
        }
        if (!forms.single[c])
            return false;
        out.push_back(c);
    }
    return true;
}

// compareText on two texts of Latin-1 characters: base letters first, then the folded forms.
int compareLatin1(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    const Latin1Forms& forms = latin1Forms();
    const size_t n = std::min(a.size(), b.size());
    for (const char16_t* table : {forms.base, forms.fold}) {
        for (size_t i = 0; i < n; ++i) {
            const char16_t x = table[a[i]];
            const char16_t y = table[b[i]];
            if (x != y)
                return x < y ? -1 : 1;
        }
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
    }
    return 0;
}

// compareText on UTF-8 texts beyond ASCII: Latin-1 texts by the tables, others through QString.
int compareNonAscii(const char* a, int aLength, const char* b, int bLength)
{
    thread_local std::vector<unsigned char> left;
    thread_local std::vector<unsigned char> right;
    if (latin1Of(a, aLength, left) && latin1Of(b, bLength, right))
        return compareLatin1(left, right);
    return compareText(QString::fromUtf8(a, aLength), QString::fromUtf8(b, bLength));
}

} // namespace

int compareTextUtf8(const char* a, int aLength, const char* b, int bLength)
{
    // The same bytes are the same text (a group's rows mostly compare so); short texts such as
    // codes are compared here, without a call.
    if (aLength == bLength) {
        if (aLength <= 8) {
            int i = 0;
            while (i < aLength && a[i] == b[i])
                ++i;
            if (i == aLength)
                return 0;
        } else if (std::memcmp(a, b, std::size_t(aLength)) == 0) {
            return 0;
        }
    }
    const int n = std::min(aLength, bLength);
    for (int i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if ((x | y) & 0x80)
            return compareNonAscii(a, aLength, b, bLength);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Equal so far: the rest of the longer text decides, unless it holds non-ASCII characters.
    const char* rest = aLength > n ? a + n : b + n;
    const int restLength = std::max(aLength, bLength) - n;
    for (int i = 0; i < restLength; ++i)
        if (static_cast<unsigned char>(rest[i]) & 0x80)
            return compareNonAscii(a, aLength, b, bLength);
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

} // namespace jet::detail
