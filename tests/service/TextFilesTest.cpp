// Text files: the character set by the byte-order mark, reading decoded by the mark, writing in the
// three character sets, and the failure texts of writing.

#include "service/ServiceTesting.h"
#include "service/modTextStream.h"

using namespace service;

namespace {

using TextFiles = TempFolderTest;

// Builds the array from an explicit length, because these literals hold NUL bytes where a plain
// char* copy would stop.
QByteArray bytes(const char* data, int size)
{
    return QByteArray(data, size);
}

}  // namespace

TEST_F(TextFiles, CharsetIsToldByTheFirstBytes)
{
    struct Case {
        QByteArray content;
        QString charset;
    };
    // An empty file gives no charset. Only the full two-byte little-endian mark or the full
    // three-byte UTF-8 mark count; a partial mark, the big-endian mark or UTF-16 without a mark
    // fall back to "x-ansi".
    const Case cases[] = {
        {QByteArray(), QString()},
        {bytes("\xFF\xFE", 2), QStringLiteral("unicode")},
        {bytes("\xFF\xFE" "A\0", 4), QStringLiteral("unicode")},
        {bytes("\xEF\xBB\xBF", 3), QStringLiteral("utf-8")},
        {bytes("\xEF\xBB\xBF[Users]", 10), QStringLiteral("utf-8")},
        {bytes("\xEF\xBB", 2), QStringLiteral("x-ansi")},
        {bytes("\xEF\xBB" "A", 3), QStringLiteral("x-ansi")},
        {bytes("\xFF", 1), QStringLiteral("x-ansi")},
        {bytes("\xFE\xFF", 2), QStringLiteral("x-ansi")},  // big-endian mark
        {bytes("A\0B\0", 4), QStringLiteral("x-ansi")},  // UTF-16 without mark
        {QByteArray("[Users]\r\n"), QStringLiteral("x-ansi")},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file f1, f2, and so on, so the failure message names the case by
        // its number.
        const QString file = writeBytes(QStringLiteral("f%1").arg(++n), c.content);
        EXPECT_EQ(TextFileCharset(file), c.charset) << "case " << n;
    }
    // A missing file also gives an empty charset.
    EXPECT_EQ(TextFileCharset(path(QStringLiteral("missing.txt"))), QString());
}

TEST_F(TextFiles, ReadDecodesByTheMarkAndDropsIt)
{
    // The mark chooses the decoding and is not part of the text. Without a mark the bytes are read
    // as ANSI, with CR LF kept.
    EXPECT_EQ(TextFileRead(writeBytes("u16", bytes("\xFF\xFEZ\0\xFC\0\xAC\x20", 8))), QStringLiteral("Zü€"));
    EXPECT_EQ(TextFileRead(writeBytes("u8", QByteArray("\xEF\xBB\xBFZ\xC3\xBC\xE2\x82\xAC"))), QStringLiteral("Zü€"));
    EXPECT_EQ(TextFileRead(writeBytes("ansi", QByteArray("Z\xFC\x80\r\n"))), QStringLiteral("Zü€\r\n"));
    // A file holding only a mark reads as empty.
    EXPECT_EQ(TextFileRead(writeBytes("mark", bytes("\xFF\xFE", 2))), QString());
    EXPECT_EQ(TextFileRead(path(QStringLiteral("missing.txt"))), QString());
    // The marks are returned with each byte as one character.
    EXPECT_EQ(TextFileBomUnicode(), QStringLiteral("ÿþ"));
    EXPECT_EQ(TextFileBomUtf8(), QStringLiteral("ï»¿"));
}

TEST_F(TextFiles, WriteGivesTheBytesOfTheCharset)
{
    struct Case {
        QString charset;
        QByteArray content;
        QString charsetReadBack;
    };
    const QString text = QStringLiteral("Zü€\r\n");
    // An empty charset writes the same bytes as "x-ansi". "unicode" writes UTF-16 without a mark,
    // so it reads back as "x-ansi"; "utf-8" writes its mark, so it is recognised again.
    const Case cases[] = {
        {QString(), QByteArray("Z\xFC\x80\r\n"), QStringLiteral("x-ansi")},
        {QStringLiteral("x-ansi"), QByteArray("Z\xFC\x80\r\n"), QStringLiteral("x-ansi")},
        {QStringLiteral("unicode"), bytes("Z\0\xFC\0\xAC\x20\r\0\n\0", 10), QStringLiteral("x-ansi")},
        {QStringLiteral("utf-8"), QByteArray("\xEF\xBB\xBFZ\xC3\xBC\xE2\x82\xAC\r\n"), QStringLiteral("utf-8")},
    };
    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("out-") + c.charset);
        EXPECT_EQ(TextFileWrite(file, text, c.charset, false), QString());
        EXPECT_EQ(readBytes(file), c.content) << c.charset.toStdString();
        EXPECT_EQ(TextFileCharset(file), c.charsetReadBack);
    }
    // Only the UTF-8 file is read back to the original text.
    EXPECT_EQ(TextFileRead(path(QStringLiteral("out-utf-8"))), text);
}

TEST_F(TextFiles, WriteReplacesOnlyWithOverwriteAndReportsFailures)
{
    const QString file = writeBytes("status.ini", "old");
    // Without overwrite an existing file is left as it was, and the failure comes back as the text
    // "File=<path>, Err=<reason>". An empty result means success.
    EXPECT_EQ(TextFileWrite(file, QStringLiteral("new"), QString(), false),
        QStringLiteral("File=") + file + QStringLiteral(", Err=Datei existiert bereits"));
    EXPECT_EQ(readBytes(file), QByteArray("old"));
    EXPECT_EQ(TextFileWrite(file, QStringLiteral("new"), QString(), true), QString());
    EXPECT_EQ(readBytes(file), QByteArray("new"));
    // Writing empty text with overwrite leaves a file of zero bytes.
    EXPECT_EQ(TextFileWrite(file, QString(), QString(), true), QString());
    EXPECT_EQ(readBytes(file), QByteArray());

    // A folder that is missing, or a path under a plain file, holds no file even for the superuser.
    for (const QString& bad : {path(QStringLiteral("nowhere/status.ini")), file + QStringLiteral("/status.ini")}) {
        EXPECT_EQ(TextFileWrite(bad, QStringLiteral("x"), QString(), true),
            QStringLiteral("File=") + bad + QStringLiteral(", Err=Pfad nicht gefunden"));
        EXPECT_FALSE(QFile::exists(bad));
    }
    // In the same case TextFileSave raises error 58 instead of returning a text.
    EXPECT_EQ(value::errorOf([&] { TextFileSave(file, QStringLiteral("x"), QString(), false); }), 58);
}
