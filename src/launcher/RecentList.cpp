/*
 * Keeps the launcher's recent-file list as an ordered QList of path and pinned-mark entries, with
 * the pinned entries held as one block at the top. Adding, removing and toggling are built on
 * MoveRecentEntry, which shifts the entries between two positions by one place so each keeps its
 * own mark. Removal moves the entry to the end before dropping it. Loading and saving map
 * positions to the store's numbered keys, and ButtonCaption compares every other entry to tell
 * apart entries whose file names shorten to the same caption.
 */
#include "launcher/RecentList.h"

#include "foundation/Opt.h"
#include "foundation/TextFunctions.h"
#include "platform/EventPump.h"
#include "value/Conversions.h"
#include "value/Error.h"

#include <QRegularExpression>
#include <algorithm>

namespace launcher {

namespace {

// Both prefixes are three characters long, so mid(size()) after either leaves the bare path.
const QString PinnedMark = QStringLiteral("<X>");
const QString UnpinnedMark = QStringLiteral("< >");

} // namespace

const RecentList::Entry& RecentList::at(int position) const
{
    // Last() is -1 for an empty list, so every position throws then.
    if (position < 0 || position > Last())
        throw value::Error(value::err::SubscriptOutOfRange);
    return m_entries[position];
}

int RecentList::FirstUnpinnedIndex() const
{
    for (int i = 0; i <= Last(); ++i)
        if (!m_entries[i].pinned)
            return i;
    return Count();
}

bool RecentList::IsNewRecentPath(const QString& path) const
{
    if (path.isEmpty())
        return false;
    for (const Entry& entry : m_entries)
        if (entry.path == path)
            return false;
    return true;
}

void RecentList::FileAdd(const QString& path)
{
    if (!IsNewRecentPath(path))
        return;
    const int position = FirstUnpinnedIndex();
    // FirstUnpinnedIndex reaches MaxCount only when all 20 entries are pinned, leaving no unpinned
    // place to insert at.
    if (position >= MaxCount)
        return;
    m_entries.insert(position, Entry {path, false});
    // Inserting into a full list makes 21 entries; the last one, which lies below the insert point
    // and so is unpinned, drops off.
    if (Count() > MaxCount)
        m_entries.removeLast();
}

void RecentList::FileRemove(const QString& path)
{
    if (path.isEmpty())
        return;
    for (int i = 0; i <= Last(); ++i)
        if (m_entries[i].path == path) {
            RemoveRecentEntry(i);
            return;
        }
}

void RecentList::MoveRecentEntry(int from, int to, PinRule rule)
{
    if (from == to || from < 0 || to < 0 || from > Last() || to > Last())
        return;
    // The mark is taken from the target before the shift below overwrites that position.
    bool pinned = false;
    switch (rule) {
    case PinRule::TargetMark: pinned = m_entries[to].pinned; break;
    case PinRule::Pinned: pinned = true; break;
    case PinRule::NotPinned: pinned = false; break;
    }
    const QString path = m_entries[from].path;
    // Example: A B C D with from 3 and to 1: D's path is saved, C moves to 3, B to 2, then D is
    // written at 1, giving A D B C, with B and C keeping their marks.
    if (from > to)
        for (int i = from; i > to; --i)
            m_entries[i] = m_entries[i - 1];
    else
        for (int i = from; i < to; ++i)
            m_entries[i] = m_entries[i + 1];
    m_entries[to] = Entry {path, pinned};
}

void RecentList::ToggleRecentPinned(int selected)
{
    if (selected < 0 || selected > Last())
        return;
    const int pinnedCount = FirstUnpinnedIndex();
    if (m_entries[selected].pinned) {
        // The last pinned entry is unpinned where it stands, since the block stays unbroken; any
        // other pinned entry is moved to the block's last place, so the entries after it move up.
        // Example: P0 P1 P2 U3, toggling 0, gives P1 P2 U0 U3.
        if (selected == pinnedCount - 1)
            m_entries[selected].pinned = false;
        else
            MoveRecentEntry(selected, pinnedCount - 1, PinRule::NotPinned);
    } else {
        // In the same way, the first entry below the block is pinned in place, and any later one
        // is moved up to that place.
        if (selected == pinnedCount)
            m_entries[selected].pinned = true;
        else
            MoveRecentEntry(selected, pinnedCount, PinRule::Pinned);
    }
}

void RecentList::RemoveRecentEntry(int selected)
{
    if (selected < 0 || selected > Last())
        return;
    // Moving to the end shifts the entries below up with their own marks, so the pinned block
    // stays unbroken; the moved entry is then the last one and is dropped.
    MoveRecentEntry(selected, Last(), PinRule::TargetMark);
    m_entries.removeLast();
}

void RecentList::LoadRecentFiles(foundation::Opt& store)
{
    DeleteAll();
    // Stays true only while every value read so far carried the pinned prefix; the first value
    // without it ends the run for all later keys.
    bool pinnedRun = true;
    for (int i = 0; i < MaxCount; ++i) {
        QString value;
        try {
            value = value::CStr(store.Item(StoreKey(i)));
        } catch (const value::Error&) {
            // A key that cannot be read leaves the run as it is.
            continue;
        }
        QString path;
        if (value.startsWith(PinnedMark)) {
            path = value.mid(PinnedMark.size());
        } else if (value.startsWith(UnpinnedMark)) {
            pinnedRun = false;
            path = value.mid(UnpinnedMark.size());
        } else {
            pinnedRun = false;
            path = value;
        }
        // The run flag is already updated even when the path is skipped here as empty or repeated.
        if (IsNewRecentPath(path))
            m_entries.append(Entry {path, pinnedRun});
    }
}

void RecentList::SaveRecentFiles(foundation::Opt& store) const
{
    store.ItemDelAll();
    platform::eventPump().processEvents();
    for (int i = 0; i <= Last(); ++i)
        store.Items().Add(StoreKey(i), (m_entries[i].pinned ? PinnedMark : UnpinnedMark) + m_entries[i].path);
}

QString RecentList::StoreKey(int position)
{
    // Position 0 gives "Item001" and position 19 gives "Item020".
    return QStringLiteral("Item") + foundation::StrNumPad2(std::int16_t(position + 1), 3, QStringLiteral("0"));
}

QString RecentList::RecentCaption(const QString& path)
{
    return foundation::StrShorten(foundation::PathFileName(path), 35, 10);
}

QString RecentList::ButtonCaption(int position) const
{
    const QString path = at(position).path;
    const QString caption = RecentCaption(path);
    // The folders, as their parts from the last one on, of the entries of the same caption.
    const auto foldersOf = [](const QString& entry) {
        QStringList parts = foundation::PathParent(entry).split(QRegularExpression(QStringLiteral("[/\\\\]")),
            Qt::SkipEmptyParts);
        std::reverse(parts.begin(), parts.end());
        return parts;
    };
    const QStringList own = foldersOf(path);
    QList<QStringList> others;
    for (const Entry& entry : m_entries)
        if (entry.path != path && RecentCaption(entry.path) == caption)
            others << foldersOf(entry.path);
    if (others.isEmpty())
        return caption;
    // The fewest last parts that no other entry's folder ends with.
    qsizetype shown = 1;
    // Each other folder is compared part by part from the last folder upward, and one part more
    // than the longest shared tail tells it apart. Example: /data/A/Demo/x.tdb5f against
    // /data/B/Demo/x.tdb5f share "Demo", so two parts are shown: "x.tdb5f (A/Demo)".
    for (const QStringList& other : others) {
        qsizetype same = 0;
        while (same < own.size() && same < other.size() && own[same] == other[same])
            ++same;
        shown = std::max(shown, same + 1);
    }
    // When the own folder has fewer parts than needed, all of them are shown; a folder with no
    // parts reads "/".
    QStringList parts = own.mid(0, std::min(shown, own.size()));
    std::reverse(parts.begin(), parts.end());
    const QString folder = parts.isEmpty() ? QStringLiteral("/") : parts.join(u'/');
    return caption + QStringLiteral(" (") + folder + u')';
}

} // namespace launcher
