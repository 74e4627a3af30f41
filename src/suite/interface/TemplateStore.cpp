#include "suite/interface/TemplateStore.h"

#include "xl/xlsx/FileSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace suite {

QString TemplateStore::defaultFolder()
{
    return xl::templateFolder();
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
