// Like patterns and text comparison, as tables of cases.

#include "Printing.h"
#include "jet/engine/LikePattern.h"
#include "jet/engine/TextCompare.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace jet::detail;

// Each pattern in the table is checked through both matchers, the QString one and the UTF-8 one,
// and both must give the table's answer. Besides * and ?, # stands for one digit and [..] for a
// set, with ! negating the set and - giving a range. The % and _ characters are ordinary, and an
// unclosed [ matches itself. Case is ignored even beyond ASCII, but u does not match ü.
TEST(Text, LikeMatchesTheEnginesWildcards)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    const Case cases[] = {
        {"*", "", true},
        {"*", "anything", true},
        {"a?c", "ABC", true},
        {"a?c", "ac", false},
        {"#", "5", true},
        {"#", "x", false},
        {"##.##", "12.50", true},
        {"[a-c]x", "Bx", true},
        {"[!a-c]x", "bx", false},
        {"[!a-c]x", "dx", true},
        {"[*]", "*", true},
        {"[?]", "a", false},
        {"[#]", "#", true},
        {"a*c", "abbbc", true},
        {"a*c", "abcd", false},
        {"*.01", "1100.01", true},
        {"*10*", "1100", true},
        {"1*", "2100", false},
        {"[abc", "[abc", true},
        {"M?ller", "Müller", true},
        {"m*r", "MÜLLER", true},
        {"*ü*", "MÜLLER", true},
        {"Muller", "Müller", false},
        {"%", "%", true},
        {"_", "x", false},
        {"[-a]", "-", true},
        {"*a*b*c*", "xaxbxcx", true},
        {"*a*b*c*", "xaxcxbx", false},
        {"x*y;--", "x*y;--", true}, // only wildcards, nothing else
        // A text searched for: any case, anywhere, at the ends, overlapping starts, beyond ASCII.
        {"*e*", "HALLE", true},
        {"*e*", "Hallo", false},
        {"*e*", "", false},
        {"*mie*", "Büromiete", true},
        {"*MIE*", "Miete", true},
        {"*aab*", "aaab", true},
        {"*aab*", "aaba", true},
        {"*abc*", "ab", false},
        {"*ü*", "mueller", false},
        {"*u*", "Müller", false},
        {"**x**", "x", true},
    };
    for (const Case& c : cases) {
        const LikePattern pattern(QString::fromUtf8(c.pattern));
        EXPECT_EQ(pattern.matches(QString::fromUtf8(c.text)), c.match) << c.pattern << " ~ " << c.text;
        // matchesUtf8 takes the bytes and their length, here found with qstrlen because the case
        // texts end in NUL.
        EXPECT_EQ(pattern.matchesUtf8(c.text, int(qstrlen(c.text))), c.match) << c.pattern << " ~ " << c.text;
    }
    // Compared by code, case counts.
    EXPECT_FALSE(LikePattern(QStringLiteral("*E*"), false).matchesUtf8("hallo welt", 10));
    EXPECT_TRUE(LikePattern(QStringLiteral("*E*"), false).matchesUtf8("WELT", 4));
    // Many stars on a long text stay fast: no backtracking beyond the last star.
    EXPECT_FALSE(LikePattern(QString(30, u'*') + QStringLiteral("b")).matches(QString(100000, u'a')));
}

// Every pattern, in both case modes, must give the same answer on the raw bytes as on the QString
// decoded from them. This holds even for sequences that are not valid UTF-8.
TEST(Text, LikeOnUtf8BeyondAsciiMatchesAsOnItsQString)
{
    // The UTF-8 path against the QString path: umlauts, characters that fold to ASCII (Kelvin sign,
    // long s), four-byte characters, broken bytes and a byte order mark.
    const QStringList patterns = {QStringLiteral("*e*"), QStringLiteral("*k*"), QStringLiteral("*S*"),
        QStringLiteral("*mü*"), QStringLiteral("m?ller*"), QStringLiteral("*?"), QStringLiteral("[a-z]*"),
        QStringLiteral("*ab*")};
    const QByteArray texts[] = {QByteArray("M\xc3\xbc" "ller"), QByteArray("\xe2\x84\xaa" "elvin"),
        QByteArray("Stra\xc5\xbf" "e"), QByteArray("\xf0\x9f\x98\x80" " e"), QByteArray("a\xc3" "b"), QByteArray("\xe2\x82"),
        QByteArray("\xef\xbb\xbf" "abc"), QByteArray("x\xed\xa0\x80" "ab"), QByteArray("\xc3\xa4" "B\xc3\x84" "b"),
        QByteArray("M\xc3\x9c" "LLER")};
    for (const QString& p : patterns) {
        for (const bool ignoreCase : {true, false}) {
            const LikePattern pattern(p, ignoreCase);
            for (const QByteArray& t : texts)
                EXPECT_EQ(pattern.matchesUtf8(t.constData(), int(t.size())), pattern.matches(QString::fromUtf8(t)))
                    << qPrintable(p) << " ~ " << t.toHex().constData() << (ignoreCase ? "" : " (by code)");
        }
    }
    // Here three bytes are passed on their own, and a case-ignoring *k* must match them outright,
    // not merely agree with the QString path.
    EXPECT_TRUE(LikePattern(QStringLiteral("*k*")).matchesUtf8("\xe2\x84\xaa", 3));
}

// compareText gives -1, 0 or 1, while compareTextUtf8 is reduced to its sign with (r > 0) - (r <
// 0) before the check. The rows fix the order: u sorts before ü, Ä sorts before B rather than
// after Z, and _ sorts before a. For 10x against 10ä, x sorts after ä, which gives 1.
TEST(Text, ComparesWithoutRegardToCase)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"Müller", "MÜLLER", 0},
        {"Muller", "Müller", -1},
        {"Müller", "Mullerx", -1},
        {"Ärger", "B", -1},
        {"a", "B", -1},
        {"ertrag", "Erfolg", 1},
        {"1020", "1100", -1},
        {"", "a", -1},
        {"abc", "ab", 1},
        {"ab", "abç", -1},
        {"b_", "ba", -1},
        // A common start, then case or a character beyond ASCII decides.
        {"12ab", "12AB", 0},
        {"12a_", "12AB", -1},
        {"Mü1", "Mü2", -1},
        {"Mü", "MÜ", 0},
        {"10x", "10ä", 1},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(compareText(a, b), c.order) << c.a << " / " << c.b;
        const QByteArray x = a.toUtf8(), y = b.toUtf8();
        const int r = compareTextUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
        EXPECT_EQ((r > 0) - (r < 0), c.order) << c.a << " / " << c.b << " (UTF-8)";
    }
}

TEST(Text, UTF8TextsCompareAsTheirQStrings)
{
    // Every Latin-1 character (the fast path's) and a few beyond it, in short texts against each
    // other: the UTF-8 comparison orders them as compareText does.
    QStringList texts {QStringLiteral("€"), QStringLiteral("Ω"), QStringLiteral("e\u0301"), QStringLiteral("ﬀ")};
    // Each code from 1 to 255 appears alone and between a and b. With the four texts before and
    // the eight after, that makes 522 texts and 272484 ordered pairs; ASSERT stops at the first
    // disagreement.
    for (int c = 1; c < 256; ++c)
        texts << QString(QChar(char16_t(c))) << QStringLiteral("a") + QChar(char16_t(c)) + QStringLiteral("b");
    texts << QStringLiteral("Gebühr") << QStringLiteral("GEBÜHR") << QStringLiteral("Gebuhr")
          << QStringLiteral("Straße") << QStringLiteral("Strasse") << QStringLiteral("Øre") << QStringLiteral("œuvre")
          << QStringLiteral("µm");
    for (const QString& a : texts) {
        const QByteArray x = a.toUtf8();
        for (const QString& b : texts) {
            const QByteArray y = b.toUtf8();
            const int r = compareTextUtf8(x.constData(), int(x.size()), y.constData(), int(y.size()));
            ASSERT_EQ((r > 0) - (r < 0), compareText(a, b)) << a.toStdString() << " / " << b.toStdString();
        }
    }
}
