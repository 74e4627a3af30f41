#include "suite/interface/RecentFiles.h"

#include "suite/interface/SettingsStorage.h"

namespace suite {

namespace {

const QString Section = QStringLiteral("RecentFiles");

QString keyOf(int index)
{
    return QStringLiteral("File%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

}  // namespace

QStringList RecentFiles::Items() const
{
    QStringList items;
    for (int i = 0; i < MaxCount; ++i) {
        const QString path = m_storage->read(Section, keyOf(i));
        if (!path.isEmpty())
            items.append(path);
    }
    return items;
}

void RecentFiles::Add(const QString& path)
{
    QStringList items = Items();
    items.removeIf([&path](const QString& item) { return item.compare(path, Qt::CaseInsensitive) == 0; });
    items.prepend(path);
    store(items);
}

void RecentFiles::Remove(const QString& path)
{
    QStringList items = Items();
    items.removeIf([&path](const QString& item) { return item.compare(path, Qt::CaseInsensitive) == 0; });
    store(items);
}

void RecentFiles::Clear()
{
    store({});
}

void RecentFiles::store(const QStringList& items)
{
    for (int i = 0; i < MaxCount; ++i) {
        if (i < items.size())
            m_storage->write(Section, keyOf(i), items[i]);
        else
            m_storage->remove(Section, keyOf(i));
    }
}

}  // namespace suite
