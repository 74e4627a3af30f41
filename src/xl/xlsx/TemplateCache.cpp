/*
 * Keeps one reader per template path, guarded by a mutex, and reads each call's sheets from it; a
 * path's reader is replaced when the file's size or change time no longer matches what was
 * recorded.
 */
#include "xl/xlsx/TemplateCache.h"

#include "xl/Worksheet.h"
#include "xl/xlsx/XlsxReader.h"

#include <QFileInfo>

namespace xl {

TemplateCache::TemplateCache() = default;
TemplateCache::~TemplateCache() = default;

std::vector<std::shared_ptr<Worksheet>> TemplateCache::readSheets(
    const std::shared_ptr<Workbook>& into, const QString& path)
{
    const std::lock_guard lock(m_mutex);
    const QFileInfo file(path);
    const QDateTime modified = file.lastModified();
    const qint64 size = file.size();
    Entry& entry = m_entries[path];
    if (!entry.reader || entry.modified != modified || entry.size != size) {
        entry = Entry {};
        try {
            entry.reader = std::make_shared<XlsxReader>(path);
        } catch (...) {
            // Removes the freshly reset entry, so a failed open leaves no entry without a reader
            // behind.
            m_entries.remove(path);
            throw;
        }
        entry.modified = modified;
        entry.size = size;
    }
    return entry.reader->readSheets(into);
}

} // namespace xl
