#pragma once
// A file from outside that an import reads (the bank's payment and ESR files): only a regular file
// up to MaxBytes is opened, both checked before a byte is read, so that a device, a FIFO or a huge
// file is refused at once instead of hanging or filling the memory. The readers then read it as a
// stream.

#include <QFile>
#include <QString>
#include <memory>

namespace suite {

class ImportFile {
public:
    static constexpr qint64 MaxBytes = 100 * 1024 * 1024;

    // The opened file. Errors (value::Error, German text naming the file): 53 it does not exist or
    // cannot be read, 5 it is no regular file or larger than MaxBytes.
    static std::unique_ptr<QFile> open(const QString& path);
};

} // namespace suite
