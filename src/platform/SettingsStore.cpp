/*
 * Maps application, section and key onto the KeyTree held by a KeyTreeStorage. The application and
 * section are split into levels and joined into one key path, and each setting is a text value
 * there. Reads go straight to the storage's tree, while each change runs as a lambda passed to
 * update(). A missing target makes the lambda throw value::Error InvalidProcedureCall. The file
 * also builds the user's settings and registry files, one shared object each, and the switch for
 * the store in use.
 */
#include "platform/SettingsStore.h"

#include "platform/KeyTreeFile.h"
#include "value/Error.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform {

namespace {

QStringList sectionPath(const QString& app, const QString& section)
{
    // Application "A\B" and section "S" give the path A, B, S.
    return KeyTree::splitPath(app) + KeyTree::splitPath(section);
}

void requireNames(const QString& app, const QString& section)
{
    // Empty names throw before the storage is touched, so nothing is written at a shorter path.
    if (KeyTree::splitPath(app).isEmpty() || KeyTree::splitPath(section).isEmpty())
        throw value::Error(value::err::InvalidProcedureCall);
}

bool isText(const KeyTree::Value& v)
{
    // Only these two types count as text; values of other types, written through the registry
    // view, read as "" and are skipped by readSection.
    return v.type == reg::REG_SZ || v.type == reg::REG_EXPAND_SZ;
}

SettingsStore* g_settings = nullptr;

} // namespace

QString SettingsStore::read(const QString& app, const QString& section, const QString& key)
{
    const KeyTree::Key* k = m_storage->tree().find(sectionPath(app, section));
    const KeyTree::Value* v = k ? k->value(key) : nullptr;
    // A missing key and a value that is not text both give "".
    return v && isText(*v) ? KeyTree::dataText(v->data) : QString();
}

void SettingsStore::save(const QString& app, const QString& section, const QString& key, const QString& text)
{
    requireNames(app, section);
    m_storage->update([&](KeyTree& tree) {
        // ensure() creates each missing level of the path.
        tree.ensure(sectionPath(app, section)).setValue(key, reg::REG_SZ, KeyTree::textData(text));
    });
}

QList<SettingPair> SettingsStore::readSection(const QString& app, const QString& section)
{
    QList<SettingPair> pairs;
    if (const KeyTree::Key* k = m_storage->tree().find(sectionPath(app, section)))
        for (const KeyTree::Value& v : k->values())
            if (isText(v))
                pairs.append({v.name, KeyTree::dataText(v.data)});
    return pairs;
}

void SettingsStore::deleteKey(const QString& app, const QString& section, const QString& key)
{
    m_storage->update([&](KeyTree& tree) {
        KeyTree::Key* k = tree.find(sectionPath(app, section));
        // removeValue() reports false for a key that is not there, which becomes the error.
        if (!k || !k->removeValue(key))
            throw value::Error(value::err::InvalidProcedureCall);
    });
}

void SettingsStore::deleteSection(const QString& app, const QString& section)
{
    m_storage->update([&](KeyTree& tree) {
        if (!tree.remove(sectionPath(app, section)))
            throw value::Error(value::err::InvalidProcedureCall);
    });
}

void SettingsStore::saveSection(
    const QString& app, const QString& section, const QStringList& removed, const QList<SettingPair>& written)
{
    requireNames(app, section);
    m_storage->update([&](KeyTree& tree) {
        const QStringList path = sectionPath(app, section);
        // Keys are removed only when the section exists, and missing keys are ignored.
        if (KeyTree::Key* k = tree.find(path))
            for (const QString& key : removed)
                k->removeValue(key);
        // With nothing to write, no section is created, so removals from a missing section leave
        // the tree as it was.
        if (written.isEmpty())
            return;
        KeyTree::Key& k = tree.ensure(path);
        for (const SettingPair& pair : written)
            k.appendValue(pair.first, reg::REG_SZ, KeyTree::textData(pair.second));
    });
}

QString userSettingsFolder()
{
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config when it is not set.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tarvelo");
}

namespace {

std::shared_ptr<KeyTreeFile> userFile(const QString& name)
{
    return std::make_shared<KeyTreeFile>(userSettingsFolder() + u'/' + name);
}

const std::shared_ptr<KeyTreeFile>& userSettingsFile()
{
    // The static makes one object per file, built on the first call, so every caller shares it.
    static const auto storage = userFile(QStringLiteral("settings.conf"));
    return storage;
}

const std::shared_ptr<KeyTreeFile>& userRegistryFile()
{
    static const auto storage = userFile(QStringLiteral("registry.conf"));
    return storage;
}

} // namespace

std::shared_ptr<KeyTreeStorage> userSettingsStorage()
{
    return userSettingsFile();
}

std::shared_ptr<KeyTreeStorage> userRegistryStorage()
{
    return userRegistryFile();
}

QString keepUserSettingsUnlessWritable()
{
    const QString folder = userSettingsFolder();
    // The probe lies in the folder itself, and QTemporaryFile removes it again when it is
    // destroyed.
    QTemporaryFile probe(folder + QStringLiteral("/.schreibprobe-XXXXXX"));
    // The folder is made first, then a file is created in it; both must succeed for "".
    if (QDir().mkpath(folder) && probe.open())
        return QString();
    // Both files stop saving, since they live in the same folder.
    userSettingsFile()->setSavingOff(true);
    userRegistryFile()->setSavingOff(true);
    return QStringLiteral("Der Einstellungsordner %1 kann nicht angelegt oder beschrieben werden. Das Programm läuft "
                          "weiter, speichert aber keine Einstellungen. Prüfen Sie die Rechte des Ordners oder setzen "
                          "Sie XDG_CONFIG_HOME auf einen beschreibbaren Ordner.")
        .arg(folder);
}

SettingsStore& settings()
{
    // The user's store is built on the first call and stays for the program's lifetime.
    static SettingsStore userStore(userSettingsStorage());
    return g_settings ? *g_settings : userStore;
}

void setSettings(SettingsStore* store)
{
    g_settings = store;
}

} // namespace platform
