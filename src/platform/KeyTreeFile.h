#pragma once
// A KeyTree kept in a text file (see KeyTree for the form). Each commit writes a temporary file beside
// the target and renames it over the target, so a crash or a full disk never leaves a half-written
// file. The file is read again whenever its content changed since the last access, so several
// objects and processes over one file see each other's commits.

#include "platform/KeyTreeStorage.h"

namespace platform {

class KeyTreeFile : public KeyTreeStorage {
public:
    explicit KeyTreeFile(const QString& path)
        : m_path(path)
    {
    }

    const QString& path() const { return m_path; }
    // A missing or unreadable file reads as an empty tree.
    const KeyTree& tree() override;
    // Creates the folder when needed; Error 75 when the file cannot be written.
    void commit(const KeyTree& tree) override;

private:
    QString m_path;
    QByteArray m_text; // the file content the tree was read from or written as
    KeyTree m_tree;
};

} // namespace platform
