/*
 * Forwards each storage operation to platform::settings(), under the application name given at
 * construction.
 */
#include "suite/interface/ProgramSettingsStorage.h"

#include "platform/SettingsStore.h"

namespace suite {

QString ProgramSettingsStorage::read(const QString& section, const QString& key) const
{
    return platform::settings().read(m_application, section, key);
}

void ProgramSettingsStorage::write(const QString& section, const QString& key, const QString& text)
{
    platform::settings().save(m_application, section, key, text);
}

void ProgramSettingsStorage::remove(const QString& section, const QString& key)
{
    // Reading first skips the delete for a key that is not stored; a key stored as "" is skipped
    // too, because it reads the same.
    if (!platform::settings().read(m_application, section, key).isEmpty())
        platform::settings().deleteKey(m_application, section, key);
}

QList<std::pair<QString, QString>> ProgramSettingsStorage::section(const QString& section) const
{
    return platform::settings().readSection(m_application, section);
}

void ProgramSettingsStorage::atomically(const std::function<void()>& steps)
{
    platform::settings().atomically(steps);
}

} // namespace suite
