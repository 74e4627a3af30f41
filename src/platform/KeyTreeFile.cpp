/*
 * Keeps a KeyTree in a file. Outside a batch, tree() rereads the file on each call but reparses
 * only when its bytes or readability changed. commit writes the whole text through QSaveFile,
 * first keeping a damaged or unreadable file as .bak. atomically locks the file's folder, rereads
 * under the lock and runs the steps against a batch copy that tree() and commit() use in place of
 * the file, writing once at the end only if the tree changed. When saving is off, commits stay in
 * memory; write failures throw value::Error.
 */
#include "platform/KeyTreeFile.h"

#include "platform/SystemErrorText.h"
#include "value/Error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// An exclusive flock on the file's folder, released when the last holder in this process goes (or
// the process ends). The folder stays while the file is replaced, and no lock file is left beside the
// settings. Re-entrant within the process: the settings and the registry file share their folder.
class FolderLock {
public:
    FolderLock(const QString& folder, const QString& path)
        : m_folder(folder)
    {
        Held& held = s_held[folder];
        // Later holders in this process only raise the count; only the first one opens the folder
        // and takes the flock.
        if (held.count++ > 0)
            return;
        const QByteArray name = QFile::encodeName(folder);
        held.fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (held.fd < 0) {
            const int error = errno;
            s_held.remove(folder);
            notWritten(path, systemErrorText(error));
        }
        // Another process holds the lock only for a read and a rename: seconds mean it hangs.
        const QDeadlineTimer deadline(10000);
        // Non-blocking tries every 5 ms for up to 10 s, so a holder that hangs ends in an error
        // rather than an endless wait; EINTR is retried.
        while (::flock(held.fd, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
                ::close(held.fd);
                // The constructor throws, so no destructor runs; dropping the entry lets a later
                // attempt start again from a zero count.
                s_held.remove(folder);
                notWritten(path, QStringLiteral("die Einstellungen sind von einem anderen Programm gesperrt"));
            }
            QThread::msleep(5);
        }
    }
    ~FolderLock()
    {
        Held& held = s_held[m_folder];
        // Only the last holder in this process closes the descriptor, which releases the flock.
        if (--held.count == 0) {
            ::close(held.fd);
            s_held.remove(m_folder);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    struct Held {
        int fd = -1;
        int count = 0;
    };
    static inline QHash<QString, Held> s_held;
    QString m_folder;
};

} // namespace

const KeyTree& KeyTreeFile::tree()
{
    if (m_batch)
        return *m_batch;
    QFile file(m_path);
    QByteArray text;
    const bool opened = file.open(QIODevice::ReadOnly);
    if (opened)
        text = file.readAll();
    // A file that exists but cannot be opened counts as unreadable; a missing file reads as empty
    // text and gives an empty tree.
    const bool unreadable = !opened && file.exists();
    // Reparsing only on a change keeps repeated reads cheap, and keeps m_damagedLines tied to the
    // parse that produced m_tree.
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
    // Any older backup is replaced.
    QFile::remove(backup);
    // An unreadable file is moved aside, while a file with damaged lines is copied.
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
    // Cleared so the next commit does not back the file up again.
    m_unreadable = false;
    m_damagedLines = 0;
    return true;
}

void KeyTreeFile::commit(const KeyTree& tree)
{
    if (m_batch) {
        *m_batch = tree;
        return;
    }
    if (m_savingOff) {
        // With saving off, changes are kept in memory only.
        m_tree = tree;
        return;
    }
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        notWritten(m_path, QStringLiteral("der Ordner kann nicht angelegt werden"));
    // The damaged original is kept before it is overwritten; if it cannot be kept, nothing is
    // written.
    if ((m_unreadable || m_damagedLines > 0) && !keepDamagedFile())
        notWritten(m_path, QStringLiteral("die beschädigte Datei kann nicht als .bak aufbewahrt werden"));
    const QByteArray text = tree.toText();
    // QSaveFile renames even when its own final flush fails (a full disk): flush first and check.
    QSaveFile file(m_path);
    // errno is cleared so a stale value is not reported; without one, the file's own error text is
    // used.
    errno = 0;
    const bool written
        = file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush() && file.commit();
    if (!written)
        notWritten(m_path, errno ? systemErrorText(errno) : file.errorString());
    m_tree = tree;
    // Recording the written bytes makes the next tree() see no change and skip the reparse.
    m_text = text;
}

void KeyTreeFile::update(const std::function<void(KeyTree&)>& change)
{
    atomically([&] { KeyTreeStorage::update(change); });
}

void KeyTreeFile::atomically(const std::function<void()>& steps)
{
    // Inside a batch or with saving off, the steps run within the outer batch or in memory, with
    // no lock or write of their own.
    if (m_batch || m_savingOff) {
        steps();
        return;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        notWritten(m_path, QStringLiteral("der Ordner kann nicht angelegt werden"));
    const FolderLock lock(folder, m_path);
    // Rereading under the lock keeps changes another process made since the last read.
    const KeyTree before = tree(); // read again under the lock
    m_batch = before;
    try {
        steps();
    } catch (...) {
        // A throwing step discards the batch, so the file stays as it was.
        m_batch.reset();
        throw;
    }
    const KeyTree changed = std::move(*m_batch);
    m_batch.reset();
    // An unchanged tree is not written, so no backup or rename happens.
    if (!(changed == before))
        commit(changed);
}

} // namespace platform
