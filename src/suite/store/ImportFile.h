#pragma once
// A file from outside that an import reads (the bank's payment and ESR files): only a regular file
// up to MaxBytes is opened, both checked before a byte is read, so that a device, a FIFO or a huge
// file is refused at once instead of hanging or filling the memory. The readers then read it as a
// stream, and never more than the size it had when it was opened: a file that grows, shrinks or is
// rewritten while it is read is refused (readWith), so that an import takes only what one look at
// the file saw.

#include "value/Error.h"

#include <QIODevice>
#include <QString>
#include <memory>

namespace suite {

class ImportFile : public QIODevice {
public:
    static constexpr qint64 MaxBytes = 100 * 1024 * 1024;

    // The opened file. Errors (value::Error, German text naming the file): 53 it does not exist or
    // cannot be read, 5 it is no regular file or larger than MaxBytes.
    static std::unique_ptr<ImportFile> open(const QString& path);

    // Reads the file at path with read(ImportFile&) and answers what it answers. Error 5 "... hat
    // sich beim Einlesen verändert" when the file changed while it was read, also when the reader
    // failed on what it read; the reader's errors otherwise.
    template <class Reader>
    static auto readWith(const QString& path, Reader&& read)
    {
        const std::unique_ptr<ImportFile> file = open(path);
        try {
            auto result = read(*file);
            file->requireUnchanged();
            return result;
        } catch (const value::Error&) {
            file->requireUnchanged();
            throw;
        }
    }

    ~ImportFile() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_end; }
    bool seek(qint64 pos) override;
    // Error 5 when the file is no longer what was opened: another size or modification time, or
    // fewer bytes than its size could be read.
    void requireUnchanged() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ImportFile(int fd, QString shown, qint64 size, qint64 modified);

    int m_fd;
    QString m_shown;
    qint64 m_size; // when it was opened
    qint64 m_modified; // nanoseconds
    qint64 m_end; // where reading ends: its size, or where it ended before
    qint64 m_position = 0;
    bool m_cutShort = false;
};

} // namespace suite
