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
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    return text;
}

void TraceLog::write(const QString& source, const std::vector<value::Variant>& values)
{
    QStringList parts;
    parts.append(platform::clock().now().toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    parts.append(source);
    for (const value::Variant& v : values)
        if (!v.isMissing())
            parts.append(textOf(v));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        throw value::Error(value::err::PathFileAccessError,
            QStringLiteral("Die Ablaufprotokoll-Datei kann nicht geschrieben werden: %1").arg(m_path));
    file.write((parts.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}

QStringList TraceLog::lines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace suite
