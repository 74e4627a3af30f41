#pragma once
// The template files a program inserts sheets from, each opened and its workbook part and styles read
// once: the reader of a file is kept while the file keeps its size and time of change (a file
// changed on disk is opened anew), and each insertion reads the file's sheets from it into the
// target workbook.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

namespace xl {

class Workbook;
class Worksheet;
class XlsxReader;

class TemplateCache {
public:
    TemplateCache();
    ~TemplateCache();
    TemplateCache(const TemplateCache&) = delete;
    TemplateCache& operator=(const TemplateCache&) = delete;

    // The file's worksheets made for `into`, as XlsxReader::readSheets gives them; its errors (Error
    // 1004) pass through, and a file that cannot be opened is not kept.
    std::vector<std::shared_ptr<Worksheet>> readSheets(const std::shared_ptr<Workbook>& into, const QString& path);

private:
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<XlsxReader> reader;
    };
    std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
};

} // namespace xl
