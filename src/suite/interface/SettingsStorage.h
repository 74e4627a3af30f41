#pragma once
// Where the suite keeps its per-user settings (options, print settings, recent files): texts by
// section and key. The program-settings area holds them (ProgramSettingsStorage); the memory storage
// serves tests.

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace suite {

class SettingsStorage {
public:
    virtual ~SettingsStorage() = default;
    // "" when the key is not stored.
    virtual QString read(const QString& section, const QString& key) const = 0;
    virtual void write(const QString& section, const QString& key, const QString& text) = 0;
    virtual void remove(const QString& section, const QString& key) = 0;
    // The keys of the section in the order they were first written.
    virtual QList<std::pair<QString, QString>> section(const QString& section) const = 0;
    // Runs reads and writes as one change that no other program's change interleaves.
    virtual void atomically(const std::function<void()>& steps) { steps(); }
};

class MemorySettingsStorage : public SettingsStorage {
public:
    QString read(const QString& section, const QString& key) const override;
    void write(const QString& section, const QString& key, const QString& text) override;
    void remove(const QString& section, const QString& key) override;
    QList<std::pair<QString, QString>> section(const QString& section) const override;

private:
    QMap<QString, QList<std::pair<QString, QString>>> m_sections;
};

// The storage new suite interfaces use: the program-settings area unless a host or test sets another
// (null restores it).
std::shared_ptr<SettingsStorage> defaultSettingsStorage();
void setDefaultSettingsStorage(std::shared_ptr<SettingsStorage> storage);

} // namespace suite
