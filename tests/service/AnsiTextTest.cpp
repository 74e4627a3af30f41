// Windows-1252 both ways: every byte reads back as it was; what the code page cannot hold is "?".

#include "service/AnsiText.h"
#include "support/ValueTesting.h"

#include <gtest/gtest.h>

using namespace service;

TEST(AnsiText, EveryByteDecodesAndEncodesBackUnchanged)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = AnsiDecode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(AnsiEncode(text), all);
}

TEST(AnsiText, GermanLettersAndSignsTakeTheirCodePageBytes)
{
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("ü"), QByteArray("\xFC")},
        {QStringLiteral("Ä"), QByteArray("\xC4")},
        {QStringLiteral("ß"), QByteArray("\xDF")},
        {QStringLiteral("€"), QByteArray("\x80")},
        {QStringLiteral("„…“"), QByteArray("\x84\x85\x93")},
        {QStringLiteral("Ω"), QByteArray("?")},  // not in the code page
        {QStringLiteral("a😀b"), QByteArray("a?b")},  // a surrogate pair is one character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnsiEncode(c.text), c.bytes) << c.text.toStdString();
        if (!c.bytes.contains('?')) {
            EXPECT_EQ(AnsiDecode(c.bytes), c.text);
        }
    }
}
