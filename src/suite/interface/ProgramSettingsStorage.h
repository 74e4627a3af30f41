#pragma once
// The suite's settings in the per-user program-settings area (platform::settings()), under the
// application "Tarvelo\Suite": the storage the suite uses unless a host or test sets another.

#include "suite/interface/SettingsStorage.h"

namespace suite {

class ProgramSettingsStorage : public SettingsStorage {
public:
    explicit ProgramSettingsStorage(QString application = QStringLiteral("Tarvelo\\Suite"))
        : m_application(std::move(application))
    {
    }

    QString read(const QString& section, const QString& key) const override;
    // Error 75 when the area cannot be written.
    void write(const QString& section, const QString& key, const QString& text) override;
    // A key that is not stored is no failure.
    void remove(const QString& section, const QString& key) override;
    QList<std::pair<QString, QString>> section(const QString& section) const override;
    // Under the settings file's lock (platform::SettingsStore::atomically).
    void atomically(const std::function<void()>& steps) override;

private:
    QString m_application;
};

} // namespace suite
