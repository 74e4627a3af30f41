#include "jet/engine/TextCompare.h"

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

int compareTextUtf8(const char* a, int aLength, const char* b, int bLength)
{
    const int n = std::min(aLength, bLength);
    for (int i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if ((x | y) & 0x80)
            return compareText(QString::fromUtf8(a, aLength), QString::fromUtf8(b, bLength));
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
            return compareText(QString::fromUtf8(a, aLength), QString::fromUtf8(b, bLength));
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

} // namespace jet::detail
