/*
 * Converts between QString and single-byte Windows-1252 text by hand. Characters below 80 and from
 * A0 to FF map to the byte of the same number. The 32 bytes from 80 to 9F go through the
 * HighControlRange table, which is searched linearly when encoding and indexed when decoding. Any
 * other character is encoded as "?".
 */
#include "service/AnsiText.h"

#include <array>

namespace service {

namespace {

// The characters of the bytes 80 to 9F; the undefined ones keep their own number.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeOne(char16_t c)
{
    // In these ranges the code point equals the byte, so the cast keeps it.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // A match at index i gives byte 80+i. The undefined bytes map to themselves because their
    // table entry is their own number.
    for (size_t i = 0; i < HighControlRange.size(); ++i)
        if (HighControlRange[i] == c)
            return char(0x80 + i);
    return '?';
}

}  // namespace

QByteArray AnsiEncode(const QString& text)
{
    QByteArray bytes;
    // At most one byte is written per UTF-16 unit.
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // For a pair, the low half is skipped. The high half is in neither range nor in the table,
        // so the pair is encoded as one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        bytes.append(encodeOne(c.unicode()));
    }
    return bytes;
}

QString AnsiDecode(const QByteArray& bytes)
{
    // Every position is written in the loop, so the uninitialized buffer ends up fully filled.
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        // Only bytes 80 to 9F go through the table; every other byte becomes the code point of the
        // same number.
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? HighControlRange[b - 0x80] : char16_t(b));
    }
    return text;
}

}  // namespace service
