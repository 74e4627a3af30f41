#pragma once
// A file replaced whole or not at all: written under a temporary name beside its target
// (OwnTemporaryFile, which first removes the leftovers of killed processes there), then commit() puts
// it on the disk, gives it the mode of the file it replaces (a new file: read and write as the umask
// allows), renames it over the target and puts the folder's entry on the disk. Destroyed without
// commit(), the temporary file goes and the target stays as it was.
//
//   ReplacementFile file(target);
//   if (int error = file.create()) ...      // write file.temporaryPath() ...
//   if (int error = file.commit()) ...
//
// Errors are error numbers (errno), for the caller to say in its own words.

#include "platform/OwnTemporaryFile.h"

#include <QString>

namespace platform {

class ReplacementFile {
public:
    explicit ReplacementFile(const QString& target);

    const QString& target() const { return m_target; }
    const QString& temporaryPath() const { return m_temporary.path(); }
    // Makes the temporary file beside the target; 0 or the error number.
    int create();
    // Syncs, sets the mode and renames the written temporary file over the target; 0 or the error
    // number (the temporary file is removed then).
    int commit();
    // Removes the temporary file.
    void discard() { m_temporary.remove(); }

    // The mode a new file gets: read and write for all, less the umask.
    static unsigned newFileMode();

private:
    QString m_target;
    OwnTemporaryFile m_temporary;
};

} // namespace platform
