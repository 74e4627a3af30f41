#include "suite/interface/TemplateStore.h"

#include "xl/xlsx/FileSupport.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace suite {

namespace {

// A key names a file in the folder: ASCII letters, digits, "_" and "-", nothing that leads elsewhere.
bool isPlainName(const QString& key)
{
    return !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'
            || c == u'-';
    });
}

} // namespace

QString TemplateStore::defaultFolder()
{
    return xl::templateFolder();
}

QString TemplateStore::TemplatePath(const QString& key) const
{
    if (m_folder.isEmpty() || !isPlainName(key))
        return QString();
    const QString path = QDir(m_folder).absoluteFilePath(key + QStringLiteral(".xltx"));
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace suite
