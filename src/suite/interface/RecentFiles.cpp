/*
 * Keeps the list in the slots File01 to File20, with a matching Fixed key that holds "True" for
 * each fixed entry. Every edit goes through change, which reads the whole list inside atomically
 * and lets the edit work on a copy. It rewrites the slots only when the copy differs from the list
 * it read. The public positions count from 1.
 */
#include "suite/interface/RecentFiles.h"

#include "suite/interface/SettingsStorage.h"

namespace suite {

namespace {

const QString Section = QStringLiteral("RecentFiles");

QString keyOf(int index)
{
    // Index 0 gives "File01" and index 19 gives "File20": the number is padded to two digits with
    // zeros.
    return QStringLiteral("File%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QString fixedKeyOf(int index)
{
    return QStringLiteral("Fixed%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

} // namespace

QList<RecentFiles::Entry> RecentFiles::entries() const
{
    QList<Entry> entries;
    for (int i = 0; i < MaxCount; ++i) {
        const QString path = m_storage->read(Section, keyOf(i));
        // Empty slots are skipped, so a gap closes up on reading, and the next store writes the
        // list without it.
        if (!path.isEmpty())
            entries.append({path, m_storage->read(Section, fixedKeyOf(i)) == QLatin1String("True")});
    }
    return entries;
}

int RecentFiles::firstUnfixed(const QList<Entry>& entries)
{
    int i = 0;
    // Returns the index of the first unfixed entry, or the list's size when every entry is fixed;
    // fixed entries after an unfixed one are not counted.
    while (i < entries.size() && entries[i].fixed)
        ++i;
    return i;
}

QStringList RecentFiles::Items() const
{
    QStringList items;
    for (const Entry& entry : entries())
        items.append(entry.path);
    return items;
}

void RecentFiles::Add(const QString& path)
{
    change([&](QList<Entry>& list) {
        for (const Entry& entry : list)
            if (entry.fixed && entry.path.compare(path, Qt::CaseInsensitive) == 0)
                return;
        // Any unfixed entry with the same path is removed first, so the path appears only once.
        list.removeIf([&path](const Entry& entry) { return entry.path.compare(path, Qt::CaseInsensitive) == 0; });
        const int position = firstUnfixed(list);
        // When 20 fixed entries fill the list, the path is not added.
        if (position >= MaxCount)
            return;
        list.insert(position, {path, false});
        // Drops what falls past 20. Example: with 3 fixed and 17 unfixed entries, the new path
        // goes to index 3, the list grows to 21 and the oldest unfixed entry is cut.
        list = list.mid(0, MaxCount);
    });
}

void RecentFiles::Remove(const QString& path)
{
    change([&](QList<Entry>& list) {
        list.removeIf([&path](const Entry& entry) { return entry.path.compare(path, Qt::CaseInsensitive) == 0; });
    });
}

void RecentFiles::Clear()
{
    change([](QList<Entry>& list) { list.clear(); });
}

QString RecentFiles::Path(int position) const
{
    const QList<Entry> list = entries();
    return position >= 1 && position <= list.size() ? list[position - 1].path : QString();
}

bool RecentFiles::IsFixed(int position) const
{
    const QList<Entry> list = entries();
    return position >= 1 && position <= list.size() && list[position - 1].fixed;
}

bool RecentFiles::IsFirst(int position) const
{
    // False for any position other than 1, and for an empty list.
    return position == 1 && !entries().isEmpty();
}

bool RecentFiles::IsLast(int position) const
{
    return position >= 1 && position == entries().size();
}

void RecentFiles::setFixed(int position, bool fixed)
{
    change([&](QList<Entry>& list) {
        if (position >= 1 && position <= list.size())
            list[position - 1].fixed = fixed;
    });
}

void RecentFiles::MoveUp(int position, int)
{
    change([&](QList<Entry>& list) {
        // Swaps regardless of the fixed flags, which travel with their entries, so a fixed entry
        // can move below unfixed ones.
        if (position >= 2 && position <= list.size())
            list.swapItemsAt(position - 1, position - 2);
    });
}

void RecentFiles::MoveDown(int position, int)
{
    change([&](QList<Entry>& list) {
        if (position >= 1 && position < list.size())
            list.swapItemsAt(position - 1, position);
    });
}

void RecentFiles::Delete(int position)
{
    change([&](QList<Entry>& list) {
        if (position >= 1 && position <= list.size())
            list.removeAt(position - 1);
    });
}

void RecentFiles::change(const std::function<void(QList<Entry>&)>& edit)
{
    // The read and the store share one atomically call, so another program's write cannot land
    // between them and be overwritten with an older list.
    m_storage->atomically([&] {
        QList<Entry> list = entries();
        const QList<Entry> before = list;
        edit(list);
        // An edit that changes nothing writes nothing, for example Remove of a path that is not
        // listed.
        if (!(list == before))
            store(list);
    });
}

void RecentFiles::store(const QList<Entry>& entries)
{
    // Every one of the 20 slots is written or removed: slots past the list lose both keys, and
    // unfixed entries lose their Fixed key, so no stale flag stays.
    for (int i = 0; i < MaxCount; ++i) {
        if (i < entries.size()) {
            m_storage->write(Section, keyOf(i), entries[i].path);
            if (entries[i].fixed)
                m_storage->write(Section, fixedKeyOf(i), QStringLiteral("True"));
            else
                m_storage->remove(Section, fixedKeyOf(i));
        } else {
            m_storage->remove(Section, keyOf(i));
            m_storage->remove(Section, fixedKeyOf(i));
        }
    }
}

} // namespace suite
