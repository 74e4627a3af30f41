#pragma once
// The files the suite opened last (SuiteInterface.RecentFiles), newest first, at most 20, kept in
// the settings storage.

#include "value/Variant.h"

#include <QStringList>
#include <memory>

namespace suite {

class SettingsStorage;

class RecentFiles : public value::Object {
public:
    static constexpr int MaxCount = 20;

    explicit RecentFiles(std::shared_ptr<SettingsStorage> storage) : m_storage(std::move(storage)) {}

    QStringList Items() const;
    int Count() const { return int(Items().size()); }
    // Puts the path first; an entry of the same path (letter case ignored) moves there.
    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear();

private:
    void store(const QStringList& items);

    std::shared_ptr<SettingsStorage> m_storage;
};

}  // namespace suite
