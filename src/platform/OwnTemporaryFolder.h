#pragma once
// A folder of this process in a folder, named "<stem>-<host>-<pid>-<random>" (<host> eight hex digits
// of the machine's name, <random> six letters or digits), made new with mode 0700 and removed with
// its content by the destructor.
//
// A process killed while it ran leaves its folder behind. Before the folder is made, the leftovers are
// removed: folders of that stem and pattern, owned by this user, made on this machine by a process
// that no longer runs. Nothing else in the folder is touched.

#include <QString>
#include <QTemporaryDir>

namespace platform {

class OwnTemporaryFolder {
public:
    OwnTemporaryFolder(const QString& folder, const QString& stem);
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

    // False when the folder could not be made (errorString says why, in Qt's words).
    bool isValid() const { return m_folder.isValid(); }
    QString errorString() const { return m_folder.errorString(); }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

    // Removes the leftovers of processes that are gone from the folder; how many were removed.
    static int removeLeftovers(const QString& folder, const QString& stem);
    // The process that made a folder of that name and stem; 0 when the name is not of the pattern or
    // was made on another machine.
    static long long processOf(const QString& name, const QString& stem);

private:
    QTemporaryDir m_folder;
};

} // namespace platform
