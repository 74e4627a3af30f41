#include "suite/store/ImportFile.h"

#include "value/Error.h"

#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {

namespace {

[[noreturn]] void refuse(int number, const QString& text)
{
    throw value::Error(number, text);
}

} // namespace

std::unique_ptr<QFile> ImportFile::open(const QString& path)
{
    const QString shown = QFileInfo(path).absoluteFilePath();
    struct stat info {};
    // stat follows a link to what it names; a FIFO or device is never opened (opening a FIFO waits
    // for a writer).
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        refuse(value::err::FileNotFound, QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(shown));
    if (!S_ISREG(info.st_mode))
        refuse(value::err::InvalidProcedureCall,
            QStringLiteral("\"%1\" ist keine gewöhnliche Datei und wird nicht eingelesen.").arg(shown));
    if (info.st_size > MaxBytes)
        refuse(value::err::InvalidProcedureCall,
            QStringLiteral("Die Datei \"%1\" ist mit %2 Bytes grösser als 100 MB und wird nicht eingelesen.")
                .arg(shown)
                .arg(qint64(info.st_size)));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    // The file may have been replaced between the two looks: what was opened is checked again.
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > MaxBytes) {
        if (fd >= 0)
            ::close(fd);
        refuse(value::err::FileNotFound, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(shown));
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse(value::err::FileNotFound, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(shown));
    }
    return file;
}

} // namespace suite
