#pragma once
// The files the suite opened last (SuiteInterface.RecentFiles), newest first, at most 20, kept in
// the settings storage. An entry can be fixed: new files enter below the fixed entries, and a fixed
// entry keeps its place when its file is opened again.

#include "value/Variant.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace suite {

class SettingsStorage;

class RecentFiles : public value::Object {
public:
    static constexpr int MaxCount = 20;

    explicit RecentFiles(std::shared_ptr<SettingsStorage> storage)
        : m_storage(std::move(storage))
    {
    }

    QStringList Items() const;
    int Count() const { return int(Items().size()); }
    // Puts the path first below the fixed entries; an entry of the same path (letter case ignored)
    // moves there unless it is fixed.
    void Add(const QString& path);
    void Remove(const QString& path);
    void Clear();

    // The older launcher window's rows: positions from 1; "" and False outside the list.
    QString Path(int position) const;
    bool IsFixed(int position) const;
    bool IsFirst(int position) const;
    bool IsLast(int position) const;
    void setFixed(int position, bool fixed);
    // Swaps the entry with the one above (below); nothing at the list's end. The second argument
    // (as the window passes 0) is unused.
    void MoveUp(int position, int unused = 0);
    void MoveDown(int position, int unused = 0);
    void Delete(int position);

private:
    struct Entry {
        QString path;
        bool fixed = false;
        bool operator==(const Entry&) const = default;
    };
    QList<Entry> entries() const;
    // Reads the list, edits it and stores it as one change of the settings (several programs at once
    // keep each other's entries).
    void change(const std::function<void(QList<Entry>&)>& edit);
    void store(const QList<Entry>& entries);
    static int firstUnfixed(const QList<Entry>& entries);

    std::shared_ptr<SettingsStorage> m_storage;
};

} // namespace suite
