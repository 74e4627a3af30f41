#pragma once
// The local working folder, the folder chooser and file dates.
//
// Candidates for the local folder, in order, each taken from platform::environment() and used when
// set: TARVELO_DEBUG; the user's documents folder (the desktop's, else HOME/Documents);
// HOME/Eigene Dateien; TEMP; TMP; TMPDIR. "/tmp" when none is usable (not tested itself).

#include "value/Variant.h"

#include <QFileInfo>
#include <QString>
#include <optional>

namespace foundation {

// The folder chosen in the folder chooser (ui::folderChooser()), "" when the user cancels. The dialog
// starts at startFolder when that folder can be written, else at the process's current folder.
QString ChooseFolder(qint32 ownerWindow, const QString& title, const QString& startFolder);
// The path chosen, or "". With the status line, a title of exactly "$" is shown as "".
QString BrowseForFolder(const QString& title, const QString& startFolder, qint32 ownerWindow, bool statusLine,
    const std::optional<QString>& rootFolder = std::nullopt, bool newDialogStyle = false, bool includeFiles = false);

// True when the folder exists and, unless existenceOnly, a probe file could be created in it (and is
// deleted again). Every failure gives False.
bool FolderIsWritable(const QString& folder, bool existenceOnly);
// "_$_$_" + six random digits + "_$_$_".
QString ProbeFileName();
// The first candidate FolderIsWritable accepts.
QString DefaultLocalFolder(bool existenceOnly);
// The folder is no longer stored: runs LocalDirClear (once more when save is set) and returns
// DefaultLocalFolder(existenceOnly); ignoreStored has no effect.
QString LocalFolderGet(bool existenceOnly, bool save, bool ignoreStored);
// Deletes the retired key LocalDir from the sections "Config", "Options", "Interface\Options" and
// "Interface\Config" of "Tarvelo\TLX5"; never fails.
void LocalDirClear();

// The file's information; none for a missing path or a folder.
std::optional<QFileInfo> GetFileObject(const QString& path);
// The file's last-modified date and time; Null when there is no such file.
value::Variant FileDateLastModified(const QString& path);

} // namespace foundation
