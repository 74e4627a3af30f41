/*
 * Reads and writes the Modules section of suite.conf in the folder. Each call builds a
 * SettingsStore over a KeyTreeFile of its own, so every read sees the file as it is at that
 * moment.
 */
#include "suite/interface/SuiteFolderSettings.h"

#include "platform/KeyTreeFile.h"
#include "platform/SettingsStore.h"

#include <QDir>

namespace suite {

namespace {

const QString Application = QStringLiteral("Tarvelo\\Suite");
const QString ModulesSection = QStringLiteral("Modules");

} // namespace

const QString SuiteFolderSettings::FileName = QStringLiteral("suite.conf");

SuiteFolderSettings::SuiteFolderSettings(QString folder)
    : m_folder(std::move(folder))
{
}

QString SuiteFolderSettings::moduleDatabase(const QString& module) const
{
    // Without a folder there is no database, and no file is read.
    if (m_folder.isEmpty())
        return QString();
    platform::SettingsStore store(std::make_shared<platform::KeyTreeFile>(QDir(m_folder).filePath(FileName)));
    const QString named = store.read(Application, ModulesSection, module).trimmed();
    // A file name resolves against the folder and an absolute path stays as it is:
    // "Alpenblick.tdb5r" becomes the folder's path plus that name. Whether the file exists is not
    // checked here.
    return named.isEmpty() ? QString() : QDir(m_folder).absoluteFilePath(named);
}

void SuiteFolderSettings::setModuleDatabase(const QString& module, const QString& fileOrPath)
{
    platform::SettingsStore store(std::make_shared<platform::KeyTreeFile>(QDir(m_folder).filePath(FileName)));
    // The text is stored as given, not resolved to a full path.
    store.save(Application, ModulesSection, module, fileOrPath);
}

} // namespace suite
