#include "suite/store/ImportFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {

namespace {

[[noreturn]] void refuse(int number, const QString& text)
{
    throw value::Error(number, text);
}

qint64 modifiedOf(const struct stat& info)
{
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

} // namespace

std::unique_ptr<ImportFile> ImportFile::open(const QString& path)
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
    std::unique_ptr<ImportFile> file(new ImportFile(fd, shown, qint64(opened.st_size), modifiedOf(opened)));
    file->QIODevice::open(QIODevice::ReadOnly);
    return file;
}

ImportFile::ImportFile(int fd, QString shown, qint64 size, qint64 modified)
    : m_fd(fd)
    , m_shown(std::move(shown))
    , m_size(size)
    , m_modified(modified)
    , m_end(size)
{
}

ImportFile::~ImportFile()
{
    ::close(m_fd);
}

bool ImportFile::seek(qint64 pos)
{
    if (pos < 0 || pos > m_end || ::lseek(m_fd, off_t(pos), SEEK_SET) < 0)
        return false;
    m_position = pos;
    return QIODevice::seek(pos);
}

qint64 ImportFile::readData(char* data, qint64 maxSize)
{
    const qint64 wanted = std::min(maxSize, m_end - m_position);
    qint64 done = 0;
    while (done < wanted) {
        const ssize_t n = ::read(m_fd, data + done, size_t(wanted - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The file ended before its size, or cannot be read: reading ends here.
            m_cutShort = true;
            m_end = m_position + done;
            break;
        }
        done += n;
    }
    m_position += done;
    return done;
}

void ImportFile::requireUnchanged() const
{
    // Looked at also when reading ended early, so that the message tells the size the file has now.
    struct stat now {};
    const bool seen = ::fstat(m_fd, &now) == 0;
    if (m_cutShort || !seen || qint64(now.st_size) != m_size || modifiedOf(now) != m_modified)
        refuse(value::err::InvalidProcedureCall,
            QStringLiteral("Die Datei \"%1\" hat sich beim Einlesen verändert (beim Öffnen %2 Bytes, jetzt %3). Lesen Sie "
                           "sie ein, wenn sie fertig geschrieben ist.")
                .arg(m_shown)
                .arg(m_size)
                .arg(seen ? QString::number(qint64(now.st_size)) : QStringLiteral("unbekannt")));
}

} // namespace suite
