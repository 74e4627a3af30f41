#pragma once
// A KeyTree kept in a text file (see KeyTree for the form). Each commit writes a temporary file beside
// the target and renames it over the target, so a crash or a full disk never leaves a half-written
// file. The file is read again whenever its content changed since the last access, so several
// objects and processes over one file see each other's commits. update() holds an exclusive lock
// (flock on the file's folder) from reading the file to the rename, so that changes of several
// processes at once all arrive.
//
// A file that could not be read whole (lines in no known form, text that is not UTF-8, a file that
// cannot be opened) is read as far as it goes; before it is first replaced, its old form is kept as
// FILE.bak and a warning (qWarning, in German) says so, once.

#include "platform/KeyTreeStorage.h"

#include <optional>

namespace platform {

class KeyTreeFile : public KeyTreeStorage {
public:
    explicit KeyTreeFile(const QString& path)
        : m_path(path)
    {
    }

    const QString& path() const { return m_path; }
    // A missing file reads as an empty tree, an unreadable one as far as it can be read.
    const KeyTree& tree() override;
    // Creates the folder when needed; Error 75 when the file cannot be written.
    void commit(const KeyTree& tree) override;
    // Under the file's lock; Error 75 when the lock cannot be had within a few seconds.
    void update(const std::function<void(KeyTree&)>& change) override;
    // Holds the lock from a first read of the file to one write of all the steps' changes; the
    // steps see their own changes. Nothing is written when a step throws.
    void atomically(const std::function<void()>& steps) override;
    // With saving off, the file is still read but commits stay in this object (a settings folder that
    // cannot be written).
    void setSavingOff(bool off) { m_savingOff = off; }

private:
    // Keeps the old form of a damaged file before it is replaced; false when that failed.
    bool keepDamagedFile();

    QString m_path;
    QByteArray m_text; // the file content the tree was read from or written as
    KeyTree m_tree;
    bool m_unreadable = false; // the file exists but could not be opened
    int m_damagedLines = 0; // of the content last read
    bool m_savingOff = false;
    std::optional<KeyTree> m_batch; // the tree the steps of atomically() change
};

} // namespace platform
