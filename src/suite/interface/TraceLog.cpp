/*
 * Appends tab-separated trace lines to a text file and reads them back. write and writeList build
 * each line from a timestamp, a source and values rendered by textOf. Both open the file for
 * appending through openToAppend and hand the bytes to put, which raises a file-access error on a
 * short write or a failed flush. The file is opened anew on each call and closed when the QFile
 * leaves scope.
 */
#include "suite/interface/TraceLog.h"

#include "platform/Clock.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace suite {

QString TraceLog::defaultPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(state).filePath(QStringLiteral("tarvelo/trace.log"));
}

QString TraceLog::textOf(const value::Variant& v)
{
    // Objects, arrays and error values are written as their type name, not their content, while
    // Empty and Missing give an empty text.
    switch (v.kind()) {
    case value::Variant::Kind::Null: return QStringLiteral("Null");
    case value::Variant::Kind::Empty:
    case value::Variant::Kind::Missing: return QString();
    case value::Variant::Kind::Object:
    case value::Variant::Kind::Array:
    case value::Variant::Kind::ErrorValue: return v.typeName();
    default: break;
    }
    QString text = value::CStr(v);
    // Tabs and line breaks would split fields or lines, so both become spaces and CRs are dropped:
    // "a\tb\r\nc" becomes "a b c".
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    return text;
}

namespace {

QString timeText()
{
    return platform::clock().now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Opens the file to append, its folder made first; error 75 when it cannot be.
void openToAppend(QFile& file)
{
    QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Die Ablaufprotokoll-Datei kann nicht geschrieben werden: %1").arg(file.fileName()));
}

// Writes the bytes through to the file; error 75 when they do not all reach it.
void put(QFile& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Die Ablaufprotokoll-Datei kann nicht geschrieben werden: %1 (%2)")
                .arg(file.fileName(), file.errorString()));
}

} // namespace

void TraceLog::write(const QString& source, const std::vector<value::Variant>& values)
{
    QStringList parts;
    parts.append(timeText());
    parts.append(source);
    // Missing values add no field at all, whereas Empty ones add an empty field between two tabs.
    for (const value::Variant& v : values)
        if (!v.isMissing())
            parts.append(textOf(v));
    QFile file(m_path);
    openToAppend(file);
    put(file, (parts.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}

void TraceLog::writeList(const QString& source, const QString& list, const QStringList& lines)
{
    // Lines collect in a buffer that is written out each time it reaches 1 MiB (1 << 20 = 1048576
    // bytes), then once more for the rest. An empty list still opens, and so creates, the file.
    constexpr qsizetype ChunkBytes = 1 << 20;
    const QString head = timeText() + QLatin1Char('\t') + source + QLatin1Char('\t') + textOf(list) + QLatin1Char('\t');
    QFile file(m_path);
    openToAppend(file);
    QByteArray chunk;
    for (const QString& line : lines) {
        chunk += (head + textOf(line) + QLatin1Char('\n')).toUtf8();
        if (chunk.size() >= ChunkBytes) {
            put(file, chunk);
            chunk.clear();
        }
    }
    put(file, chunk);
}

QStringList TraceLog::lines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // A missing or unreadable file gives an empty list. SkipEmptyParts drops blank lines and the
    // empty piece after the final newline.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace suite
