#pragma once
// ANSI text: the Windows-1252 code page, the system code page of the German-language workstations
// the service utility serves. One byte is one character.
//
// Encoding: a character that Windows-1252 cannot hold is written as "?" (byte 3F), as the system's
// conversion does with its default character; a character outside the 16-bit range (a surrogate pair)
// gives one "?". Decoding never fails: the five bytes the code page leaves undefined (81, 8D, 8F, 90,
// 9D) become the control characters of the same number, so every byte reads back as it was.

#include <QByteArray>
#include <QString>

namespace service {

QByteArray AnsiEncode(const QString& text);
QString AnsiDecode(const QByteArray& bytes);

}  // namespace service
