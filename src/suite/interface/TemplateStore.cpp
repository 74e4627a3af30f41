#include "suite/interface/TemplateStore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#ifndef TLX5_TEMPLATES_DIR
#define TLX5_TEMPLATES_DIR ""
#endif

namespace suite {

QString TemplateStore::defaultFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("TARVELO_TEMPLATES");
    return fromEnvironment.isEmpty() ? QString::fromUtf8(TLX5_TEMPLATES_DIR) : fromEnvironment;
}

QString TemplateStore::TemplatePath(const QString& key) const
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (m_folder.isEmpty() || !plainName.match(key).hasMatch())
        return QString();
    const QString path = QDir(m_folder).absoluteFilePath(key + QStringLiteral(".xltx"));
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace suite
