#include "host/PdfTargetFile.h"

#include "platform/SystemErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QPdfWriter>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

// A new file written through a buffer with the system's calls, so that the first failing write keeps
// its error number; later writes fail at once.
class CheckedFileDevice : public QIODevice {
public:
    static constexpr qsizetype BufferSize = 1 << 16;

    // Opens the (new, empty) file; the error number when it cannot.
    int create(const QString& path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (m_fd < 0)
            return errno;
        open(QIODevice::WriteOnly);
        return 0;
    }
    ~CheckedFileDevice() override { closeFile(); }

    int error() const { return m_error; }
    // Writes what is buffered and closes the file; false on failure.
    bool finish()
    {
        if (!drain())
            return false;
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0 && m_error == 0)
            m_error = errno;
        return m_error == 0;
    }
    void closeFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_error != 0 || m_fd < 0)
            return -1;
        m_buffer.append(data, size);
        if (m_buffer.size() >= BufferSize && !drain())
            return -1;
        return size;
    }

private:
    bool drain()
    {
        qsizetype at = 0;
        while (m_error == 0 && at < m_buffer.size()) {
            const ssize_t written = ::write(m_fd, m_buffer.constData() + at, std::size_t(m_buffer.size() - at));
            if (written < 0 && errno != EINTR)
                m_error = errno;
            else if (written > 0)
                at += written;
        }
        m_buffer.clear();
        return m_error == 0;
    }

    int m_fd = -1;
    int m_error = 0;
    QByteArray m_buffer;
};

namespace {

// True when the file exists and nobody may write it (a read-only file; also for the super-user, who
// could).
bool readOnly(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0
        || ::access(QFile::encodeName(path).constData(), W_OK) != 0;
}

}  // namespace

value::Error PdfTargetFile::notPrinted(const QString& file, const QString& reason)
{
    return value::Error(value::err::PathFileAccessError,
        QStringLiteral("Nicht gedruckt: %1: %2").arg(QDir::toNativeSeparators(file), reason));
}

PdfTargetFile::PdfTargetFile(const QString& target)
    : m_target(QFileInfo(target).absoluteFilePath())
    , m_replacement(m_target)
    , m_file(std::make_unique<CheckedFileDevice>())
{
    const QFileInfo info(m_target);
    if (info.isDir())
        fail(platform::systemErrorText(EISDIR));
    if (info.exists() && readOnly(m_target))
        fail(QStringLiteral("die Datei ist schreibgeschützt"));
    int error = m_replacement.create();
    if (error == 0)
        error = m_file->create(m_replacement.temporaryPath());
    if (error != 0)
        fail(platform::systemErrorText(error));
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
}

PdfTargetFile::~PdfTargetFile()
{
    m_writer.reset();
    m_file->closeFile();
}

bool PdfTargetFile::writing() const
{
    return m_file->error() == 0;
}

void PdfTargetFile::commit()
{
    m_writer.reset();
    if (!m_file->finish())
        fail(platform::systemErrorText(m_file->error()));
    // A target made read-only while the print ran stays as it is.
    if (QFileInfo::exists(m_target) && readOnly(m_target))
        fail(QStringLiteral("die Datei ist schreibgeschützt"));
    if (const int error = m_replacement.commit())
        fail(platform::systemErrorText(error));
}

void PdfTargetFile::fail(const QString& reason)
{
    m_file->closeFile();
    m_replacement.discard();
    throw notPrinted(m_target, reason);
}

}  // namespace host
