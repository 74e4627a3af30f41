/*
 * Reads and writes whole text files and tells their encoding from a leading byte-order mark.
 * Reading checks the first bytes for the UTF-16LE or UTF-8 mark and otherwise falls back to the
 * ANSI codec. Writing encodes the text through encoded() by charset name and uses QSaveFile, so
 * the target changes only on a successful commit. Each failed step throws a value::Error, and
 * TextFileWrite turns it into a report text.
 */
#include "service/modTextStream.h"

#include "service/AnsiText.h"
#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace service {

namespace {

const QByteArray MarkUnicode("\xFF\xFE", 2);
const QByteArray MarkUtf8("\xEF\xBB\xBF", 3);

QByteArray encoded(const QString& text, const QString& charset)
{
    // Each UTF-16 unit is written low byte first and without a mark: "A" becomes 41 00.
    if (charset == QLatin1String("unicode")) {
        QByteArray bytes;
        bytes.reserve(text.size() * 2);
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }
    if (charset == QLatin1String("utf-8"))
        return MarkUtf8 + text.toUtf8();
    return AnsiEncode(text);
}

}  // namespace

QString TextFileBomUnicode()
{
    // The mark bytes are decoded as ANSI characters, so a caller can compare them with text that
    // was read as ANSI.
    return AnsiDecode(MarkUnicode);
}

QString TextFileBomUtf8()
{
    return AnsiDecode(MarkUtf8);
}

QString TextFileCharset(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Three bytes are enough for both marks. FF FE is tested as a prefix, but the UTF-8 mark must
    // match all three bytes, so a two-byte file EF BB counts as "x-ansi".
    const QByteArray head = file.read(3);
    if (head.isEmpty())
        return {};
    if (head.startsWith(MarkUnicode))
        return QStringLiteral("unicode");
    if (head == MarkUtf8)
        return QStringLiteral("utf-8");
    return QStringLiteral("x-ansi");
}

QString TextFileRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith(MarkUnicode)) {
        // The two mark bytes are skipped and the rest is paired. With 7 bytes, (7-2)/2 gives 2
        // units, and a final odd byte is ignored.
        const qsizetype units = (bytes.size() - MarkUnicode.size()) / 2;
        QString text(units, Qt::Uninitialized);
        for (qsizetype i = 0; i < units; ++i) {
            const auto low = static_cast<unsigned char>(bytes.at(2 + 2 * i));
            const auto high = static_cast<unsigned char>(bytes.at(3 + 2 * i));
            // Little-endian: the bytes 41 00 become 0x0041, which is "A".
            text[i] = QChar(char16_t(low | (high << 8)));
        }
        return text;
    }
    if (bytes.startsWith(MarkUtf8))
        return QString::fromUtf8(bytes.mid(MarkUtf8.size()));
    return AnsiDecode(bytes);
}

void TextFileSave(const QString& path, const QString& text, const QString& charset, bool overwrite)
{
    const QFileInfo target(path);
    // An empty path or a missing parent folder fails before anything is opened.
    if (path.isEmpty() || !target.absoluteDir().exists())
        throw value::Error(value::err::PathNotFound);
    if (target.exists() && !overwrite)
        throw value::Error(value::err::FileAlreadyExists);
    QSaveFile file(path);
    // Without a direct-write fallback, QSaveFile fails when it cannot use a temporary file,
    // instead of writing into the target; this keeps the old file untouched.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw value::Error(value::err::PermissionDenied);
    file.write(encoded(text, charset));
    // Commit moves the temporary file over the target; if it fails, the temporary file is
    // discarded and the error is raised.
    if (!file.commit())
        throw value::Error(value::err::PathFileAccessError);
}

QString TextFileWrite(const QString& path, const QString& text, const QString& charset, bool overwrite)
{
    try {
        TextFileSave(path, text, charset, overwrite);
        return {};
    } catch (const value::Error& e) {
        // Only value::Error is caught; the path is included so the message names the file.
        return QStringLiteral("File=") + path + QStringLiteral(", Err=") + e.description();
    }
}

}  // namespace service
