#pragma once
// The launcher window's own list of recently opened Finance databases: up to 20 full paths, each
// with a pinned mark, the pinned entries always one unbroken block at the top. Paths are compared
// exactly (letter case counts); no entry is empty and no path is listed twice.
//
// Stored in an Opt store (the section "Interface\RecentFiles") under the keys "Item001" to
// "Item020", each value "<X>" (pinned) or "< >" followed by the path. The window reads it when it
// loads and writes it when it unloads.

#include <QList>
#include <QString>

namespace foundation {
class Opt;
}

namespace launcher {

class RecentList {
public:
    static constexpr int MaxCount = 20;

    struct Entry {
        QString path;
        bool pinned = false;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // The pinned mark a moved entry takes: the mark of its target position, or pinned, or not.
    enum class PinRule { TargetMark, Pinned, NotPinned };

    const QList<Entry>& entries() const { return m_entries; }
    int Count() const { return int(m_entries.size()); }
    // miRecentLast: the position of the last entry, -1 for an empty list.
    int Last() const { return Count() - 1; }
    // Error 9 outside 0..Last().
    const Entry& at(int position) const;

    // The size of the pinned block: the first position that is not pinned (Count() when all are).
    int FirstUnpinnedIndex() const;
    // False for "" and for a path already listed (exact comparison).
    bool IsNewRecentPath(const QString& path) const;

    // FileAdd: a new path enters unpinned right below the pinned block; the entries from there move
    // down and the 21st drops off. "" and listed paths change nothing; with 20 pinned entries the
    // path is not added.
    void FileAdd(const QString& path);
    // FileRemove: removes the entry of that path; nothing when it is "" or not listed.
    void FileRemove(const QString& path);
    // Moves the entry at `from` to `to`, the entries between shifting one place with their marks;
    // the moved entry's mark follows the rule, decided before anything shifts. Positions outside the
    // list change nothing.
    void MoveRecentEntry(int from, int to, PinRule rule);
    // Pins an unpinned entry as the last of the pinned block, or unpins a pinned one as the first
    // below the block.
    void ToggleRecentPinned(int selected);
    // Removes the entry; the entries below move up with their marks. Positions outside the list
    // change nothing.
    void RemoveRecentEntry(int selected);
    void DeleteAll() { m_entries.clear(); }

    // LoadRecentFiles: replaces the list by the stored one. Only an unbroken run of "<X>" values from
    // the first key on loads pinned; a value without "<X>"/"< >" is a path as it stands; empty and
    // repeated paths and values that cannot be read are skipped.
    void LoadRecentFiles(foundation::Opt& store);
    // SaveRecentFiles: deletes the stored section and puts the list into the store's cache, which the
    // store writes at its next write-back (when it is released).
    void SaveRecentFiles(foundation::Opt& store) const;

    // "Item001" for position 0.
    static QString StoreKey(int position);
    // The button caption: the file name with its extension, shortened to 35 characters keeping the
    // last 10.
    static QString RecentCaption(const QString& path);
    // The caption of the entry's button: RecentCaption, and where another entry's is the same (one
    // file name in two folders), its folder after it, with as many of the folder's last parts as
    // tell them apart: "Alpenblick 2026.tdb5f (Demo)". Error 9 outside 0..Last().
    QString ButtonCaption(int position) const;

private:
    QList<Entry> m_entries;
};

} // namespace launcher
