#pragma once
// A temporary file of this process in a folder, named ".<stem>.tlx5-<host>-<pid>-<random>.tmp"
// (<host> eight hex digits of the machine's name), made new (never an existing file) with mode 0600
// and removed by the destructor unless released.
//
// A process killed while it printed or saved leaves such a file behind. Before a file is made, the
// folder's leftovers are removed: files of that pattern, owned by this user, made on this machine by
// a process that no longer runs. Nothing else in the folder is touched.

#include <QString>

namespace platform {

class OwnTemporaryFile {
public:
    OwnTemporaryFile() = default;
    ~OwnTemporaryFile();
    OwnTemporaryFile(const OwnTemporaryFile&) = delete;
    OwnTemporaryFile& operator=(const OwnTemporaryFile&) = delete;

    // Removes the folder's leftovers, then makes the file; 0, or the error number (errno) when it
    // cannot be made. The stem is shortened to keep the name within the file system's limit.
    int create(const QString& folder, const QString& stem);
    // The file's path; "" before create() and after remove() or release().
    const QString& path() const { return m_path; }
    // Deletes the file now.
    void remove();
    // The file is no longer ours to remove (it was renamed into place).
    void release() { m_path.clear(); }

    // Removes the leftovers of processes that are gone from the folder; how many were removed.
    static int removeLeftovers(const QString& folder);
    // The folder for temporary files: TMPDIR as it is set (also when it does not exist, so that a
    // failure there names it), else the system's.
    static QString temporaryFolder();
    // The process that made a file of that name; 0 when the name is not of the pattern or was made on
    // another machine.
    static long long processOf(const QString& fileName);

private:
    QString m_path;
};

} // namespace platform
