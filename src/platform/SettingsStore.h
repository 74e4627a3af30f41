#pragma once
// The per-user program-settings area: texts addressed by application, section and key. Beneath the
// area's root, the application and then the section form the key path, each "\" in them one level;
// each setting is a text value named by its key. The user's area is the file settings.conf in
// userSettingsFolder(); the same tree appears in the registry hive as
// HKEY_CURRENT_USER\Software\Program Settings.

#include "platform/KeyTreeStorage.h"

#include <QList>
#include <memory>
#include <utility>

namespace platform {

using SettingPair = std::pair<QString, QString>;

class SettingsStore {
public:
    explicit SettingsStore(std::shared_ptr<KeyTreeStorage> storage)
        : m_storage(std::move(storage))
    {
    }

    // The key's text; "" when the key, the section or the application is missing.
    QString read(const QString& app, const QString& section, const QString& key);
    // Writes the key's text (an existing key keeps its place); Error 5 when application or section
    // is empty; Error 75 when the area cannot be written.
    void save(const QString& app, const QString& section, const QString& key, const QString& text);
    // Every key of the section with its text, in the section's order; nothing when it does not exist.
    QList<SettingPair> readSection(const QString& app, const QString& section);
    // Error 5 when the key or the section does not exist.
    void deleteKey(const QString& app, const QString& section, const QString& key);
    // Deletes the section with everything beneath it; Error 5 when it does not exist.
    void deleteSection(const QString& app, const QString& section);
    // In one step: removes the keys in removed (missing ones are no failure), then writes each pair of
    // written in order, each moved to the end of the section's order. Either all of it reaches the
    // area or none of it does. Error 5 when application or section is empty.
    void saveSection(
        const QString& app, const QString& section, const QStringList& removed, const QList<SettingPair>& written);

    // Runs reads and changes of the area as one change (KeyTreeStorage::atomically).
    void atomically(const std::function<void()>& steps) { m_storage->atomically(steps); }

    KeyTreeStorage& storage() { return *m_storage; }

private:
    std::shared_ptr<KeyTreeStorage> m_storage;
};

// The store the system's code uses: the user's area unless a host or test sets another (null restores it).
SettingsStore& settings();
void setSettings(SettingsStore* store);

// An empty in-memory store, installed as the current one for its lifetime (tests).
class ScopedMemorySettings : public SettingsStore {
public:
    ScopedMemorySettings()
        : SettingsStore(std::make_shared<MemoryKeyTreeStorage>())
    {
        setSettings(this);
    }
    ~ScopedMemorySettings() { setSettings(nullptr); }
    ScopedMemorySettings(const ScopedMemorySettings&) = delete;
    ScopedMemorySettings& operator=(const ScopedMemorySettings&) = delete;
};

// $XDG_CONFIG_HOME/tarvelo (~/.config/tarvelo when the variable is not set).
QString userSettingsFolder();
// The user's settings area file, shared by the default SettingsStore and the default RegistryHive.
std::shared_ptr<KeyTreeStorage> userSettingsStorage();
// The user's registry file (registry.conf), beneath the default RegistryHive.
std::shared_ptr<KeyTreeStorage> userRegistryStorage();
// At a program's start: when userSettingsFolder() cannot be made or written, the user's settings and
// registry files are still read but changes are kept for this run only, and the German notice that
// says so is returned; "" when the folder can be written.
QString keepUserSettingsUnlessWritable();

} // namespace platform
