/*
 * Holds the process-wide default storage and the in-memory storage. The default lives in a
 * function-local static that is created as a ProgramSettingsStorage on first use; setting null
 * puts a new ProgramSettingsStorage in its place. The memory storage keeps each section as a list
 * of pairs in write order.
 */
#include "suite/interface/SettingsStorage.h"

#include "suite/interface/ProgramSettingsStorage.h"

namespace suite {

namespace {

std::shared_ptr<SettingsStorage>& currentStorage()
{
    // Created on the first call of defaultSettingsStorage or setDefaultSettingsStorage.
    static std::shared_ptr<SettingsStorage> storage = std::make_shared<ProgramSettingsStorage>();
    return storage;
}

} // namespace

std::shared_ptr<SettingsStorage> defaultSettingsStorage()
{
    // Hands out the current pointer, so objects built earlier keep the storage they received even
    // after the default changes.
    return currentStorage();
}

void setDefaultSettingsStorage(std::shared_ptr<SettingsStorage> storage)
{
    currentStorage() = storage ? std::move(storage) : std::make_shared<ProgramSettingsStorage>();
}

QString MemorySettingsStorage::read(const QString& section, const QString& key) const
{
    for (const auto& [k, text] : m_sections.value(section))
        if (k == key)
            return text;
    return QString();
}

void MemorySettingsStorage::write(const QString& section, const QString& key, const QString& text)
{
    // operator[] creates the section on its first write.
    auto& entries = m_sections[section];
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = text;
            return;
        }
    }
    // A new key is appended, which keeps the first-written order that section reports; rewriting a
    // key keeps its place.
    entries.append({key, text});
}

void MemorySettingsStorage::remove(const QString& section, const QString& key)
{
    auto it = m_sections.find(section);
    if (it == m_sections.end())
        return;
    // The section itself stays, even when it is left empty.
    it->removeIf([&key](const std::pair<QString, QString>& entry) { return entry.first == key; });
}

QList<std::pair<QString, QString>> MemorySettingsStorage::section(const QString& section) const
{
    return m_sections.value(section);
}

} // namespace suite
