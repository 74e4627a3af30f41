#pragma once
// Whole text files and their character set told by the byte-order mark.
//
// Character-set names: "unicode" (UTF-16 little-endian, mark FF FE), "utf-8" (mark EF BB BF) and
// "x-ansi" (ANSI text, AnsiText.h; any other start). None of the functions raises.

#include <QString>

namespace service {

// The marks as ANSI characters: codes 255 254, and 239 187 191.
QString TextFileBomUnicode();
QString TextFileBomUtf8();

// "unicode", "utf-8" or "x-ansi" by the file's first bytes; "" for an empty, missing or unreadable
// file. Two bytes other than FF FE, or EF BB without BF, are "x-ansi".
QString TextFileCharset(const QString& path);

// The whole file as text, decoded by its mark: after FF FE as UTF-16, after EF BB BF as UTF-8, the
// mark itself dropped; any other file as ANSI text. "" when it cannot be read.
QString TextFileRead(const QString& path);

// Writes the text as a new file: "unicode" as UTF-16 little-endian without a mark, "utf-8" as UTF-8
// after its mark (so that TextFileCharset and TextFileRead know it again), any other name as ANSI
// text without a mark. An existing file is replaced only when overwrite is true. A failed write
// leaves no file and no change. Raises value::Error 58 (the file exists), 76 (the folder is missing
// or is no folder), 70 (no access) or 75 (writing failed).
void TextFileSave(const QString& path, const QString& text, const QString& charset, bool overwrite);

// TextFileSave that reports instead of raising: "" on success, else "File=" + path + ", Err=" +
// the failure's description.
QString TextFileWrite(const QString& path, const QString& text, const QString& charset, bool overwrite);

}  // namespace service
