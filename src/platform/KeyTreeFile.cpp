#include "platform/KeyTreeFile.h"

#include "platform/SystemErrorText.h"
#include "value/Error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void notWritten(const QString& path, const QString& cause)
{
    throw value::Error(value::err::PathFileAccessError,
        QStringLiteral("Einstellungen nicht gespeichert: %1 (%2). Prüfen Sie, ob der Ordner beschreibbar ist und "
                       "der Datenträger Platz hat.")
            .arg(path, cause));
}

// An exclusive flock on the file's folder, released when the object goes (or the process ends). The
// folder stays while the file is replaced, and no lock file is left beside the settings.
class FolderLock {
public:
    FolderLock(const QString& folder, const QString& path)
    {
        const QByteArray name = QFile::encodeName(folder);
        m_fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            notWritten(path, systemErrorText(errno));
        // Another process holds the lock only for a read and a rename: seconds mean it hangs.
        const QDeadlineTimer deadline(10000);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                ::close(m_fd);
                notWritten(path, QStringLiteral("die Einstellungen sind von einem anderen Programm gesperrt"));
            }
            QThread::msleep(5);
        }
    }
    ~FolderLock() { ::close(m_fd); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace

const KeyTree& KeyTreeFile::tree()
{
    QFile file(m_path);
    QByteArray text;
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened)
        text = file.readAll();
    const bool unreadable = !opened && file.exists();
    if (text != m_text || unreadable != m_unreadable) {
        m_tree = KeyTree::fromText(text, &m_damagedLines);
        m_text = text;
        m_unreadable = unreadable;
    }
    return m_tree;
}

bool KeyTreeFile::keepDamagedFile()
{
    const QString backup = m_path + QStringLiteral(".bak");
    QFile::remove(backup);
    if (m_unreadable) {
        if (!QFile::rename(m_path, backup))
            return false;
        qWarning().noquote() << QStringLiteral("Die Einstellungsdatei %1 konnte nicht gelesen werden; sie liegt jetzt "
                                               "als %2, die Einstellungen beginnen leer.")
                                    .arg(m_path, backup);
    } else {
        if (!QFile::copy(m_path, backup))
            return false;
        qWarning().noquote() << QStringLiteral("Die Einstellungsdatei %1 enthielt %2 Zeilen, die nicht oder nur als "
                                               "Latin-1 lesbar waren; die alte Fassung liegt als %3.")
                                    .arg(m_path)
                                    .arg(m_damagedLines)
                                    .arg(backup);
    }
    m_unreadable = false;
    m_damagedLines = 0;
    return true;
}

void KeyTreeFile::commit(const KeyTree& tree)
{
    if (m_savingOff) {
        m_tree = tree;
        return;
    }
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        notWritten(m_path, QStringLiteral("der Ordner kann nicht angelegt werden"));
    if ((m_unreadable || m_damagedLines > 0) && !keepDamagedFile())
        notWritten(m_path, QStringLiteral("die beschädigte Datei kann nicht als .bak aufbewahrt werden"));
    const QByteArray text = tree.toText();
    // QSaveFile renames even when its own final flush fails (a full disk): flush first and check.
    QSaveFile file(m_path);
    errno = 0;
    const bool written
        = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush() && file.commit();
    if (!written)
        notWritten(m_path, errno ? systemErrorText(errno) : file.errorString());
    m_tree = tree;
    m_text = text;
}

void KeyTreeFile::update(const std::function<void(KeyTree&)>& change)
{
    if (m_savingOff) {
        KeyTreeStorage::update(change);
        return;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        notWritten(m_path, QStringLiteral("der Ordner kann nicht angelegt werden"));
    const FolderLock lock(folder, m_path);
    KeyTreeStorage::update(change);
}

} // namespace platform
